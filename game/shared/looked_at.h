#pragma once
// What the player looks at, named by the thing itself when the camera's ray finds it, for the
// interface to show under the crosshair.
#include <string>

#include "engine/runtime/math.h"

namespace engine {
class Runtime;
}

namespace borvek {

// The display that shows it where the scene has one (the head-up display); without one the
// text is kept for a plain label.
class LookedAtDisplay {
 public:
  // `at` is where in the world the thing stands (the origin for no place).
  virtual void ShowLookedAt(const std::string& info, const engine::Vector3& at) = 0;

 protected:
  ~LookedAtDisplay() = default;
};

// To the scene's display, else kept for this frame and the next.
void ShowLookedAtInfo(engine::Runtime& runtime, const std::string& info);
// What was named this frame or the last one; empty when nothing was.
std::string LookedAtInfo(engine::Runtime& runtime);

}  // namespace borvek
