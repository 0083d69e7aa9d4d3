#pragma once
// Two small item helpers: ItemUp drifts an object along its own axes, ItemPickup only marks one.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace borvek {

class CharacterInventory;

class ItemUp : public engine::Component {
 public:
  engine::Vector3 startpos{0};  // a velocity, in the object's own axes, per second
  void Update() override;
};

class ItemPickup : public engine::Component {
 public:
  void Pickup(CharacterInventory*) {}
};

}  // namespace borvek
