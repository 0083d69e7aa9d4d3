#pragma once
// What the world needs of the head-up display, which lives in a folder above this one: the
// display fills these in when it is built, and the world skips a call that is still empty.
#include <functional>
#include <string>

#include "engine/runtime/math.h"

namespace engine {
class Runtime;
}

namespace borvek {

struct SleepScreen {
  std::function<void()> SleepHud;                                            // the sleep screen
  std::function<void(const std::string& text, engine::Vector3 at)> ShowInfo;  // a bubble at a point
};

SleepScreen& SleepScreenOf(engine::Runtime& runtime);

}  // namespace borvek
