#pragma once
// The sky package's stand-in: it holds the hour of its own clock (0 to 24), which a bed sets
// to the morning. The drawn sky colour comes from the render settings' sky material.
#include "engine/runtime/component.h"

namespace engine {

class SkyDome : public Component {
 public:
  float Hour = 12;
  // Wraps into 0 … 24; a value that is not a number is ignored.
  void SetHour(float hour);
};

}  // namespace engine
