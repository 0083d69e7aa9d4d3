/*
 * Finds the local player's inventory through the player manager and playing character, giving null
 * at the first missing link.
 */
#include "game/ui/local_player.h"

#include "game/characters/character_system.h"
#include "game/core/player_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

CharacterInventory* LocalInventory() {
  PlayerManager* players = Borvek::Get().playerManager.get();
  CharacterSystem* character = players ? players->PlayingCharacter.get() : nullptr;
  return character ? character->inventory.get() : nullptr;
}

// Compares addresses, not contents: an equal but separate entry gives null.
std::shared_ptr<ItemCollector> HeldEntry(const CharacterInventory& inventory, const ItemCollector* entry) {
  if (!entry) return nullptr;
  for (const auto& held : inventory.Items)
    if (held.get() == entry) return held;
  return nullptr;
}

}  // namespace borvek
