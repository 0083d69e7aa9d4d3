#pragma once
// A station with an inventory of its own (a stove, a mixer): on the server it turns the
// ingredients lying in it into products on a fixed beat, at most one per recipe per check.
#include <vector>

#include "engine/net/net_component.h"
#include "engine/runtime/ref.h"
#include "game/items/item_records.h"

namespace borvek {

class CharacterInventory;

class ItemCooker : public engine::NetComponent {
 public:
  engine::Ref<CharacterInventory> inventory;  // the object's own, taken at start
  std::vector<ItemCrafter> ItemMixes;         // in priority order
  float UpdateInterval = 1;
  float timeTmp = 0;  // game time of the last check

  void Start() override;
  void Update() override;
};

}  // namespace borvek
