/*
 * Connects the scene components to TouchControls and describes their fields to the data layer.
 * Enabling a component copies its fields into a new control and keeps the id; disabling removes
 * that control. Field edits made in between do not reach the control through this code until the
 * next enable.
 */
#include "engine/input/touch_components.h"

#include "engine/data/fields.h"
#include "engine/input/input_system.h"
#include "engine/runtime/runtime.h"

namespace engine {

void TouchButton::OnEnable() {
  *id_ = InputSystem::Install(runtime()).touch().AddButton({buttonName, area, label});
}

void TouchButton::OnDisable() {
  // The input system may already be absent, hence the null check. Resetting the id to 0 afterwards
  // makes a later Press or Release do nothing, because TouchControls hands out ids from 1.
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
  TouchStickSpec layout{horizontalAxis, verticalAxis, area, pad ? TouchStickKind::Pad : TouchStickKind::Stick,
                      radius, sensitivity};
  *id_ = InputSystem::Install(runtime()).touch().AddStick(layout);
}

void TouchStick::OnDisable() {
  if (InputSystem* input = runtime().GetSystem<InputSystem>()) input->touch().RemoveStick(*id_);
  *id_ = 0;
}

void RegisterInputComponents() {
  // Shared by both registrations, so an area has the same four field names in each component.
  auto area = [](data::Fields<Rect>& r) {
    r.Add("x", &Rect::x);
    r.Add("y", &Rect::y);
    r.Add("width", &Rect::width);
    r.Add("height", &Rect::height);
  };
  data::Register<TouchButton>("TouchButton", [&](data::Fields<TouchButton>& f) {
    // The data name is "name" although the member is buttonName; data must use the former.
    f.Add("name", &TouchButton::buttonName);
    f.Record("area", &TouchButton::area, area);
    f.Add("label", &TouchButton::label);
  });
  data::Register<TouchStick>("TouchStick", [&](data::Fields<TouchStick>& f) {
    f.Add("horizontalAxis", &TouchStick::horizontalAxis);
    f.Add("verticalAxis", &TouchStick::verticalAxis);
    f.Record("area", &TouchStick::area, area);
    f.Add("pad", &TouchStick::pad);
    f.Add("radius", &TouchStick::radius);
    f.Add("sensitivity", &TouchStick::sensitivity);
  });
}

}  // namespace engine
