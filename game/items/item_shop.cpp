/*
 * Draws one row for each listed item that resolves, and passes the item to Buy in the same GUI
 * call that sees its button pressed.
 */
#include "game/items/item_shop.h"

#include "engine/gui/gui.h"
#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/shared/borvek.h"
#include "game/shared/character_link.h"

namespace borvek {

void ItemShop::Buy(const ItemData* item) {
  LocalPlayer* players = Borvek::Get().localPlayer.get();
  CharacterLink* character = players ? players->PlayingCharacterLink() : nullptr;
  CharacterInventory* carried = character ? character->CarriedInventory() : nullptr;
  // Without a local player, a played character or an inventory on it, the press does nothing.
  if (!carried) return;
  carried->AddItemByItemData(item, 1, -1, -1);
}

void ItemShop::OnGUI() {
  for (std::size_t i = 0; i < Items.size(); ++i) {
    engine::GameObject* original = Items[i].empty() ? nullptr : Items[i].Get(runtime());
    const ItemData* item = original ? original->GetComponent<ItemData>() : nullptr;
    if (!item) continue;
    // The row follows the list index, so a skipped entry leaves a gap: entry 2 stays at y = 160.
    const float y = 80.0f * static_cast<float>(i);
    // The picture (10, y, 50, 50) waits for item icons in the interface.
    engine::gui::Label({80, y, 200, 50}, item->ItemName);
    if (engine::gui::Button({400, y, 100, 50}, "Buy")) Buy(item);
  }
}

}  // namespace borvek
