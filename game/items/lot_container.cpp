/*
 * Turns the container's preset text into a backpack spawned at its own position, when the command
 * runs.
 */
#include "game/items/lot_container.h"

#include "engine/runtime/runtime.h"
#include "game/items/item_backpack.h"
#include "game/items/server_spawns.h"
#include "game/shared/borvek.h"

namespace borvek {

LotContainer::LotContainer() { RegisterCommand("CmdDropItem", &LotContainer::CmdDropItem); }

void LotContainer::CmdDropItem() {
  if (!SendCommand(&LotContainer::CmdDropItem)) return;
  if (Backpack.empty()) return;
  ServerSpawns* network = Borvek::Get().spawns.get();
  engine::GameObject* original = Backpack.Get(runtime());
  // A missing spawner is logged, whereas a template that does not resolve ends the call silently
  // on the next line.
  if (!network) runtime().log().Error("No lot from " + gameObject().name() + ": the scene has no GameNetwork");
  if (!network || !original) return;
  network->RequestSpawnBackpack(original, itemdata, transform().position(), engine::math::kIdentity);
}

}  // namespace borvek
