#include "engine/input/touch_components.h"

#include "engine/input/input_system.h"
#include "engine/runtime/runtime.h"

namespace engine {

void TouchButton::OnEnable() {
  *id_ = InputSystem::Install(runtime()).touch().AddButton({buttonName, area, label});
}

void TouchButton::OnDisable() {
  if (InputSystem* input = runtime().GetSystem<InputSystem>()) input->touch().RemoveButton(*id_);
  *id_ = 0;
}

void TouchButton::Press() {
  if (InputSystem* input = runtime().GetSystem<InputSystem>()) input->touch().SetButtonPressed(*id_, true);
}

void TouchButton::Release() {
  if (InputSystem* input = runtime().GetSystem<InputSystem>()) input->touch().SetButtonPressed(*id_, false);
}

void TouchStick::OnEnable() {
  TouchStickSpec spec{horizontalAxis, verticalAxis, area, pad ? TouchStickKind::Pad : TouchStickKind::Stick,
                      radius, sensitivity};
  *id_ = InputSystem::Install(runtime()).touch().AddStick(spec);
}

void TouchStick::OnDisable() {
  if (InputSystem* input = runtime().GetSystem<InputSystem>()) input->touch().RemoveStick(*id_);
  *id_ = 0;
}

void RegisterInputComponents() {
  ComponentTypes::Register<TouchButton>("TouchButton");
  ComponentTypes::Register<TouchStick>("TouchStick");
}

}  // namespace engine
