#pragma once
// Binds a control of a scene to an operation of a component, by the operation's message name:
// a button's click, or an input field's change (the field goes along), sends `Call` to
// `Target` (or, when no target is set, to the control's object and then up its parents).
#include <string>

#include "engine/gui/controls.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class ButtonCall : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;
  std::string Call;
  std::string Argument;  // sent as text when not empty
  engine::Ref<engine::InputField> Field;  // sent instead, when set (a form's button)

  void Start() override;
  void Send();

 private:
  bool bound_ = false;
};

// An input field's change handler: sends `Call` with the field to `Target` (or upwards).
class FieldCall : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;
  std::string Call;
  bool OnEndEdit = false;  // instead of on every change

  void Start() override;

 private:
  bool bound_ = false;
};

}  // namespace borvek
