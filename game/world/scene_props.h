#pragma once
// Small local pieces of a world's scenery: a gun effect tester, a lamp that lights when its
// lamp enters, a scrolling texture, a trigger that wakes a piece of the scene, a bobbing
// object. None is networked: every copy runs its own.
#include <string>

#include "engine/anim/tween.h"
#include "engine/physics/listeners.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class FireManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> muzzleFlash;
  engine::Ref<engine::GameObject> bulletShellEffect;
  engine::Ref<engine::GameObject> muzzleFlashLight;

  void Update() override;
};

class aaa_Light : public engine::Component, public engine::TriggerListener {
 public:
  std::string tag = "Lamp";
  engine::Ref<engine::MeshRenderer> wall;
  engine::Ref<engine::MeshRenderer> LightObject;
  bool light = false;

  void OnTriggerStay(engine::Collider& other) override;
  void FixedUpdate() override;
};

class ScrollTexture : public engine::Component {
 public:
  float scrollSpeed = 0.5f;
  engine::Ref<engine::MeshRenderer> rend;  // its own when empty

  void Start() override;
  void Update() override;
};

class SpawnLod : public engine::Component, public engine::TriggerListener {
 public:
  engine::Ref<engine::GameObject> script;
  static constexpr float kDestroyAfter = 2;

  void OnTriggerStay(engine::Collider& other) override;

 private:
  bool woken_ = false;
};

class CreepyCatTest : public engine::Component {
 public:
  engine::Ref<engine::GameObject> myObject;
  float moveDistance = 1;
  float moveTimeA = 1;
  float moveTimeB = 1;
  bool loopAnim = false;
  engine::Vector3 originalPos{0};
  engine::Quaternion originalRot = engine::math::kIdentity;

  void Start() override;
  void Update() override;

 private:
  void Down();
  void Back();
};

}  // namespace borvek
