#pragma once
// Small views of one item kind (icon and name) and of one recipe ingredient, which also shows
// its bars while the local player holds enough.
#include <vector>

#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterInventory;
class ItemData;

class GUIItemData : public engine::Component {
 public:
  engine::Ref<engine::InterfaceImage> Icon;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Num;  // written by the screen that owns the view
  engine::Ref<ItemData> Item;

  void Start() override;
  void Update() override;

 protected:
  void ShowItem();
};

class GUIItemDataNeed : public GUIItemData {
 public:
  engine::Color Ready{0, 1, 0, 1};
  engine::Color NotReady{1, 0, 0, 1};
  engine::Ref<CharacterInventory> Inventory;
  engine::Ref<engine::GameObject> Player1;
  int Need = 0;
  std::vector<engine::Ref<engine::GameObject>> BarActive;

  void Update() override;
};

}  // namespace borvek
