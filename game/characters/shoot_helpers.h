#pragma once
// Small helpers around shooting: a box that a few hits switch off (a laser target) and an
// object that keeps looking at its target.
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class ShootableBox : public engine::Component {
 public:
  int currentHealth = 3;
  // At no health left the box is switched off.
  void Damage(int damageAmount);
};

class Pick : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  void Update() override;
};

}  // namespace borvek
