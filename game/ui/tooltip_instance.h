#pragma once
// The floating panels of the item lists (details, use, amount). Each panel is a scene object
// with one TooltipInstance subclass; the scene's TooltipsManager holds them all. Positions
// are in canvas space: pixels from the bottom left of the screen, y up.
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/event_handlers.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/routine.h"
#include "game/items/item_records.h"

namespace borvek {

class PanelsManager;

class TooltipInstance : public engine::Component {
 public:
  // How far below the pointer the details panel follows it, in pixels.
  static constexpr float kPointerGap = 18;

  engine::Ref<PanelsManager> panelsManager;
  std::shared_ptr<ItemCollector> Item;
  bool hover = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Follows the pointer while `hover` holds; started on the hovered slot's object.
  virtual engine::Routine OnHover(engine::PointerEventData& data, std::shared_ptr<ItemCollector> entry);
  virtual void ShowTooltip(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position);
  virtual void ShowTooltip(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position,
                           const std::string& type);
  void HideTooltip();

  bool shown() const;

 protected:
  // Shows the panel with its pivot at `position`.
  void MoveAndShow(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position);

 private:
  // The latest hover routine; an older one (the slot the pointer just left) ends quietly.
  int hoverSerial_ = 0;
};

class TooltipsManager : public engine::Component {
 public:
  std::vector<engine::Ref<TooltipInstance>> AllToolTips;

  void Start() override;
  // The first listed panel that carries T; null when there is no manager or none.
  template <class T>
  static T* FindPanel(engine::Runtime& runtime);

 private:
  static TooltipsManager* Of(engine::Runtime& runtime);
  void Fill();
};

// The canvas-space point `gap` pixels below a screen point (pixels from the top left).
engine::Vector3 BelowPointer(const engine::Component& on, engine::Vector2 screenPoint, float gap);
// The local player's own inventory; null without a playing character.
class CharacterInventory;
CharacterInventory* LocalPlayerInventory();

template <class T>
T* TooltipsManager::FindPanel(engine::Runtime& runtime) {
  TooltipsManager* manager = Of(runtime);
  if (!manager) return nullptr;
  if (manager->AllToolTips.empty()) manager->Fill();
  for (const auto& panel : manager->AllToolTips)
    if (panel)
      if (T* found = panel->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace borvek
