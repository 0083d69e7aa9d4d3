#pragma once
// Plain item records: one inventory entry, item bundles and recipes.
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/runtime/ref.h"
#include "game/items/item_data.h"

namespace borvek {

// One inventory entry. `Item` is always the catalogue entry of the kind, never a world item,
// so entries stay valid after the world item that brought them is gone.
struct ItemCollector {
  engine::Ref<ItemData> Item;
  int Index = 0;           // position of the kind in the catalogue
  int Num = 0;
  int NumTag = -1;         // ammunition or charge of the held unit; -1 none
  bool Active = false;
  int Shortcut = -1;       // quick-bar slot; -1 none
  int InventoryIndex = 0;  // position in its inventory, renumbered every frame
};

// Starter items.
struct ItemDataPackage {
  engine::TemplateRef<ItemData> item;
  int Num = 1;
};

// One ingredient of a recipe.
struct ItemNeeded {
  engine::TemplateRef<ItemData> Item;
  int Num = 0;
};

// A recipe.
struct ItemCrafter {
  engine::TemplateRef<ItemData> ItemResult;
  int NumResult = 1;
  std::vector<ItemNeeded> ItemNeeds;
  float CraftTime = 2;
  float CraftTimeTemp = 0;  // running timer
  bool StartBuild = false;
  int ItemType = 0;         // category on the crafting screen
};

}  // namespace borvek
