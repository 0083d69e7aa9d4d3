/*
 * Resolves the items a recipe names and tests an inventory against its ingredient list, stopping
 * at the first shortfall.
 */
#include "game/items/recipe_check.h"

#include "game/items/character_inventory.h"

namespace borvek {

ItemData* RecipeItem(engine::Runtime& runtime, const engine::TemplateRef<ItemData>& item) {
  if (item.empty()) return nullptr;
  engine::GameObject* original = item.Get(runtime);
  return original ? original->GetComponent<ItemData>() : nullptr;
}

bool HoldsIngredients(engine::Runtime& runtime, const ItemCrafter& recipe, const CharacterInventory& inventory) {
  for (const ItemNeeded& need : recipe.ItemNeeds) {
    if (need.Item.empty()) continue;
    // A named ingredient that cannot be found is never held.
    const ItemData* item = RecipeItem(runtime, need.Item);
    // With needs of 2 and 3 of the same item, holding 3 passes.
    if (!item || inventory.GetItemNum(item) < need.Num) return false;
  }
  // A recipe without ingredients passes too.
  return true;
}

}  // namespace borvek
