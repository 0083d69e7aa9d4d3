/*
 * Lays out an inventory as a grid of slots, filled left to right and then downwards.
 * UpdateFunction compares the inventory's UpdateCount with the one last drawn and rebuilds only on
 * a difference. A rebuild clears the canvas and calls AddItemToRaw for each entry to be shown,
 * with numItem and numRaw holding the next free column and row between calls. The two derived
 * loaders differ in where currentInventory comes from.
 */
#include "game/ui/gui_item_loader.h"

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/ui/drop_targets.h"
#include "game/ui/gui_item_collector.h"
#include "game/ui/local_player.h"

namespace borvek {

void GUIItemLoader::Clear() {
  if (!Canvas) return;
  // The next free cell goes back to the top left together with the slots; otherwise a rebuild
  // would continue below the removed ones.
  numRaw = 0;
  numItem = 0;
  runtime().DestroyChildren(Canvas->transform());
}

void GUIItemLoader::UpdateGUIInventory() {
  if (!currentInventory) return;
  Clear();
  int added = 0;
  // Entries that are null, used up, without an item or with a negative Index get no slot and leave
  // no gap.
  for (const std::shared_ptr<ItemCollector>& entry : currentInventory->Items)
    if (entry && entry->Num > 0 && entry->Item && entry->Index >= 0) {
      AddItemToRaw(entry);
      ++added;
    }
  // An emptied list keeps one row, not the height of what it held before.
  if (added == 0 && Canvas && !Item.empty())
    if (engine::GameObject* original = Item.Get(runtime()))
      if (auto* cell = original->GetComponent<engine::RectTransform>())
        Canvas->SetSizeWithCurrentAnchors({Canvas->size().x, cell->size().y + Spacing});
}

void GUIItemLoader::UpdateFunction() {
  if (!currentInventory || currentInventory->UpdateCount == updateTmp) return;
  UpdateGUIInventory();
  // Remembered after the rebuild, so the following frames return early until the counter moves
  // again.
  updateTmp = currentInventory->UpdateCount;
}

void GUIItemLoader::AddItemToRaw(const std::shared_ptr<ItemCollector>& entry) {
  engine::GameObject* original = Item.empty() ? nullptr : Item.Get(runtime());
  if (!original || !Canvas) return;
  engine::GameObject* slot = runtime().Instantiate(*original, &Canvas->transform());
  if (!slot) return;
  if (auto* view = slot->GetComponent<GUIItemCollector>()) {
    // The slot shares the entry rather than copying it, so GUIItemCollector sees later changes to
    // its number.
    view->Item = entry;
    view->currentInventory = currentInventory;
    view->Type = Type;
    view->ShowEntry();
  }
  auto* rect = slot->GetComponent<engine::RectTransform>();
  const engine::Vector2 cell = rect ? rect->size() : engine::Vector2(0);
  const float s = Spacing;
  // With cells of 40 by 40, Spacing 3 and Size 5, the seventh entry is column 1, row 1 and lands
  // at (46, -46).
  if (rect)
    rect->SetAnchoredPosition({s + (cell.x + s) * static_cast<float>(numItem),
                               -(s + (cell.y + s) * static_cast<float>(numRaw))});
  slot->transform().SetLocalScale(original->transform().localScale());
  if (++numItem >= Size) {
    ++numRaw;
    numItem = 0;
  }
  Canvas->SetSizeWithCurrentAnchors({Canvas->size().x, (cell.y + s) * static_cast<float>(numRaw + 1)});
}

void GUIIStockItemLoader::OpenInventory(CharacterInventory* inventory, const std::string& type) {
  Type = type;
  currentInventory = inventory;
  // Drawn without asking the counter, because another inventory may happen to have the same
  // UpdateCount as the one shown before.
  UpdateGUIInventory();
}

void GUIIStockItemLoader::Start() { dropArea = GetComponent<DropStockArea>(); }

void GUIIStockItemLoader::Update() {
  if (currentInventory) UpdateFunction();
}

void GUIPlayerItemLoader::Start() { dropArea = GetComponent<DropStockArea>(); }

void GUIPlayerItemLoader::Update() {
  CharacterInventory* own = LocalInventory();
  // Until the local player has an inventory, the list is left as it is.
  if (!own) return;
  currentInventory = own;
  UpdateFunction();
}

}  // namespace borvek
