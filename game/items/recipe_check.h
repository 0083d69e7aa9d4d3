#pragma once
// How recipes read an inventory: every ingredient with an item set must be held in its count,
// each compared against the whole count of its kind.
#include "engine/data/template_ref.h"
#include "game/items/item_records.h"

namespace borvek {

class CharacterInventory;

// The catalogue entry an ingredient or result names; null when it names none.
ItemData* RecipeItem(engine::Runtime& runtime, const engine::TemplateRef<ItemData>& item);
// Whether `inventory` holds every ingredient of `recipe` (ingredients without an item skipped).
bool HoldsIngredients(engine::Runtime& runtime, const ItemCrafter& recipe, const CharacterInventory& inventory);

}  // namespace borvek
