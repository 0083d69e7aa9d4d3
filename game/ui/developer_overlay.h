#pragma once
// A plain developer overlay until the item screens exist (key I): the local player's
// inventory, the entries of the box it has open, and the recipes, with "Put", "Take", "Use",
// "Craft" and "Cancel". It changes inventories only through their own operations.
#include <string>

#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterInventory;
class CharacterSystem;

class DeveloperOverlay : public engine::Component {
 public:
  bool Shown = false;

  void Update() override;
  void OnGUI() override;

 private:
  void Show(bool shown);
  void InventoryColumn(CharacterInventory& own);
  void BoxColumn(CharacterInventory& own);
  void RecipeRow(CharacterInventory& own);

  // The box open last frame: opening one shows the overlay.
  engine::Transient<const CharacterInventory*> lastPeer_;
};

}  // namespace borvek
