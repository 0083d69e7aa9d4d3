/*
 * Turns a character's death into a backpack holding its inventory. Update notices the death,
 * DropItem writes the inventory as text on the copy that keeps it, and CmdDropItem checks the
 * request before SpawnBackpack asks for the object. They share droppedThisDeath_: SpawnBackpack
 * sets it, CmdDropItem refuses while it is set, and Update clears it on the server's copy once the
 * character is alive.
 */
#include "game/items/character_item_droper.h"

#include <cstdio>

#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "game/items/inventory_text.h"
#include "game/items/item_backpack.h"
#include "game/items/server_spawns.h"
#include "game/shared/borvek.h"
#include "game/shared/mortal.h"

namespace borvek {

CharacterItemDroper::CharacterItemDroper() { RegisterCommand("CmdDropItem", &CharacterItemDroper::CmdDropItem); }

void CharacterItemDroper::Start() { character = FindProvided<CharacterLink>(gameObject()); }

void CharacterItemDroper::Update() {
  if (!character) return;
  // Each death of the character drops once, on the copy that knows its inventory.
  if (death_->Died(character->Life().Alive())) DropItem();
  if (character->Life().Alive() && IsServerCopy()) *droppedThisDeath_ = false;
}

void CharacterItemDroper::DropItem() {
  CharacterInventory* carried = character ? character->CarriedInventory() : nullptr;
  if (!carried) return;
  CharacterInventory& inventory = *carried;
  const bool ownerHere = isLocalPlayer();
  // What no client owns keeps its inventory on the server.
  const bool serverOwned = IsServerCopy() && !connectionToClient() && !ownerHere;
  // Update sees the death on other copies too; without this return they would also send a text and
  // empty their own inventory.
  if (!ownerHere && !serverOwned) return;
  // The text must be taken before RemoveAllItem, or it would describe an emptied inventory.
  CmdDropItem(inventory.GetItemDataText());
  // The items go into the backpack; they do not stay with the dead as well.
  inventory.RemoveAllItem();
}

void CharacterItemDroper::CmdDropItem(std::string itemdata) {
  if (!SendCommand(&CharacterItemDroper::CmdDropItem, itemdata)) return;
  if (Backpack.empty()) return;
  const std::string who = gameObject().name();
  if (!character || character->Life().HitPoints() >= 1) {
    runtime().log().Info("Backpack of " + who + " refused: the character is alive");
    return;
  }
  if (*droppedThisDeath_) {
    runtime().log().Info("Backpack of " + who + " refused: one backpack per death");
    return;
  }
  // The read serves as a gate: its entries are not used here, and the unchanged text goes on. A
  // text where some identifiers lack a count is still usable and passes.
  const InventoryTextRead read = ReadInventoryText(itemdata);
  if (!read.usable) {
    runtime().log().Error("Backpack of " + who + " refused: " + read.problem);
    return;
  }
  SpawnBackpack(itemdata);
}

// A missing spawner or template returns before the flag is set, so the death can still yield a
// backpack later. A spawn request that returns false has already used it up.
void CharacterItemDroper::SpawnBackpack(const std::string& itemdata) {
  ServerSpawns* network = Borvek::Get().spawns.get();
  engine::GameObject* original = Backpack.Get(runtime());
  if (!network || !original) {
    if (!network) runtime().log().Error("No backpack for " + gameObject().name() + ": the scene has no GameNetwork");
    return;
  }
  *droppedThisDeath_ = true;
  const engine::Vector3 at = Point ? Point->transform().position() : transform().position();
  if (!network->RequestSpawnBackpack(original, itemdata, at, engine::math::kIdentity)) return;
  // The operator of a match sees where a dead player's things now lie.
  if (runtime().application().isVerbose()) {
    char where[96];
    std::snprintf(where, sizeof where, "%.2f,%.2f,%.2f", at.x, at.y, at.z);
    const std::string name =
        character && !character->Life().OwnerName().empty() ? character->Life().OwnerName() : gameObject().name();
    runtime().log().Info("Left a backpack of " + name + " at " + where + " holding " + itemdata);
  }
}

}  // namespace borvek
