/*
 * Gives physics tests a runtime with one scene, plus helpers to add boxes and a floor and to
 * advance time by fixed steps. TestWorld can be used by itself, for instance as a local variable,
 * and PhysicsTest wraps one for fixture-based tests and forwards to it.
 */
#pragma once
// Small worlds of planes and boxes, in a runtime of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/listeners.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"

namespace engine::testing {

struct TestWorld {
  TestWorld() : scope(runtime) { runtime.CreateScene("test"); }

  PhysicsWorld& world() { return Physics(runtime); }

  GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1},
                  Transform* parent = nullptr) {
    GameObject& o = runtime.CreateObject(name, parent);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }

  // A large flat floor whose top is at y = top.
  GameObject& Floor(float top = 0) { return Box("Floor", {0, top - 0.5f, 0}, {200, 1, 200}); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(runtime.time().fixedDeltaTime());
  }

  // The order of these two members matters: the scope is built from the runtime, so the runtime
  // must be constructed first, and it is destroyed last.
  Runtime runtime;
  Runtime::Scope scope;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsWorld& world() { return w.world(); }
  GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1},
                  Transform* parent = nullptr) {
    return w.Box(name, position, size, parent);
  }
  GameObject& Floor(float top = 0) { return w.Floor(top); }
  void Steps(int n) { w.Steps(n); }

  TestWorld w;
  Runtime& runtime = w.runtime;
};

}  // namespace engine::testing
