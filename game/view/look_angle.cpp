/*
 * Folds back at most one turn before clamping: within -60..60, 370 becomes 10.
 */
#include "game/view/look_angle.h"

#include <algorithm>

namespace borvek {

float ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

}  // namespace borvek
