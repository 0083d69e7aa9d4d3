#pragma once
// An anchor on a character model where shown equipment hangs. It only marks the place.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "game/items/equip_type.h"

namespace borvek {

class ItemSticker : public engine::Component {
 public:
  EquipType equipType = EquipType::None;
  bool Primary = false;
  int ItemIndex = -1;                  // catalogue index of what hangs here; -1 empty
  engine::Vector3 RotationOffset{0};   // degrees added to attached first-person views
};

}  // namespace borvek
