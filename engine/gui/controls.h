#pragma once
// Retained controls that answer the pointer: button, toggle, slider, input field, scroll area.
// Each works on the rectangle of its own object and draws through the graphics under it.
#include <string>

#include "engine/gui/event_handlers.h"
#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace engine {

class RectTransform;

// Base of controls that can be selected and switched off.
class Selectable : public Component, public SelectHandler, public DeselectHandler {
 public:
  bool interactable = true;
  bool selected() const { return selected_; }
  void OnSelect(PointerEventData&) override { selected_ = true; }
  void OnDeselect(PointerEventData&) override { selected_ = false; }
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

 private:
  bool selected_ = false;
};

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& data) override;
};

class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool isOn = false;
  Ref<Graphic> graphic;  // shown while on
  UiEvent<bool> onValueChanged;
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& data) override;
  void LateUpdate() override;
};

class Slider : public Selectable, public PointerDownHandler, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;  // stretched to the value
  UiEvent<float> onValueChanged;
  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 private:
  void FromPointer(Vector2 screenPoint);
  void Apply(float v, bool notify);
  float value_ = 0;
};

enum class InputContentType { Standard, Password };

// Takes typed text while selected (a click selects it, a click elsewhere ends the edit).
class InputField : public Selectable, public PointerClickHandler {
 public:
  std::string text;
  int characterLimit = 0;  // 0: no limit
  InputContentType contentType = InputContentType::Standard;
  Ref<Text> textComponent;  // shows the text (or the mask)
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  void SetText(const std::string& value);
  void OnPointerClick(PointerEventData& data) override;
  void OnDeselect(PointerEventData& data) override;
  bool isFocused() const { return selected(); }
  // Typed text and backspace, given by the event system to the selected field.
  void Type(const std::string& typed, int backspaces);
  void Submit();
  void LateUpdate() override;
};

// Moves its content with the wheel and by dragging, inside its own rectangle.
class ScrollRect : public Component, public ScrollHandler, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 20;
  void OnScroll(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData&) override {}

 private:
  void MoveBy(Vector2 canvasDelta);
};

}  // namespace engine
