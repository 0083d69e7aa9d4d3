#include "game/characters/player_spawner.h"

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"

namespace borvek {

engine::Vector3 PlayerSpawner::SpawnPoint() {
  const engine::Vector3 scale = transform().localScale();
  const int halfX = static_cast<int>(std::floor(scale.x * 0.5f));
  const int halfZ = static_cast<int>(std::floor(scale.z * 0.5f));
  engine::Random& random = runtime().random();
  const engine::Vector3 offset(static_cast<float>(random.Range(-halfX, halfX)), 0,
                               static_cast<float>(random.Range(-halfZ, halfZ)));
  return DetectGround(transform().position() + offset);
}

engine::Vector3 PlayerSpawner::DetectGround(const engine::Vector3& position) {
  engine::RaycastHit hit;
  if (engine::Physics(runtime()).Raycast(position, -engine::math::kUp, &hit, 1000)) return hit.point + Offset;
  return position;
}

}  // namespace borvek
