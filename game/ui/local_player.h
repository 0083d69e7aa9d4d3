#pragma once
// The local player's own inventory, which every item screen changes: the playing character's.
#include <memory>

#include "game/items/character_inventory.h"

namespace borvek {

// The playing character's inventory; null when there is no playing character.
CharacterInventory* LocalInventory();
// The list's own handle of that very entry; null when the inventory does not hold it.
std::shared_ptr<ItemCollector> HeldEntry(const CharacterInventory& inventory, const ItemCollector* entry);

}  // namespace borvek
