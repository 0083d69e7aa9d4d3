/*
 * Fills the rows of the crafting screen and passes their buttons on. Both row kinds refresh icon
 * and name from their recipe in Update, and a row is opened or closed through SelectCraft on the
 * list loader. The open row also reads the shared crafting manager each frame to show progress or
 * the craft button, and starts or cancels crafts there.
 */
#include "game/ui/gui_craft.h"

#include <cmath>
#include <string>

#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/items/item_crafter_manager.h"
#include "game/items/item_data.h"
#include "game/items/recipe_check.h"
#include "game/shared/borvek.h"
#include "game/ui/gui_craft_list_loader.h"
#include "game/ui/gui_item_collector.h"
#include "game/ui/gui_item_data.h"
#include "game/ui/tooltip_instance.h"
#include "game/ui/value_bar.h"

namespace borvek {

namespace {

void Show(engine::Component* part, bool shown) {
  // Update calls this each frame, so an object already in the wanted state is left alone.
  if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

}  // namespace

bool SameRecipe(const ItemCrafter& a, const ItemCrafter& b) {
  // The sizes are compared here so that the loop below can index both lists.
  if (a.ItemResult != b.ItemResult || a.NumResult != b.NumResult || a.CraftTime != b.CraftTime ||
      a.ItemType != b.ItemType || a.ItemNeeds.size() != b.ItemNeeds.size())
    return false;
  // Order counts: the same needs listed in another order make a different recipe.
  for (size_t i = 0; i < a.ItemNeeds.size(); ++i)
    if (a.ItemNeeds[i].Item != b.ItemNeeds[i].Item || a.ItemNeeds[i].Num != b.ItemNeeds[i].Num) return false;
  return true;
}

// ---- closed row ----

GUICraft::GUICraft() { Receive("Craft", &GUICraft::Craft); }

void GUICraft::Start() {
  // Icon and name stay hidden until ShowResult finds the result item.
  Show(Icon.get(), false);
  Show(Name.get(), false);
}

void GUICraft::ShowResult() {
  const ItemData* result = RecipeItem(runtime(), Crafter.ItemResult);
  if (!result) return;
  ShowItemIcon(Icon.get(), result);
  if (Name) {
    Show(Name.get(), true);
    Name->text = result->ItemName;
  }
}

// Looking the result up each frame also covers a recipe assigned after Start.
void GUICraft::Update() { ShowResult(); }

void GUICraft::Craft() {
  if (CrafterLoader) CrafterLoader->SelectCraft(Index, Crafter);
}

// ---- open row ----

GUICrafting::GUICrafting() {
  Receive("ConfirmCraft", &GUICrafting::ConfirmCraft);
  Receive("CancelCraft", &GUICrafting::CancelCraft);
}

void GUICrafting::Start() {
  GUICraft::Start();
  Show(Process.get(), false);
  Show(CraftButton.get(), false);
}

bool GUICrafting::Running(const ItemCrafterManager& manager) const {
  return manager.ItemSelected && SameRecipe(*manager.ItemSelected, Crafter);
}

void GUICrafting::Update() {
  ItemCrafterManager* manager = Borvek::Get().itemCraftManager.get();
  if (!manager) return;
  if (Process) {
    if (manager->crafting && Running(*manager)) {
      Show(Process.get(), true);
      Process->ValueMax = 1;
      // The bar fills as the remaining share falls: 0.25 left gives 0.75.
      Process->Value = 1 - manager->CraftingDurationNormalize;
      // Whole seconds are rounded down and never negative, so 3.7 shows as "3 SEC.".
      const int seconds = static_cast<int>(std::floor(std::max(0.0f, manager->CraftingDuration)));
      Process->CustomText = std::to_string(seconds) + " SEC.";
    } else {
      Show(Process.get(), false);
    }
  }
  if (CraftButton) {
    // One craft at a time: no button while any recipe runs.
    if (manager->crafting)
      Show(CraftButton.get(), false);
    else if (CharacterInventory* own = LocalPlayerInventory())
      Show(CraftButton.get(), manager->CheckNeeds(&Crafter, own));
  }
  // This override replaces GUICraft::Update, so it has to refresh the icon and name itself.
  ShowResult();
}

void GUICrafting::ConfirmCraft() {
  ItemCrafterManager* manager = Borvek::Get().itemCraftManager.get();
  CharacterInventory* own = LocalPlayerInventory();
  if (!manager || !own) return;
  // The selection must come first, because Craft is not told the recipe.
  manager->CraftSelected(Crafter);
  manager->Craft(own);
}

void GUICrafting::CancelCraft() {
  ItemCrafterManager* manager = Borvek::Get().itemCraftManager.get();
  if (!manager) return;
  // Another row's running craft is left alone. The row then makes the same SelectCraft call as its
  // own button, which closes it when it is open.
  if (Running(*manager)) manager->CancelCraft();
  if (CrafterLoader) CrafterLoader->SelectCraft(Index, Crafter);
}

}  // namespace borvek
