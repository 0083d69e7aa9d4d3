#pragma once
// Small camera and turning helpers of the scenes: a free-flying debug camera, a gentle swing,
// a camera animation started from a button, and a constant turn.
#include "engine/anim/animator.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class TempCameraMove : public engine::Component {
 public:
  float speed = 200;
  float rotateSpeed = 40;
  void Update() override;
};

class CameraSwing : public engine::Component {
 public:
  engine::Vector3 Speed{0, 0.01f, 0};
  void Update() override;
};

class CameraNext : public engine::Component {
 public:
  engine::Ref<engine::Animator> CamAn;
  void AnimationStart();
  void Start() override;
};

// Turns by Axis degrees per second.
class Rotation : public engine::Component {
 public:
  engine::Vector3 Axis{0, 1, 0};
  void Update() override;
};

}  // namespace borvek
