#pragma once
// The equipment slots an item can hang on.
#include <cstdint>

namespace borvek {

enum class EquipType : std::int32_t {
  None = 0,
  Weapon = 1,
  Head = 2,
  Armor = 3,
  BackPack = 4,
  Foot = 5,
  FPSItemView = 6,
};

}  // namespace borvek
