#pragma once
// Scene components for the on-screen touch controls: each registers its control with the
// runtime's input while it is enabled, so a scene lays out its own sticks and buttons.
#include <string>

#include "engine/input/rect.h"
#include "engine/input/touch_controls.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace engine {

class TouchButton : public Component {
 public:
  std::string buttonName;  // e.g. "Shoot", "Jump", "Fire3", "Zoom"
  Rect area;
  std::string label;

  void OnEnable() override;
  void OnDisable() override;
  // Presses and releases through code (a button of the interface bound to it).
  void Press();
  void Release();

 private:
  Transient<TouchControls::Id> id_;
};

class TouchStick : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  Rect area;
  bool pad = false;  // a look pad: movement instead of offset
  float radius = 60;
  float sensitivity = 0.1f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Transient<TouchControls::Id> id_;
};

// Registers the input component names ("TouchButton", "TouchStick").
void RegisterInputComponents();

}  // namespace engine
