/*
 * Picks a random whole-number point in the spawner's box and puts it on the ground. SpawnPoint
 * adds SpawnBoxOffset to the spawner's position, and DetectGround casts down from there, so the
 * spawner has to stand above its ground.
 */
#include "game/characters/player_spawner.h"

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"

namespace borvek {

engine::Vector3 SpawnBoxOffset(engine::Random& random, const engine::Vector3& scale) {
  // A scale of 5 gives floor(2.5) = 2, so offsets run from -2 to 1.
  const int halfX = static_cast<int>(std::floor(scale.x * 0.5f));
  const int halfZ = static_cast<int>(std::floor(scale.z * 0.5f));
  // Depth first, then width: the order the spawn points have always been drawn in.
  const float z = static_cast<float>(random.Range(-halfZ, halfZ));
  const float x = static_cast<float>(random.Range(-halfX, halfX));
  return {x, 0, z};
}

engine::Vector3 PlayerSpawner::SpawnPoint() {
  // The offset is added along the world axes; turning the spawner does not turn its box.
  return DetectGround(transform().position() + SpawnBoxOffset(runtime().random(), transform().localScale()));
}

engine::Vector3 PlayerSpawner::DetectGround(const engine::Vector3& position) {
  engine::RaycastHit hit;
  if (engine::Physics(runtime()).Raycast(position, -engine::math::kUp, &hit, 1000)) return hit.point + Offset;
  return position;
}

}  // namespace borvek
