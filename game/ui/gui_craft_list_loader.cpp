/*
 * Builds the crafting screen's rows from scratch whenever the component is enabled or the
 * selection changes. SetupCrafterList walks the manager's recipes with a running height y and puts
 * each row below the last. Under the row whose index equals indexSelected it calls DrawNeeds, and
 * the height returned pushes the later recipes down. Since no row is ever moved afterwards, a
 * change of selection means a change of indexSelected followed by a full rebuild.
 */
#include "game/ui/gui_craft_list_loader.h"

#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/items/item_crafter_manager.h"
#include "game/items/recipe_check.h"
#include "game/shared/borvek.h"
#include "game/ui/gui_craft.h"
#include "game/ui/gui_item_data.h"
#include "game/ui/tooltip_instance.h"

namespace borvek {

namespace {

float HeightOf(const engine::GameObject& object) {
  // An object without a RectTransform counts as zero high, so the rows after it do not move down.
  auto* rect = object.GetComponent<engine::RectTransform>();
  return rect ? rect->size().y : 0;
}

// A copy of the template under `canvas`, at (5, -top), with the template's scale.
engine::GameObject* AddRow(engine::Runtime& runtime, const engine::GameObject& original, engine::RectTransform& canvas,
                           float top) {
  engine::GameObject* row = runtime.Instantiate(original, &canvas.transform());
  if (!row) return nullptr;
  row->transform().SetLocalScale(original.transform().localScale());
  if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({5, -top});
  return row;
}

}  // namespace

void GUICraftListLoader::SetupCrafterList() {
  ItemCrafterManager* manager = Borvek::Get().itemCraftManager.get();
  engine::GameObject* closed = GUICraftPrefab.empty() ? nullptr : GUICraftPrefab.Get(runtime());
  // These checks come before Clear, so rows already drawn stay when the manager, canvas or closed
  // template is absent.
  if (!manager || !Canvas || !closed) return;
  engine::GameObject* open = GUICraftingPrefab.empty() ? nullptr : GUICraftingPrefab.Get(runtime());
  Clear();
  float y = 0;
  const std::vector<ItemCrafter>& recipes = manager->ItemCraftList;
  for (size_t i = 0; i < recipes.size(); ++i) {
    const bool isOpen = static_cast<int>(i) == indexSelected;
    // Without an open template the selected recipe uses the closed one, and its ingredients are
    // still listed.
    const engine::GameObject& original = isOpen && open ? *open : *closed;
    engine::GameObject* row = AddRow(runtime(), original, *Canvas, y);
    if (!row) continue;
    if (auto* craft = row->GetComponent<GUICraft>()) {
      craft->Crafter = recipes[i];
      craft->CrafterLoader = this;
      // The position in ItemCraftList, the same numbering indexSelected is compared with.
      craft->Index = static_cast<int>(i);
    }
    const float height = HeightOf(*row);
    const float needs = isOpen ? DrawNeeds(recipes[i], y + height) : 0;
    // With an open row 40 high and two ingredients 20 high each, y grows by 80.
    y += needs + height;
  }
  Canvas->SetSizeWithCurrentAnchors({Canvas->size().x, y});
}

float GUICraftListLoader::DrawNeeds(const ItemCrafter& crafter, float offset) {
  engine::GameObject* original = GUICraftNeed.empty() ? nullptr : GUICraftNeed.Get(runtime());
  if (!Canvas || !original) return 0;
  CharacterInventory* own = LocalPlayerInventory();
  float total = 0;
  for (size_t j = 0; j < crafter.ItemNeeds.size(); ++j) {
    const float height = HeightOf(*original);
    engine::GameObject* row = AddRow(runtime(), *original, *Canvas, static_cast<float>(j) * height + offset);
    if (!row) continue;
    if (auto* need = row->GetComponent<GUIItemDataNeed>()) {
      need->Item = RecipeItem(runtime(), crafter.ItemNeeds[j].Item);
      need->Need = crafter.ItemNeeds[j].Num;
      // Left unset while there is no local inventory; GUIItemDataNeed::Update then looks for one
      // itself.
      if (own) need->Inventory = own;
      if (need->Num) need->Num->text = std::to_string(need->Need);
    }
    total += height;
  }
  return total;
}

void GUICraftListLoader::SelectCraft(int index, const ItemCrafter&) {
  // Choosing the open recipe again closes it: -1 matches no row index.
  indexSelected = indexSelected == index ? -1 : index;
  SetupCrafterList();
}

void GUICraftListLoader::Clear() {
  if (!Canvas) return;
  runtime().DestroyChildren(Canvas->transform());
}

}  // namespace borvek
