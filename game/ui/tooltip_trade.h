#pragma once
// The amount dialog of a drop onto a box or trade list's background: it shows the dropped
// stack's count, waits for "Ok" (or, with the component enabled, for the end of the frame) and
// moves the amount then in the field; "Cancel" moves nothing. It starts hidden in its world.
#include <memory>
#include <string_view>

#include "engine/gui/controls.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/routine.h"
#include "game/items/item_records.h"

namespace borvek {

class DropStockArea;

// A typed amount: a decimal integer, blanks around it and a sign allowed; 0 when it does not
// read or does not fit an int.
int ParseAmount(std::string_view text);

class TooltipTrade : public engine::Component {
 public:
  engine::Ref<engine::InputField> Number;
  bool trading = false;
  int number = 0;
  std::shared_ptr<ItemCollector> Item;

  // The current world's dialog; null when it has none.
  static TooltipTrade* Instance();

  void StartTrade(std::shared_ptr<ItemCollector> entry, DropStockArea* area);
  void UpdateNumber();
  void Ok() { trading = false; }
  void Cancel();
  void HideTooltip();

  TooltipTrade();
  void Awake() override;
  // The dialog's per-frame step: with the component on, a trade goes on without "Ok".
  void Update() override { trading = false; }

 private:
  engine::Routine WaitForAmount();
  engine::Ref<DropStockArea> area_;
  engine::RoutineId waiting_ = 0;
};

}  // namespace borvek
