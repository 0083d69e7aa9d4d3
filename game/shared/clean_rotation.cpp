/*
 * Divides a rotation by its length in place; finite components can still give an infinite length,
 * so both are checked.
 */
#include "game/shared/clean_rotation.h"

#include <cmath>

namespace borvek {

bool CleanRotation(engine::Quaternion& rotation) {
  if (!engine::math::IsFinite(rotation)) return false;
  const float length = glm::length(rotation);
  if (!(length > 1e-6f) || !std::isfinite(length)) return false;
  rotation = rotation / length;
  return true;
}

}  // namespace borvek
