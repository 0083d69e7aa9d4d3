#pragma once
// A destructible box that may leave one random item behind when it is destroyed.
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/runtime/math.h"
#include "game/characters/damage_manager.h"
#include "game/items/item_data.h"

namespace borvek {

class TreasureBox : public DamageManager {
 public:
  float DropRate = 1;  // chance of a drop, 0 to 1
  std::vector<engine::TemplateRef<ItemData>> Item;
  engine::Vector3 Offset{0, 0.1f, 0};

  void OnThisThingDead() override;
  // Server: one of Item on the ground below the box, by the roll of DropRate.
  void Spawn();
  // Whether a roll of 0..99 drops: rolls below (1 - DropRate) * 99 do not.
  static bool Drops(int roll, float dropRate) { return !(static_cast<float>(roll) < (1 - dropRate) * 99); }
  engine::Vector3 DetectGround(engine::Vector3 position);
};

}  // namespace borvek
