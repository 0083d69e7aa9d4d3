/*
 * Draws a centred window in immediate mode and acts on a click in the same pass that draws the
 * button. Start looks up the inventory on this object and the craft manager in the scene; OnGUI
 * then checks ownership and Toggle, draws the two tab buttons and hands the window area to the
 * method for the current page. RecipesTab passes the clicked recipe to the craft manager and
 * switches to page 2, where ChosenRecipeTab works from the manager's ItemSelected. The three tabs
 * share one scrollPosition.
 */
#include "game/ui/ui_inventory.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/gui.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/items/character_inventory.h"
#include "game/items/item_crafter_manager.h"
#include "game/items/recipe_check.h"
#include "game/ui/interface_effects.h"

namespace borvek {

namespace {
// Works on a copy of the current skin's label style, so the skin itself stays unchanged. OnGUI
// sets the skin before the tabs call this.
engine::GuiStyle LabelStyle(engine::TextAnchor anchor) {
  engine::GuiStyle style = engine::gui::skin().label;
  style.alignment = anchor;
  style.fontSize = 19;
  return style;
}
}  // namespace

int DropCount(const ItemCollector& entry) {
  // A stack smaller than one pick-up must not spawn more than it held.
  const int quantity = entry.Item ? entry.Item->Quantity : 1;
  // With a quantity of 5 and 3 held this gives 3; with 5 and 12 it gives 5. The lower bound turns
  // a quantity or count of 0 into 1, so callers must rule out empty entries first, as ItemsTab
  // does.
  return std::max(1, std::min(quantity, entry.Num));
}

void UIInventory::Start() {
  page = 0;
  inventory = GetComponent<CharacterInventory>();
  crafterManager = runtime().FindObjectOfType<ItemCrafterManager>();
  // A skin assigned beforehand wins; without a StyleManager the skin stays unset and OnGUI keeps
  // the current one.
  if (!Skin)
    if (StyleManager* styles = runtime().FindObjectOfType<StyleManager>()) Skin = styles->GetSkin(0);
}

void UIInventory::OnGUI() {
  // Set again on each call, so a size assigned from elsewhere does not last.
  size = {450, 350};
  if (Skin) engine::gui::SetSkin(*Skin);
  if (!inventory || !inventory->character || !inventory->character->Life().Mine() || !inventory->Toggle) return;
  const float W = engine::gui::screenWidth(), H = engine::gui::screenHeight();
  // The integer division puts the centre on a whole pixel: a width of 1365 gives 682.
  const float cx = static_cast<float>(static_cast<int>(W) / 2), cy = static_cast<float>(static_cast<int>(H) / 2);
  const float w = size.x, h = size.y;
  if (engine::gui::Button({cx - w / 2 - 10, cy - h / 2 - 50, 100, 35}, "Items")) page = 0;
  // The button is drawn even without a craft manager, but a click then does nothing. While
  // something is being crafted it leads straight to the progress page.
  if (engine::gui::Button({cx - w / 2 + 95, cy - h / 2 - 50, 100, 35}, "Craft") && crafterManager)
    page = crafterManager->crafting ? 2 : 1;
  engine::gui::Box({cx - w / 2 - 10, cy - h / 2 - 10, w + 20, h + 20});
  // Inside the group the tabs draw from (0, 0) at the window's corner. They return normally on
  // missing data, so EndGroup below is still reached.
  engine::gui::BeginGroup({cx - w / 2, cy - h / 2, w, h});
  switch (page) {
    case 0: ItemsTab(w, h); break;
    case 1: RecipesTab(w, h); break;
    case 2: ChosenRecipeTab(w, h); break;
    default: break;
  }
  engine::gui::EndGroup();
}

void UIInventory::ItemsTab(float w, float h) {
  auto listed = [](const std::shared_ptr<ItemCollector>& e) { return e && e->Item && e->Index != -1 && e->Num > 0; };
  const auto n = std::count_if(inventory->Items.begin(), inventory->Items.end(), listed);
  scrollPosition = engine::gui::BeginScrollView({0, 0, w, h}, scrollPosition, {0, 0, w - 20, 35.0f * static_cast<float>(n)});
  const engine::GuiStyle label = LabelStyle(engine::TextAnchor::MiddleLeft);
  for (std::size_t i = 0; i < inventory->Items.size(); ++i) {
    // The shared_ptr is copied so that the entry outlives its removal from the list by the calls
    // below.
    const std::shared_ptr<ItemCollector> entry = inventory->Items[i];
    if (!listed(entry)) continue;
    // Rows keep the entry's place in the list.
    const float y = 35.0f * static_cast<float>(i);
    engine::gui::Label({20, y, 200, 30}, entry->Item->ItemName + " <color=lime>x " + std::to_string(entry->Num) + "</color>", label);
    if (engine::gui::Button({340, y, 50, 30}, "Use")) {
      inventory->EquipItemByCollector(entry);
      // Using an item may change the list being walked, so the loop ends here; the scroll view is
      // still closed below.
      break;
    }
    if (engine::gui::Button({400, y, 30, 30}, "X")) {
      runtime().log().Info(std::to_string(i) + "  " + entry->Item->ItemName);
      inventory->DropItemByCollector(entry.get(), DropCount(*entry));
      break;
    }
  }
  engine::gui::EndScrollView();
}

void UIInventory::RecipesTab(float w, float h) {
  if (!crafterManager) return;
  const auto& recipes = crafterManager->ItemCraftList;
  scrollPosition = engine::gui::BeginScrollView({0, 0, w, h}, scrollPosition,
                                                {0, 0, w - 20, 35.0f * static_cast<float>(recipes.size())});
  const engine::GuiStyle label = LabelStyle(engine::TextAnchor::MiddleLeft);
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const ItemData* result = RecipeItem(runtime(), recipes[i].ItemResult);
    // A recipe whose result cannot be found leaves a blank row, because y comes from the index and
    // not from the rows drawn.
    if (!result) continue;
    const float y = 35.0f * static_cast<float>(i);
    engine::gui::Label({20, y, 200, 30}, result->ItemName, label);
    if (engine::gui::Button({340, y, 100, 30}, "Craft")) {
      crafterManager->CraftSelected(recipes[i]);
      // Takes effect on the next OnGUI call; the rest of this list is still drawn now.
      page = 2;
    }
  }
  engine::gui::EndScrollView();
}

void UIInventory::ChosenRecipeTab(float w, float h) {
  // Leaves before BeginScrollView, so no scroll view is left open.
  if (!crafterManager || !crafterManager->ItemSelected) return;
  const ItemCrafter recipe = *crafterManager->ItemSelected;
  scrollPosition = engine::gui::BeginScrollView({0, 0, w, h - 60}, scrollPosition,
                                                {0, 0, w - 20, 35.0f * static_cast<float>(recipe.ItemNeeds.size())});
  bool ready = true;
  const engine::GuiStyle left = LabelStyle(engine::TextAnchor::MiddleLeft);
  const engine::GuiStyle right = LabelStyle(engine::TextAnchor::MiddleRight);
  for (std::size_t i = 0; i < recipe.ItemNeeds.size(); ++i) {
    const ItemData* item = RecipeItem(runtime(), recipe.ItemNeeds[i].Item);
    if (!item) continue;
    const int have = inventory->GetItemNum(item);
    const int need = recipe.ItemNeeds[i].Num;
    const float y = 35.0f * static_cast<float>(i);
    engine::gui::Label({20, y, 200, 30}, item->ItemName + "  <color=silver>X " + std::to_string(need) + "</color>", left);
    // Holding 2 of 5 shows "Need 3" and blocks crafting; one short ingredient is enough to clear
    // ready.
    if (have < need) {
      engine::gui::Label({340, y, 100, 30}, "<color=red>Need " + std::to_string(need - have) + "</color>", right);
      ready = false;
    } else {
      engine::gui::Label({340, y, 100, 30}, "<color=lime>Ready</color>", right);
    }
  }
  engine::gui::EndScrollView();
  if (crafterManager->crafting) {
    // Rounded down, so 3.9 seconds left reads as 3.
    const int left_s = static_cast<int>(std::floor(crafterManager->CraftingDuration));
    engine::gui::Label({10, h - 50, w - 110, 40}, "Crafting.. " + std::to_string(left_s) + " s.", left);
    if (engine::gui::Button({w - 110, h - 50, 100, 40}, "Cancel")) crafterManager->CancelCraft();
  } else if (engine::gui::Button({10, h - 50, w - 20, 40}, "Craft") && ready) {
    crafterManager->Craft(inventory.get());
  }
}

}  // namespace borvek
