#include "game/ui/developer_overlay.h"

#include <string>

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/control/mouse_lock.h"
#include "game/core/player_manager.h"
#include "game/items/character_inventory.h"
#include "game/items/item_crafter_manager.h"
#include "game/items/recipe_check.h"
#include "game/shared/borvek.h"
#include "game/shared/looked_at.h"

namespace borvek {

namespace {

constexpr float kRow = 34;
constexpr float kTop = 84;

CharacterSystem* LocalCharacter() {
  PlayerManager* players = Borvek::Get().playerManager.get();
  return players ? players->PlayingCharacter.get() : nullptr;
}

std::string EntryText(const ItemCollector& entry) {
  return (entry.Item ? entry.Item->ItemName : std::string("?")) + " x" + std::to_string(entry.Num);
}

}  // namespace

void DeveloperOverlay::Show(bool shown) {
  Shown = shown;
  MouseLock::SetMouseLocked(!shown);
}

void DeveloperOverlay::Update() {
  CharacterSystem* character = LocalCharacter();
  const CharacterInventory* peer =
      character && character->inventory ? character->inventory->PeerTrade.get() : nullptr;
  // The comparison is with the box of the previous call, so switching straight from one box to
  // another also counts. Closing a box leaves the overlay as it is.
  if (peer && peer != *lastPeer_) Show(true);  // a box was just opened
  *lastPeer_ = peer;
  if (engine::input::GetKeyDown(engine::Key::I)) Show(!Shown);
}

void DeveloperOverlay::OnGUI() {
  const std::string seen = LookedAtInfo(runtime());
  if (!Shown && !seen.empty()) engine::gui::Label({540, 380, 400, 30}, seen + "  (F)");
  if (!Shown) return;
  CharacterSystem* character = LocalCharacter();
  if (!character || !character->inventory) return;
  CharacterInventory& own = *character->inventory;
  engine::gui::Box({20, 20, 1240, 680}, "Inventory (I)");
  InventoryColumn(own);
  BoxColumn(own);
  RecipeRow(own);
  if (engine::gui::Button({1140, 650, 100, 30}, "Cancel")) {
    // With the peer gone, Update stores null, so opening the same box again shows the overlay
    // again.
    own.PeerTrade = nullptr;
    Show(false);
  }
}

void DeveloperOverlay::InventoryColumn(CharacterInventory& own) {
  engine::gui::Label({40, kTop - 30, 300, 24}, "Carried");
  const ItemList entries = own.Items;  // a button may change the list
  float y = kTop;
  for (std::size_t i = 0; i < own.Items.size() && i < 16; ++i) {
    // This copy of the shared pointer keeps the entry alive for the rest of the pass, even if
    // "Use" takes it out of the list. The limit of 16 counts list positions, so skipped entries
    // use it up too.
    const std::shared_ptr<ItemCollector> entry = own.Items[i];
    if (!entry || !entry->Item) continue;
    engine::gui::Label({40, y, 260, kRow - 4}, EntryText(*entry));
    if (engine::gui::Button({310, y, 70, kRow - 4}, "Use")) own.EquipItemByCollector(entry);
    if (own.PeerTrade && engine::gui::Button({390, y, 70, kRow - 4}, "Put")) {
      // Out of this list first; the server gives it back if the box refuses it.
      const ItemCollector moved = *entry;
      // Removal and request carry the same full count, and a failed removal sends nothing.
      if (own.RemoveItemByCollector(entry.get(), moved.Num)) own.AddItemByCollectorSync(moved);
      // The list has changed under the index, so the remaining rows wait for the next call.
      return;
    }
    y += kRow;
  }
}

void DeveloperOverlay::BoxColumn(CharacterInventory& own) {
  if (!own.PeerTrade) return;
  CharacterInventory& box = *own.PeerTrade;
  engine::gui::Label({660, kTop - 30, 400, 24}, "Open box: " + box.gameObject().name());
  float y = kTop;
  for (std::size_t i = 0; i < box.Items.size() && i < 16; ++i) {
    const std::shared_ptr<ItemCollector> entry = box.Items[i];
    if (!entry || !entry->Item) continue;
    engine::gui::Label({660, y, 260, kRow - 4}, EntryText(*entry));
    // The server takes it out of the box and hands over exactly what it took.
    if (engine::gui::Button({930, y, 70, kRow - 4}, "Take")) {
      own.RemoveItemByCollectorSync(entry.get(), entry->Num);
      return;
    }
    y += kRow;
  }
}

void DeveloperOverlay::RecipeRow(CharacterInventory& own) {
  ItemCrafterManager* crafter = Borvek::Get().itemCraftManager.get();
  if (!crafter) return;
  // Adding 0.99 before the cut rounds the remaining time up: 2.3 s becomes 3.29 and shows as 3 s.
  engine::gui::Label({40, 500, 600, 24},
                     crafter->ItemSelected && crafter->CraftingDuration > 0
                         ? "Crafting: " + std::to_string(static_cast<int>(crafter->CraftingDuration + 0.99f)) + " s"
                         : std::string("Recipes"));
  int shown = 0;
  for (const ItemCrafter& recipe : crafter->ItemCraftList) {
    const ItemData* result = RecipeItem(runtime(), recipe.ItemResult);
    // A recipe without a known result takes no cell, because shown is not advanced.
    if (!result) continue;
    std::string needs;
    for (const ItemNeeded& need : recipe.ItemNeeds)
      if (const ItemData* item = RecipeItem(runtime(), need.Item))
        needs += (needs.empty() ? "" : ", ") + std::to_string(need.Num) + " " + item->ItemName;
    // Three to a row.
    const float x = 40 + 400.0f * static_cast<float>(shown % 3);
    // The fifth recipe drawn has shown = 4, so column 1 and row 1: x = 440, y = 574.
    const float y = 534 + 40.0f * static_cast<float>(shown / 3);
    engine::gui::Label({x, y, 300, 28}, result->ItemName + " (" + needs + ")");
    if (engine::gui::Button({x + 300, y, 70, 28}, "Craft")) {
      // Craft receives just the inventory, so the recipe has to be selected first.
      crafter->CraftSelected(recipe);
      crafter->Craft(&own);
    }
    ++shown;
  }
}

}  // namespace borvek
