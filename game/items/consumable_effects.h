#pragma once
// The effect objects that using a consumable makes under the player's character: each acts
// once when it starts, on the device of the player who used it, and then goes.
#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "game/items/item_data.h"

namespace borvek {

// Food, drink and medicine: the server's copy of the holder's needs and health rise.
class ApplyFood : public engine::Component {
 public:
  int FoodPlus = 10;
  int DrinkPlus = 10;
  int HealthPlus = 10;
  void Start() override;
};

// A fuel can: the nearest vehicle closer than MinDistance that takes "ApplyFuel" gets the fuel.
// When none takes it the can is given back: nothing is spent on nothing.
class FuelApplying : public engine::Component {
 public:
  float FuelPlus = 100;
  float MinDistance = 2;
  engine::TemplateRef<ItemData> ItemUsed;  // template: the can that is given back
  void Start() override;

 private:
  bool HandOver();
  void GiveBack();
};

}  // namespace borvek
