#pragma once
// The plain immediate-mode inventory and crafting window of the local player's character:
// tab 0 the carried items with "Use" and "X", tab 1 the recipes, tab 2 the chosen recipe's
// ingredients with "Craft" or, while crafting, the time left and "Cancel". Shown while the
// inventory's Toggle holds.
#include <memory>

#include "engine/gui/style.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterInventory;
class ItemCrafterManager;
struct ItemCollector;

// How many "X" drops of an entry: one pick-up quantity, never more than the entry holds.
int DropCount(const ItemCollector& entry);

class UIInventory : public engine::Component {
 public:
  engine::Ref<CharacterInventory> inventory;
  engine::Ref<ItemCrafterManager> crafterManager;
  std::shared_ptr<engine::GuiSkin> Skin;
  int page = 0;
  engine::Vector2 scrollPosition{0, 0};
  engine::Vector2 size{450, 300};

  void Start() override;
  void OnGUI() override;

 private:
  void ItemsTab(float w, float h);
  void RecipesTab(float w, float h);
  void ChosenRecipeTab(float w, float h);
};

}  // namespace borvek
