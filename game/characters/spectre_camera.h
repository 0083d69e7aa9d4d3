#pragma once
// The spectator camera that watches a body or a point. Only what the death and spawn steps
// set is here so far; following the target comes with the cameras.
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"

namespace borvek {

class SpectreCamera : public engine::Component {
 public:
  engine::Vector3 LookAtPosition{0};
  engine::Vector3 PositionOffset{0, 2, 3};
  engine::Ref<engine::GameObject> LookAtObject;
  bool useragdoll = false;
  bool lookAtSomething = false;

  void LookingAt(const engine::Vector3& position) { LookAtPosition = position; }
  void LookingAtObject(engine::GameObject* object) { LookAtObject = object; }
};

}  // namespace borvek
