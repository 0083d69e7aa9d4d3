/*
 * Connects a slot's pointer events to the shared details and use panels. Entering starts the
 * follow routine, leaving lowers its hover flag, and a click opens the use panel in place of the
 * details.
 */
#include "game/ui/tooltip_trigger.h"

#include "engine/runtime/runtime.h"
#include "game/ui/gui_item_collector.h"
#include "game/ui/tooltip_panels.h"

namespace borvek {

void TooltipTrigger::TakeSlotEntry() {
  if (auto* slot = GetComponent<GUIItemCollector>()) Item = slot->Item;
}

void TooltipTrigger::OnPointerEnter(engine::PointerEventData& data) {
  TakeSlotEntry();
  TooltipDetails* details = TooltipDetails::Instance();
  if (!details) return;
  // Must be set before the routine runs, because OnHover ends when it finds hover false.
  details->hover = true;
  hovering_ = true;
  StartRoutine(details->OnHover(data, Item));
}

void TooltipTrigger::OnPointerExit(engine::PointerEventData&) {
  hovering_ = false;
  // The panel is not hidden here; OnHover does that at the end of the frame, unless another slot
  // has been entered by then.
  if (TooltipDetails* details = TooltipDetails::Instance()) details->hover = false;
}

void TooltipTrigger::OnPointerClick(engine::PointerEventData& data) {
  pointerPosition = BelowPointer(*this, data.position, 0);
  TakeSlotEntry();
  if (Item) {
    if (TooltipUsing* use = TooltipUsing::Instance())
      use->ShowTooltip(Item, pointerPosition, Type);
    else
      runtime().log().Info("No use panel for " + gameObject().name());
  }
  if (TooltipDetails* details = TooltipDetails::Instance()) details->HideTooltip();
}

void TooltipTrigger::OnDestroy() {
  // The follow routine ends with this object: without this the details would stay up.
  if (!hovering_) return;
  hovering_ = false;
  if (TooltipDetails* details = TooltipDetails::Instance()) {
    details->hover = false;
    details->HideTooltip();
  }
}

}  // namespace borvek
