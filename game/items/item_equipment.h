#pragma once
// What the third-person model shows of an equipped item: the inventory hangs a copy on the
// anchor of the item's slot. Weapons and toggled items answer Action with their effects.
#include "engine/runtime/component.h"
#include "game/items/equip_type.h"

namespace borvek {

class ItemEquipment : public engine::Component {
 public:
  EquipType itemType = EquipType::None;  // which anchor it belongs on
  virtual void Action() {}
};

}  // namespace borvek
