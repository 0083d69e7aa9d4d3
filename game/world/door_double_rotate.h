#pragma once
// A double door whose two leaves swing open (left to +angle, right to -angle about one axis)
// while something is inside its trigger volume.
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"
#include "game/world/automatic_door.h"
#include "game/world/door_direction.h"

namespace borvek {

class DoorDoubleRotate : public AutomaticDoor {
 public:
  engine::Ref<engine::GameObject> doorL;
  engine::Ref<engine::GameObject> doorR;
  float doorOpenAngle = 90;
  float doorCloseAngle = 0;
  float openSmooth = 2;
  Direction directionType = Direction::Y;

  void Update() override;
};

}  // namespace borvek
