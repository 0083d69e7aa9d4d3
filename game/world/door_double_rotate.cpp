/*
 * Turns each leaf a fraction of the way to its target rotation every frame, mirrored about one
 * axis, for as long as `opening` holds its value.
 */
#include "game/world/door_double_rotate.h"

#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace borvek {

void DoorDoubleRotate::Update() {
  const float target = opening ? doorOpenAngle : doorCloseAngle;
  const engine::Vector3 axis = TurnAxis(directionType);
  // At 0.02 s a frame and openSmooth 2, t is 0.04: the first step from 0 toward 90 is 3.6 degrees,
  // and later steps shrink.
  const float t = runtime().time().deltaTime() * openSmooth;
  if (doorL) {
    engine::Transform& leaf = doorL->transform();
    leaf.SetLocalRotation(engine::math::Slerp(leaf.localRotation(), engine::math::AngleAxis(target, axis), t));
  }
  if (doorR) {
    engine::Transform& leaf = doorR->transform();
    leaf.SetLocalRotation(engine::math::Slerp(leaf.localRotation(), engine::math::AngleAxis(-target, axis), t));
  }
}

}  // namespace borvek
