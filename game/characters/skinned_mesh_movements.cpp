/*
 * Walks a rigid body between random waypoints. Start finds the body and draws the first target;
 * each Update faces the target, sets the velocity towards it and draws the next one when closer
 * than 1 unit.
 */
#include "game/characters/skinned_mesh_movements.h"

#include "engine/runtime/runtime.h"

namespace borvek {

void SkinnedMeshMovements::Start() {
  rigidBody = GetComponent<engine::Rigidbody>();
  NewDestination();
}

engine::Vector3 SkinnedMeshMovements::DirectionToWaypoint() const {
  // A zero vector stands for no usable target, which the callers turn into zero velocity. This
  // also covers an empty list, where index 0 is already out of range.
  if (index < 0 || index >= static_cast<int>(waypoints.size())) return engine::Vector3(0);
  const engine::GameObject* target = waypoints[static_cast<std::size_t>(index)].get();
  if (!target) return engine::Vector3(0);
  return engine::math::Normalized(target->transform().position() - transform().position());
}

void SkinnedMeshMovements::NewDestination() {
  // May draw the current waypoint again.
  index = runtime().random().Range(0, static_cast<int>(waypoints.size()));
  if (engine::Rigidbody* body = rigidBody.get()) body->SetVelocity(DirectionToWaypoint());
}

void SkinnedMeshMovements::Update() {
  if (waypoints.empty()) return;
  const engine::Vector3 direction = DirectionToWaypoint();
  // Height is left out of the facing so the body stays upright, while the velocity below keeps it.
  const engine::Vector3 level(direction.x, 0, direction.z);
  // Directly above or below the target there is no level direction to face, so the old rotation
  // stays.
  if (engine::math::Magnitude(level) > 1e-4f) transform().SetRotation(engine::math::LookRotation(level));
  if (engine::Rigidbody* body = rigidBody.get()) body->SetVelocity(direction * speed);
  const engine::GameObject* target = waypoints[static_cast<std::size_t>(index)].get();
  if (target && glm::distance(target->transform().position(), transform().position()) < 1) NewDestination();
}

}  // namespace borvek
