#pragma once
// Stand-alone look scripts: MouseLooking (smoothed yaw and pitch with breathing noise and a
// stun offset) and MouseLook (free look with smoothing, and key movement of its object).
#include "engine/input/key.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class MouseLooking : public engine::Component {
 public:
  float sensitivityX = 15, sensitivityY = 15;
  float minimumX = -360, maximumX = 360;
  float minimumY = -60, maximumY = 60;
  float delayMouse = 3;
  float noiseX = 0.1f, noiseY = 0.1f;
  bool Noise = false;
  float rotationX = 0, rotationY = 0, rotationXtemp = 0, rotationYtemp = 0;
  engine::Quaternion originalRotation{1, 0, 0, 0};
  float noisedeltaX = 0, noisedeltaY = 0;
  float stunY = 0;
  float breathHolderValtarget = 1, breathHolderVal = 1;

  void Holdbreath(float value) { breathHolderValtarget = value; }
  void Stun(float value) { stunY = value; }

  void Start() override;
  void Update() override;
};

class MouseLook : public engine::Component {
 public:
  engine::Vector2 _mouseAbsolute{0}, _smoothMouse{0};
  engine::Vector2 clampInDegrees{360, 180};
  bool lockCursor = false;
  engine::Vector2 sensitivity{2, 2};
  engine::Vector2 smoothing{3, 3};
  engine::Vector2 targetDirection{0}, targetCharacterDirection{0};  // Euler x, y in degrees
  engine::Ref<engine::GameObject> characterBody;
  float acceleration = 1, maxSpeed = 5, dampingSpeed = 0.2f;
  engine::Key fwdKey = engine::Key::W, leftKey = engine::Key::A, backKey = engine::Key::S, rightKey = engine::Key::D;
  float speedX = 0, speedZ = 0;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace borvek
