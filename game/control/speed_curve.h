#pragma once
// A curve of keys (time, value) read with straight lines between keys and held flat beyond
// the first and the last. Scenes give it as a list of [time, value] pairs.
#include <vector>

#include "engine/runtime/math.h"

namespace borvek {

struct SpeedCurve {
  std::vector<engine::Vector2> keys;  // sorted by time (x)

  // 1 everywhere when there are no keys: a missing curve changes no speed.
  float Evaluate(float time) const;
};

}  // namespace borvek
