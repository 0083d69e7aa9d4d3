#pragma once
// Small helpers around shooting: a box that a few hits switch off (a laser target), a touch
// control that frees the quick-bar, and an object that keeps looking at its target.
#include "engine/gui/event_handlers.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class ShortManager;

class ShootableBox : public engine::Component {
 public:
  int currentHealth = 3;
  // At no health left the box is switched off.
  void Damage(int damageAmount);
};

class ShootFalse : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  engine::Ref<ShortManager> sm;
  // Pressed: no quick-bar slot counts as used.
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override { (void)data; }
};

class Pick : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  void Update() override;
};

}  // namespace borvek
