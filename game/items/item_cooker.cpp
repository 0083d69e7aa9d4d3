/*
 * Each check makes two passes: the first sets StartBuild on the recipes whose ingredients the
 * inventory holds, the second adds results and removes ingredients for those marked. Update does
 * nothing on a client's networked copy, and checks are spaced by UpdateInterval.
 */
#include "game/items/item_cooker.h"

#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/items/recipe_check.h"

namespace borvek {

void ItemCooker::Start() { inventory = GetComponent<CharacterInventory>(); }

void ItemCooker::Update() {
  if (isNetworked() && !isServer()) return;
  const float now = static_cast<float>(runtime().time().time());
  if (!inventory || now <= timeTmp + UpdateInterval) return;
  for (ItemCrafter& mix : ItemMixes) {
    mix.StartBuild = true;
    for (const ItemNeeded& need : mix.ItemNeeds) {
      if (need.Item.empty()) continue;
      const ItemData* item = RecipeItem(runtime(), need.Item);
      if (!item || !inventory->CheckItem(item, need.Num)) mix.StartBuild = false;
    }
  }
  timeTmp = now;
  for (ItemCrafter& mix : ItemMixes) {
    // CraftTime counts from the recipe's last product: after one at 10 with a time of 2, the next
    // waits until at least 12.
    if (!mix.StartBuild || now < mix.CraftTimeTemp + mix.CraftTime) continue;
    inventory->AddItemByItemDataNoLimit(RecipeItem(runtime(), mix.ItemResult), mix.NumResult, -1, -1);
    for (const ItemNeeded& need : mix.ItemNeeds)
      if (const ItemData* item = RecipeItem(runtime(), need.Item)) inventory->RemoveItem(item, need.Num);
    mix.CraftTimeTemp = now;
  }
}

}  // namespace borvek
