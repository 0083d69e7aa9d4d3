#pragma once
// One slot of an item list: the entry it shows, the inventory of its list and the list's kind.
#include <memory>
#include <string>

#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/items/item_records.h"

namespace borvek {

class CharacterInventory;

class GUIItemCollector : public engine::Component {
 public:
  std::shared_ptr<ItemCollector> Item;
  engine::Ref<engine::InterfaceImage> Icon;
  engine::Ref<engine::Text> Num;
  bool UpdateEnabled = false;
  engine::Ref<CharacterInventory> currentInventory;
  std::string Type;

  void SetItemCollector(const std::shared_ptr<ItemCollector>& item) { Item = item; }
};

}  // namespace borvek
