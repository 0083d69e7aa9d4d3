#include "game/items/item_backpack.h"

#include "game/characters/character_system.h"

namespace borvek {

void ItemBackpack::Pickup(CharacterSystem* character) {
  // Two rays in one frame must not both take it; only the server copy holds the contents.
  if (taken() || (isNetworked() && !isServer())) return;
  if (!character || !character->inventory) return;
  if (!character->inventory->AddItemTest(this, Quantity)) return;  // no room: it stays
  ItemBackpack* self = this;
  character->gameObject().SendMessage("PickupItemBackpackCallback", self);
  RemoveItem();
}

}  // namespace borvek
