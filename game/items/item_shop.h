#pragma once
// A plain list of items with a "Buy" button each, putting one of the item into the local
// player's inventory. Nothing is paid.
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "game/items/item_data.h"

namespace borvek {

class ItemShop : public engine::Component {
 public:
  std::vector<engine::TemplateRef<ItemData>> Items;

  void Buy(const ItemData* item);
  void OnGUI() override;
};

}  // namespace borvek
