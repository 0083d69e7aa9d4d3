#pragma once
// A headless runtime with interface templates made in code, for the item and score screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/runtime/runtime.h"
#include "game/register_game.h"

namespace test {

class ScreenWorld : public ::testing::Test {
 protected:
  ScreenWorld() : scope_(rt) {
    rt.application().SetHeadless(true);
    rt.log().SetCapture(true);
    rt.log().SetEcho(false);
    borvek::RegisterGameComponents();
    rt.CreateScene("screens");
  }

  static engine::RectTransform& Rect(engine::GameObject& o, engine::Vector2 size, engine::Vector2 anchor = {0, 1},
                                     engine::Vector2 pivot = {0, 1}) {
    auto& r = o.AddComponent<engine::RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.sizeDelta = size;
    return r;
  }
  // A child holding a text, for a template's name or count.
  static engine::Text& TextChild(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = parent.runtime().CreateObjectIn(*parent.scene(), name, &parent.transform());
    Rect(child, {100, 20});
    return child.AddComponent<engine::Text>();
  }
  // A full-screen canvas with a container of `size` at its top left.
  engine::RectTransform& Container(const std::string& name, engine::Vector2 size) {
    engine::GameObject& canvas = rt.CreateObject(name + " Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& full = canvas.AddComponent<engine::RectTransform>();
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    engine::GameObject& box = rt.CreateObject(name, &canvas.transform());
    return Rect(box, size);
  }
  void Step(float seconds, float dt = 1.0f / 60) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) rt.Step(dt);
  }

  engine::Runtime rt;

 private:
  engine::Runtime::Scope scope_;
};

}  // namespace test
