/*
 * Finds the two keys around a time and interpolates between them; NaN and either infinity read the
 * first key's value.
 */
#include "game/control/speed_curve.h"

#include <cmath>

namespace borvek {

float SpeedCurve::Evaluate(float time) const {
  if (keys.empty()) return 1;
  if (!std::isfinite(time) || time <= keys.front().x) return keys.front().y;
  if (time >= keys.back().x) return keys.back().y;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const engine::Vector2& a = keys[i - 1];
    const engine::Vector2& b = keys[i];
    if (time > b.x) continue;
    const float span = b.x - a.x;
    // Keys (0, 1) and (2, 3) at time 0.5 give 1 + 2 * 0.5 / 2 = 1.5.
    return span > 0 ? a.y + (b.y - a.y) * (time - a.x) / span : b.y;
  }
  return keys.back().y;
}

}  // namespace borvek
