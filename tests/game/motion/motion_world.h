#pragma once
// Small worlds of boxes in a runtime of their own, with a 2 m capsule character that has a
// motor (and, for the first-person tests, a character, a controller and a camera rig).
#include <functional>
#include <string>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "game/control/character_motor.h"

namespace borvek::test {

struct MotionWorld {
  MotionWorld() : scope(runtime) {
    runtime.log().SetCapture(true);
    runtime.log().SetEcho(false);
    runtime.CreateScene("test");
    engine::Physics(runtime);
  }

  float dt() const { return runtime.time().fixedDeltaTime(); }

  engine::GameObject& Box(const std::string& name, const engine::Vector3& position, const engine::Vector3& size) {
    engine::GameObject& o = runtime.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<engine::BoxCollider>().size = size;
    return o;
  }
  // A large floor whose top is at y = 0.
  engine::GameObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {200, 1, 200}); }

  // A capsule 2 m tall (radius 0.5) whose feet stand at `feet`, with a motor.
  CharacterMotor& Character(const engine::Vector3& feet) {
    engine::GameObject& o = runtime.CreateObject("Player");
    o.transform().SetPosition(feet);
    auto& cc = o.AddComponent<engine::CharacterController>();
    cc.center = engine::Vector3(0, 1, 0);
    return o.AddComponent<CharacterMotor>();
  }

  // Physics steps, each with the same input applied before it.
  void Steps(int n, const std::function<void(int)>& before = {}) {
    for (int i = 0; i < n; ++i) {
      if (before) before(i);
      runtime.Step(dt());
    }
  }

  engine::Runtime runtime;
  engine::Runtime::Scope scope;
};

}  // namespace borvek::test
