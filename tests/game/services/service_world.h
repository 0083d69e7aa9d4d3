#pragma once
// A runtime with the game's components and a memory settings store, for components made by
// code; and a click on a control of the real menu scene.
#include <optional>
#include <string>

#include "engine/gui/gui_system.h"
#include "engine/gui/rect_transform.h"
#include "engine/input/input_system.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/register_game.h"

namespace test {

class ServiceWorld {
 public:
  ServiceWorld() {
    engine::Runtime::Scope scope(rt);
    rt.application().SetUseMemoryStore(true);
    rt.application().SetHeadless(true);
    rt.log().SetCapture(true);
    rt.log().SetEcho(false);
    borvek::RegisterGameComponents();
    rt.CreateScene("services");
  }
  template <class Fn>
  auto With(Fn fn) {
    engine::Runtime::Scope scope(rt);
    return fn();
  }
  engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
    return *With([&] { return &rt.CreateObject(name, parent ? &parent->transform() : nullptr); });
  }
  engine::SettingsStore& store() { return engine::Settings(rt); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) rt.Step(1.0f / 60);
  }

  engine::Runtime rt;
};

// Clicks the middle of the control at `path` and steps a few frames; false when it is not shown.
inline bool ClickControl(engine::Runtime& rt, const std::string& path) {
  engine::GuiSystem::Install(rt);
  std::optional<engine::Rect> at = engine::ScreenRectOfControl(rt, path);
  if (!at) return false;
  engine::InputSystem::Install(rt).Click({at->x + at->width / 2, at->y + at->height / 2});
  for (int i = 0; i < 3; ++i) rt.Step(1.0f / 60);
  return true;
}

}  // namespace test
