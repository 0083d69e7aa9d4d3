/*
 * The crafting flag drives a small state machine: CraftSelected sets the recipe, Craft checks the
 * ingredients and notes the start time, and Update counts down until Complete. Finishing,
 * cancelling and losing an ingredient all end in Stop, which clears ItemSelected, so a recipe must
 * be selected again before the next Craft.
 */
#include "game/items/item_crafter_manager.h"

#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/items/recipe_check.h"

namespace borvek {

void ItemCrafterManager::Start() {
  crafting = false;
  CraftingDurationNormalize = 0;
}

bool ItemCrafterManager::CheckNeeds(const ItemCrafter* Crafter, const CharacterInventory* inventory) const {
  return Crafter && inventory && HoldsIngredients(runtime(), *Crafter, *inventory);
}

bool ItemCrafterManager::Craft(CharacterInventory* inventory) {
  if (!ItemSelected || !inventory) return false;
  characterInventory = inventory;
  if (!HoldsIngredients(runtime(), *ItemSelected, *inventory)) return false;
  crafting = true;
  timeTemp = static_cast<float>(runtime().time().time());
  return true;
}

void ItemCrafterManager::Stop() {
  CraftingDurationNormalize = 0;
  crafting = false;
  ItemSelected.reset();
}

void ItemCrafterManager::CancelCraft() { Stop(); }

void ItemCrafterManager::Update() {
  if (!crafting) return;
  if (ItemSelected && characterInventory) {
    const float now = static_cast<float>(runtime().time().time());
    const float time = ItemSelected->CraftTime;
    // Started at 10 with a time of 2, the clock at 11.5 leaves 0.5 seconds, or 0.25 normalised.
    CraftingDuration = (timeTemp + time) - now;
    // A recipe of no time is done at once.
    CraftingDurationNormalize = time > 0 ? CraftingDuration / time : 0;
    // Tested before the time, so Complete runs only in a frame where the ingredients are still
    // held.
    if (!HoldsIngredients(runtime(), *ItemSelected, *characterInventory)) {
      runtime().log().Info("stop crafting");
      Stop();
    } else if (now >= timeTemp + time) {
      Complete();
    }
  }
  // Stop clears crafting itself; this catches a recipe emptied from outside during a craft.
  if (crafting && !ItemSelected) {
    CraftingDurationNormalize = 0;
    crafting = false;
  }
}

void ItemCrafterManager::Complete() {
  if (characterInventory && ItemSelected) {
    for (const ItemNeeded& need : ItemSelected->ItemNeeds)
      if (const ItemData* item = RecipeItem(runtime(), need.Item)) characterInventory->RemoveItem(item, need.Num);
    // With no room for the result the ingredients are spent all the same.
    characterInventory->AddItemByItemData(RecipeItem(runtime(), ItemSelected->ItemResult), ItemSelected->NumResult,
                                          -1, -1);
  }
  runtime().log().Info("craft complete");
  // Comes last because it clears ItemSelected, which the steps above read.
  Stop();
}

}  // namespace borvek
