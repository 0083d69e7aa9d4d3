#pragma once
// Look-at props for scenes: a marker that hovers above this object and turns with it, and a
// watcher that turns toward a target and creeps after it while the target is near.
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class AIDetect : public engine::Component {
 public:
  engine::Ref<engine::GameObject> igrok;
  engine::Ref<engine::GameObject> vrag;  // turned
  float speedRotation = 1;

  void Update() override;
};

class RotationAI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> igrok;  // watched
  int dist = 10;
  engine::Ref<engine::GameObject> vrag;   // moved
  float speedRotation = 1;
  float speedMove = 1;

  void Update() override;
};

}  // namespace borvek
