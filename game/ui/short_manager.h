#pragma once
// The quick bar: five slots that each show the local player's entry carrying their number,
// take an entry dropped on them (a list slot binds, a bar slot swaps numbers) and equip it
// when their key is pressed. ShortManager frees them all after a revival.
#include <vector>

#include "engine/gui/event_handlers.h"
#include "engine/input/key.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/shared/quick_bar.h"

namespace borvek {

class GUIItemCollector;
class UpGun;

class DropShortcut : public engine::Component, public engine::DropHandler {
 public:
  int ShortcutIndex = 0;
  engine::Key Key = engine::Key::None;
  std::vector<engine::Ref<engine::GameObject>> raw;
  engine::Ref<engine::GameObject> activeraw;
  engine::Ref<UpGun> upgun;
  bool IsUsed = false;
  std::vector<engine::Ref<DropShortcut>> Short;
  bool first = false;
  engine::Ref<engine::GameObject> inventory, inventoryTrade, CraftTrade, FoodTrade, GenTrade;

  DropShortcut();
  GUIItemCollector* slot() const { return guiItem.get(); }
  void UseItem();
  void OnDrop(engine::PointerEventData& data) override;

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  bool ScreenShown() const;
  // Equips the slot's entry and marks this slot as the one in hand.
  void Use();
  engine::Ref<GUIItemCollector> guiItem;
};

class DropSwapShortcut : public engine::Component, public engine::DropHandler {
 public:
  void Start() override;
  void OnDrop(engine::PointerEventData& data) override;

 private:
  engine::Ref<GUIItemCollector> guiItem;
};

class ShortManager : public engine::Component, public QuickBar {
 public:
  std::vector<engine::Ref<DropShortcut>> Short;

  // Frees every slot (after a revival the old shortcuts point at lost items).
  void ReserShort() override {
    for (auto& slot : Short)
      if (slot) slot->IsUsed = false;
  }
  // The registry's entry: the world's own quick bar.
  void Awake() override;
};

// A touch control that frees the quick bar while it is pressed.
class ShootFalse : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  engine::Ref<ShortManager> sm;
  // Pressed: no quick-bar slot counts as used.
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override { (void)data; }
};

}  // namespace borvek
