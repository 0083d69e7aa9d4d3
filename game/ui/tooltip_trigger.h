#pragma once
// On each list slot: resting the pointer shows the item's details, a click opens the use panel.
#include <memory>
#include <string>

#include "engine/gui/event_handlers.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "game/items/item_records.h"

namespace borvek {

class TooltipTrigger : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler,
                       public engine::PointerClickHandler,
                       public engine::SelectHandler,
                       public engine::DeselectHandler {
 public:
  std::shared_ptr<ItemCollector> Item;
  std::string Type = "inventory";  // the page the use panel opens in its panel set
  engine::Vector3 pointerPosition{0};

  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;
  void OnSelect(engine::PointerEventData&) override {}
  void OnDeselect(engine::PointerEventData&) override {}
  // A slot rebuilt away under the pointer takes its details with it.
  void OnDestroy() override;
  void OnDisable() override { OnDestroy(); }

 private:
  void TakeSlotEntry();
  bool hovering_ = false;
};

}  // namespace borvek
