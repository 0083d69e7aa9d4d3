/*
 * Turns pointer and key calls into changes of control state and reports those changes through
 * UiEvent callbacks. Pointer handlers pass their result to the setters that other code calls too,
 * so range checks and change detection sit in one place. Toggle and InputField leave their visuals
 * to LateUpdate, while Slider and ScrollRect move their rectangles at once.
 */
#include "engine/gui/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/rect_transform.h"
#include "engine/gui/text_editing.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/utf8.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool on) {
  // Stops repeat notifications. As isOn is stored before Invoke, a listener that sets the same
  // value again ends here instead of recursing.
  if (on == isOn) return;
  isOn = on;
  onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) { isOn = on; }

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::LateUpdate() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  // Also holds for a reversed range: min 10, max 0 and value 4 give -6 / -10 = 0.6. An empty range
  // gives 0 instead of dividing by zero.
  return range != 0 ? std::clamp((value_ - minValue) / range, 0.f, 1.f) : 0.f;
}

void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

void Slider::Apply(float v, bool notify) {
  float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  v = std::clamp(v, low, high);
  if (wholeNumbers) v = std::round(v);
  bool moved = v != value_;
  // Stored before the fill update because normalizedValue() reads value_. The fill is set even
  // when the value did not move, which picks up a changed minValue or maxValue.
  value_ = v;
  if (RectTransform* fill = fillRect.get()) fill->anchorMax.x = normalizedValue();
  if (moved && notify) onValueChanged.Invoke(value_);
}

void Slider::FromPointer(Vector2 screenPoint) {
  if (!IsInteractable()) return;
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  Rect r = rect->ScreenRect();
  if (r.width <= 0) return;
  float t = std::clamp((screenPoint.x - r.x) / r.width, 0.f, 1.f);
  // With r.x 100, r.width 200 and a range of 10 to 20, a pointer at x 150 gives t 0.25 and the
  // value 12.5.
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(PointerEventData& data) { FromPointer(data.position); }
void Slider::OnDrag(PointerEventData& data) { FromPointer(data.position); }

void InputField::SetText(const std::string& value) {
  if (value == text) return;
  text = value;
  onValueChanged.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData&) {}

void InputField::OnDeselect(PointerEventData& data) {
  // Read before the base call clears the flag; afterwards it would be false and onEndEdit would
  // not fire.
  bool was = selected();
  Selectable::OnDeselect(data);
  if (was) onEndEdit.Invoke(text);
}

void InputField::Type(const std::string& typed, int backspaces) {
  if (!IsInteractable()) return;
  std::string edited = text;
  EditLine(edited, backspaces, typed, characterLimit > 0 ? characterLimit : -1);
  SetText(edited);
}

void InputField::Submit() { onEndEdit.Invoke(text); }

void InputField::LateUpdate() {
  Text* shown = textComponent.get();
  if (!shown) return;
  if (contentType == InputContentType::Password) {
    shown->text.assign(utf8::Count(text), '*');
  } else {
    shown->text = text;
  }
}

void ScrollRect::MoveBy(Vector2 canvasDelta) {
  RectTransform* moved = content.get();
  auto* view = GetComponent<RectTransform>();
  if (!moved || !view) return;
  Vector2 position = moved->anchoredPosition();
  if (horizontal) position.x += canvasDelta.x;
  if (vertical) position.y += canvasDelta.y;
  // Content hangs from the top of the view: it may rise until its bottom shows.
  Vector2 overflow = glm::max(moved->size() - view->size(), Vector2(0));
  // Content 500 high in a view of 300 overflows by 200, so y stays within 0 to 200. Content
  // smaller than the view has overflow 0 and is held at 0.
  if (vertical) position.y = std::clamp(position.y, 0.f, overflow.y);
  if (horizontal) position.x = std::clamp(position.x, -overflow.x, 0.f);
  moved->SetAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& data) { MoveBy(Vector2(0, -data.delta.y * scrollSensitivity)); }

void ScrollRect::OnDrag(PointerEventData& data) { MoveBy(Vector2(data.delta.x, -data.delta.y)); }

}  // namespace engine
