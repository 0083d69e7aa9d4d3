#include "game/items/item_backpack.h"

#include "game/shared/character_link.h"

namespace borvek {

void ItemBackpack::Pickup(CharacterLink* character) {
  // Two rays in one frame must not both take it; only the server copy holds the contents.
  if (taken() || (isNetworked() && !isServer())) return;
  CharacterInventory* carried = character ? character->CarriedInventory() : nullptr;
  if (!carried) return;
  if (!carried->AddItemTest(this, Quantity)) return;  // no room: it stays
  ItemBackpack* self = this;
  character->CharacterComponent().gameObject().SendMessage("PickupItemBackpackCallback", self);
  RemoveItem();
}

}  // namespace borvek
