/*
 * Eases one shared `point` toward 1 or 0 and places both leaves from it, in opposite directions.
 * Start must record the rest positions first, because Update places the leaves relative to them.
 */
#include "game/world/door_double_slide.h"

#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace borvek {

engine::Vector3 DoorDoubleSlide::SlideDirection(Direction direction) {
  switch (direction) {
    case Direction::X:
      return {1, 0, 0};
    case Direction::Z:
      return {0, 0, -1};
    case Direction::Y:
    default:
      return {0, 1, 0};
  }
}

void DoorDoubleSlide::Start() {
  if (doorL) initialDoorL = doorL->transform().localPosition();
  if (doorR) initialDoorR = doorR->transform().localPosition();
}

void DoorDoubleSlide::Update() {
  doorDirection = SlideDirection(directionType);
  point = engine::math::Lerp(point, opening ? 1.0f : 0.0f, runtime().time().deltaTime() * speed);
  // Each leaf travels the full openDistance: with 2 and point 0.5, each is 1 unit from rest and
  // the gap has grown by 2.
  const engine::Vector3 offset = doorDirection * point * openDistance;
  if (doorL) doorL->transform().SetLocalPosition(initialDoorL + offset);
  if (doorR) doorR->transform().SetLocalPosition(initialDoorR - offset);
}

}  // namespace borvek
