#pragma once
// A double door whose two leaves slide apart along one axis (left along it, right against it)
// while something is inside its trigger volume.
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/world/automatic_door.h"
#include "game/world/door_direction.h"

namespace borvek {

class DoorDoubleSlide : public AutomaticDoor {
 public:
  engine::Ref<engine::GameObject> doorL;
  engine::Ref<engine::GameObject> doorR;
  engine::Vector3 initialDoorL{0};  // the leaves' local positions at start
  engine::Vector3 initialDoorR{0};
  engine::Vector3 doorDirection{0};
  Direction directionType = Direction::Y;
  float speed = 2;
  float openDistance = 2;
  float point = 0;  // 0 closed, 1 open

  // The way the left leaf slides: right for X, up for Y, back for Z.
  static engine::Vector3 SlideDirection(Direction direction);

  void Start() override;
  void Update() override;
};

}  // namespace borvek
