/*
 * Stores the inventory and list kind passed to OpenInventory, without drawing anything.
 */
#include "game/ui/gui_istock_item_loader.h"

#include "game/items/character_inventory.h"

namespace borvek {

void GUIIStockItemLoader::OpenInventory(CharacterInventory* inventory, const std::string& type) {
  Type = type;
  currentInventory = inventory;
}

}  // namespace borvek
