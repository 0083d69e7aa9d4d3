/*
 * Turns mouse movement into rotation in two independent components. MouseLooking gathers input and
 * noise in the temp angles, lets rotationX and rotationY trail them, and applies the result on top
 * of the rotation recorded in Start. MouseLook smooths the raw mouse movement into _mouseAbsolute,
 * applies it to the starting directions, and moves its object by keys in FixedUpdate.
 */
#include "game/view/mouse_looking.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "game/view/look_angle.h"

namespace borvek {

// ---- MouseLooking ----

void MouseLooking::Start() {
  // Physics would otherwise turn the body against the rotation set in Update.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->constraints |= engine::kFreezeRotation;
  originalRotation = transform().localRotation();
}

void MouseLooking::Update() {
  // Vertical sensitivity follows the horizontal one, so a value set on sensitivityY is
  // overwritten.
  sensitivityY = sensitivityX;
  // The stun offset loses a twentieth per frame: 20 becomes 19, then 18.05.
  stunY -= stunY / 20;
  if (Noise) {
    engine::Random& random = runtime().random();
    const float time = static_cast<float>(runtime().time().time());
    const float r = static_cast<float>(random.Range(-10, 10));
    const float r2 = static_cast<float>(random.Range(-10, 10));
    // Moves a hundredth of the way to a random target per frame, which turns the jumps of the
    // random numbers into a slow drift.
    noisedeltaX += (noiseX * std::cos(time) * r / 5 - noisedeltaX) / 100;
    noisedeltaY += (noiseY * std::sin(time) * r2 / 5 - noisedeltaY) / 100;
  } else {
    noisedeltaX = noisedeltaY = 0;
  }
  rotationXtemp += engine::input::GetAxis("Mouse X") * sensitivityX + noisedeltaX * breathHolderVal;
  rotationYtemp += engine::input::GetAxis("Mouse Y") * sensitivityY + noisedeltaY * breathHolderVal;
  if (delayMouse != 0) {
    // Closes 1/delayMouse of the gap per frame: with 3, a target of 9 takes the angle from 0 to 3,
    // then 5.
    rotationX += (rotationXtemp - rotationX) / delayMouse;
    rotationY += (rotationYtemp - rotationY) / delayMouse;
  }
  // Both angles are reset together; otherwise the smoothing would run back through the whole turn.
  if (rotationX >= 360 || rotationX <= -360) rotationX = rotationXtemp = 0;
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
  const engine::Quaternion yaw = engine::math::AngleAxis(rotationX, engine::math::kUp);
  const engine::Quaternion pitch = engine::math::AngleAxis(rotationY + stunY, -engine::math::kRight);
  // Yaw comes before pitch in the product, so pitch tilts about the already turned sideways axis
  // and the view does not roll.
  transform().SetLocalRotation(originalRotation * yaw * pitch);
  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
}

// ---- MouseLook ----

void MouseLook::Start() {
  targetDirection = engine::Vector2(transform().localEulerAngles());
  if (engine::GameObject* body = characterBody.get())
    targetCharacterDirection = engine::Vector2(body->transform().localEulerAngles());
}

void MouseLook::Update() {
  engine::input::SetCursorLocked(lockCursor);
  const engine::Quaternion targetOrientation = engine::math::Euler(targetDirection.x, targetDirection.y, 0);
  const engine::Quaternion targetCharacterOrientation =
      engine::math::Euler(targetCharacterDirection.x, targetCharacterDirection.y, 0);
  engine::Vector2 mouseDelta(engine::input::GetAxisRaw("Mouse X"), engine::input::GetAxisRaw("Mouse Y"));
  // Scaling by smoothing offsets the 1/smoothing blend below: a movement of 1 with sensitivity 2
  // and smoothing 3 becomes 6, of which the first frame takes 2.
  mouseDelta *= sensitivity * smoothing;
  _smoothMouse.x = engine::math::Lerp(_smoothMouse.x, mouseDelta.x, smoothing.x != 0 ? 1 / smoothing.x : 1);
  _smoothMouse.y = engine::math::Lerp(_smoothMouse.y, mouseDelta.y, smoothing.y != 0 ? 1 / smoothing.y : 1);
  _mouseAbsolute += _smoothMouse;
  // The limit is the full width of the range, so 180 allows 90 degrees either way; 360 or more
  // leaves the axis free.
  if (clampInDegrees.x < 360) _mouseAbsolute.x = std::clamp(_mouseAbsolute.x, -clampInDegrees.x / 2, clampInDegrees.x / 2);
  if (clampInDegrees.y < 360) _mouseAbsolute.y = std::clamp(_mouseAbsolute.y, -clampInDegrees.y / 2, clampInDegrees.y / 2);
  // Pitch is written first. The branch without a body reads this new rotation to express the up
  // axis in local terms and then adds yaw to it.
  transform().SetLocalRotation(engine::math::AngleAxis(-_mouseAbsolute.y, targetOrientation * engine::math::kRight) *
                               targetOrientation);
  if (engine::GameObject* body = characterBody.get()) {
    body->transform().SetLocalRotation(engine::math::AngleAxis(_mouseAbsolute.x, engine::math::kUp) *
                                       targetCharacterOrientation);
  } else {
    const engine::Quaternion yaw = engine::math::AngleAxis(_mouseAbsolute.x, transform().InverseTransformDirection(engine::math::kUp));
    transform().SetLocalRotation(transform().localRotation() * yaw);
  }
}

void MouseLook::FixedUpdate() {
  const float dt = runtime().time().deltaTime();
  namespace input = engine::input;
  if (input::GetKey(rightKey)) speedX += acceleration * dt;
  if (input::GetKey(leftKey)) speedX -= acceleration * dt;
  if (input::GetKey(backKey)) speedZ -= acceleration * dt;
  if (input::GetKey(fwdKey)) speedZ += acceleration * dt;
  speedX = engine::math::Lerp(speedX, 0, dampingSpeed * dt);
  speedZ = engine::math::Lerp(speedZ, 0, dampingSpeed * dt);
  // The speeds are distances per step, so the limit is scaled by dt: 5 at 0.02 s allows 0.1 per
  // step.
  speedX = std::clamp(speedX, -maxSpeed * dt, maxSpeed * dt);
  speedZ = std::clamp(speedZ, -maxSpeed * dt, maxSpeed * dt);
  // TransformPoint takes the offset along the object's own axes, so forward follows the view,
  // pitch included.
  transform().SetPosition(transform().TransformPoint(engine::Vector3(speedX, 0, speedZ)));
}

}  // namespace borvek
