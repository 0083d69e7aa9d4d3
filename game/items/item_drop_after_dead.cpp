/*
 * Update watches the object's Mortal and calls DropItem when a death is reported. DropItem rolls
 * first for whether anything drops, then for a row, then for a place near the body, which
 * DetectGround lowers to the ground. The scene's ServerSpawns is then asked for the item; a
 * client's copy stops before any roll.
 */
#include "game/items/item_drop_after_dead.h"

#include <cmath>

#include "engine/net/net_object.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "game/items/server_spawns.h"
#include "game/shared/borvek.h"
#include "game/shared/mortal.h"
#include "game/shared/provided.h"

namespace borvek {

void ItemDropAfterDead::Start() { FillCounts(); }

void ItemDropAfterDead::FillCounts() {
  // A table without a count for every row drops one of each.
  if (DropNum.size() < Item.size()) DropNum.assign(Item.size(), 1);
}

// An object with no NetObject, or one not spawned, does not count as a client's copy, so it still
// drops loot.
bool ItemDropAfterDead::OnClientCopy() const {
  const engine::NetObject* identity = GetComponent<engine::NetObject>();
  return identity && identity->isSpawned() && !identity->isServer();
}

void ItemDropAfterDead::Update() {
  if (OnClientCopy()) return;
  if (const Mortal* body = FindProvided<Mortal>(gameObject()).get(); body && death_->Died(body->Alive())) DropItem();
}

void ItemDropAfterDead::DropItem() {
  if (OnClientCopy() || Item.empty()) return;
  // Item may have grown since Start, and DropNum[row] below needs a count for every row.
  FillCounts();
  engine::Random& random = runtime().random();
  const int roll = random.Range(0, 100);
  // A DropRate of 0.25 puts the limit at 74.25, so rolls up to 74 end here; a rate of 1 puts it at
  // 0 and turns none away.
  if (static_cast<float>(roll) < (1.0f - DropRate) * 99.0f) return;
  const std::size_t row = static_cast<std::size_t>(random.Range(0, static_cast<int>(Item.size())));

  const engine::Vector3 scale = transform().localScale();
  // Half the scale, cut to whole units: a scale of 3 gives bounds of -1 and 1, a scale of 1 gives
  // 0 and no sideways shift.
  const int halfX = static_cast<int>(std::trunc(scale.x * 0.5f));
  const int dx = random.Range(-halfX, halfX);
  const int dz = random.Range(static_cast<int>(std::trunc(-0.5f * scale.z)), static_cast<int>(std::trunc(0.5f * scale.z)));
  const engine::Vector3 at =
      DetectGround(transform().position() + engine::Vector3(static_cast<float>(dx), 0, static_cast<float>(dz)));

  engine::GameObject* original = Item[row].Get(runtime());
  if (!original) return;
  const int num = DropNum[row];
  if (num < 1 || !engine::math::IsFinite(at)) {
    runtime().log().Info("Loot of " + gameObject().name() + " dropped: bad count or place");
    return;
  }
  ServerSpawns* network = Borvek::Get().spawns.get();
  if (!network) {
    runtime().log().Error("No loot from " + gameObject().name() + ": the scene has no GameNetwork");
    return;
  }
  network->RequestSpawnItem(original, original->GetComponent<ItemData>()->NumTag, num, at, engine::math::kIdentity);
}

engine::Vector3 ItemDropAfterDead::DetectGround(const engine::Vector3& position) {
  engine::RaycastHit hit;
  // Items lying about and other triggers are not ground.
  if (engine::Physics(runtime()).Raycast(position, -engine::math::kUp, &hit, 1000, engine::kDefaultRaycastLayers,
                                         engine::QueryTriggerInteraction::Ignore))
    return hit.point + Offset;
  return position;
}

}  // namespace borvek
