#pragma once
// A decorative animated body walking between random waypoints on its rigid body.
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class SkinnedMeshMovements : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> waypoints;
  float speed = 3;
  engine::Ref<engine::Rigidbody> rigidBody;
  int index = 0;

  void NewDestination();

  void Start() override;
  void Update() override;

 private:
  engine::Vector3 DirectionToWaypoint() const;
};

}  // namespace borvek
