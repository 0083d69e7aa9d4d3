#pragma once
// A world item that carries a whole inventory as text: what a dead character or a lot leaves
// behind. The text lives on the server only; whoever takes the backpack gets it from there.
#include <string>

#include "game/items/character_inventory.h"
#include "game/items/item_data.h"

namespace borvek {

class ItemBackpack : public ItemData {
 public:
  ItemList Items;            // for the screens; the text is what the backpack carries
  std::string SyncItemdata;  // inventory text, set on the server before the spawn

  // Server: the contents, before the backpack is spawned.
  void SetDropItem(const std::string& itemdata) { SyncItemdata = itemdata; }
  // Server: a character with room takes the whole backpack through its
  // "PickupItemBackpackCallback" (with this backpack as ItemBackpack*).
  void Pickup(CharacterLink* character) override;
};

}  // namespace borvek
