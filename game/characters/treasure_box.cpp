/*
 * Drops a random item when the box dies. OnThisThingDead spawns first and then runs
 * DamageManager's own death step. Spawn gives up quietly unless this is the server copy, the roll
 * succeeds, the drawn item resolves and a spawner exists.
 */
#include "game/characters/treasure_box.h"

#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "game/items/server_spawns.h"
#include "game/shared/borvek.h"

namespace borvek {

void TreasureBox::OnThisThingDead() {
  Spawn();
  DamageManager::OnThisThingDead();
}

void TreasureBox::Spawn() {
  if (!IsServerCopy()) return;
  engine::Random& random = runtime().random();
  // The roll is drawn before the list is checked, so an empty Item still uses up one random
  // number.
  if (!Drops(random.Range(0, 100), DropRate) || Item.empty()) return;
  const auto& pick = Item[static_cast<std::size_t>(random.Range(0, static_cast<int>(Item.size())))];
  engine::GameObject* original = pick.empty() ? nullptr : pick.Get(runtime());
  ServerSpawns* network = Borvek::Get().spawns.get();
  if (!original || !network) return;
  // Casting from 1 unit up lets a box whose origin is level with the floor still find that floor.
  // With no ground below, the item appears at that raised point.
  network->RequestSpawnObject(original, DetectGround(transform().position() + engine::Vector3{0, 1, 0}),
                              engine::math::kIdentity);
}

engine::Vector3 TreasureBox::DetectGround(engine::Vector3 position) {
  engine::RaycastHit hit;
  if (engine::Physics(runtime()).Raycast(position, -engine::math::kUp, &hit, 1000)) return hit.point + Offset;
  return position;
}

}  // namespace borvek
