#pragma once
// Rows of the crafting screen: a closed recipe row, and the open row with the running craft's
// progress, the craft button and cancel.
#include "engine/gui/controls.h"
#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/items/item_records.h"

namespace borvek {

class GUICraftListLoader;
class ItemCrafterManager;
class ValueBar;

// Whether two recipe records describe the same recipe (the crafting manager keeps a copy).
bool SameRecipe(const ItemCrafter& a, const ItemCrafter& b);

class GUICraft : public engine::Component {
 public:
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::InterfaceImage> Icon;
  ItemCrafter Crafter;
  int Index = 0;
  engine::Ref<GUICraftListLoader> CrafterLoader;

  GUICraft();
  void Start() override;
  void Update() override;
  // The row's own button: opens it, or closes it when it is the open one.
  void Craft();

 protected:
  void ShowResult();
};

class GUICrafting : public GUICraft {
 public:
  engine::Ref<ValueBar> Process;
  engine::Ref<engine::Button> CraftButton;

  GUICrafting();
  void Start() override;
  void Update() override;
  void ConfirmCraft();
  void CancelCraft();

 private:
  bool Running(const ItemCrafterManager& manager) const;
};

}  // namespace borvek
