/*
 * Connects interface events to SendMessage calls. Start registers one listener on the control
 * beside the component; when the event fires, the message goes to Target alone if one is set, or
 * else climbs from the component's own object until something answers. A message without a
 * receiver is logged as an error.
 */
#include "game/ui/button_call.h"

#include "engine/gui/controls.h"
#include "engine/runtime/log.h"
#include "engine/runtime/transform.h"

namespace borvek {

namespace {

template <class SendTo>
int SendUpwards(engine::GameObject& from, SendTo send) {
  int answered = 0;
  // The nearest object that answers ends the climb, so its parents do not get the message.
  for (engine::Transform* t = &from.transform(); t && answered == 0; t = t->parent()) answered += send(t->gameObject());
  return answered;
}

}  // namespace

void ButtonCall::Start() {
  if (bound_) return;
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::LogError("ButtonCall on '" + gameObject().name() + "' has no button");
    return;
  }
  // Set only once a button was found, so a Start that failed can be repeated.
  bound_ = true;
  button->onClick.AddListener([this] { Send(); });
}

void ButtonCall::Send() {
  if (Call.empty()) return;
  auto send = [this](engine::GameObject& to) {
    // A set Field wins over Argument.
    if (Field) return to.SendMessage(Call, *Field);
    return Argument.empty() ? to.SendMessage(Call) : to.SendMessage(Call, Argument);
  };
  int answered = Target ? send(*Target) : SendUpwards(gameObject(), send);
  if (answered == 0) engine::LogError("The button '" + gameObject().name() + "' found no receiver of " + Call);
}

void FieldCall::Start() {
  if (bound_) return;
  auto* field = GetComponent<engine::InputField>();
  if (!field) {
    engine::LogError("FieldCall on '" + gameObject().name() + "' has no input field");
    return;
  }
  bound_ = true;
  // The event's text goes unused, since the receiver gets the field itself.
  auto call = [this, field](const std::string&) {
    if (Call.empty()) return;
    auto send = [&](engine::GameObject& to) { return to.SendMessage(Call, *field); };
    int answered = Target ? send(*Target) : SendUpwards(gameObject(), send);
    if (answered == 0) engine::LogError("The field '" + gameObject().name() + "' found no receiver of " + Call);
  };
  if (OnEndEdit) field->onEndEdit.AddListener(call);
  else field->onValueChanged.AddListener(call);
}

}  // namespace borvek
