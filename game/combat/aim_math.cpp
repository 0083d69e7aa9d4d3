/*
 * Measures and builds rotations from plain directions, with an answer ready wherever the maths has
 * none. Directions too short or not finite are caught before a division, and cosines are kept
 * where acos and the quaternion form stay defined.
 */
#include "game/combat/aim_math.h"

#include <algorithm>
#include <cmath>

namespace borvek {

engine::Vector3 ProjectVectorOnPlane(engine::Vector3 n, engine::Vector3 v) { return v - glm::dot(v, n) * n; }

float SignedVectorAngle(engine::Vector3 r, engine::Vector3 o, engine::Vector3 n) {
  const float lengths = engine::math::Magnitude(r) * engine::math::Magnitude(o);
  // Written as a negated comparison so that NaN lengths return 0 too.
  if (!(lengths > 1e-12f) || !std::isfinite(lengths)) return 0;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  const float cosine = std::clamp(glm::dot(r, o) / lengths, -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(cosine));
  // With n up, r forward and o right, cross(n, r) is right, so the result is +90; o left gives
  // -90.
  return glm::dot(glm::cross(n, r), o) < 0 ? -angle : angle;
}

std::optional<engine::Quaternion> LookAlong(engine::Vector3 forward, engine::Vector3 up) {
  const float length = engine::math::Magnitude(forward);
  if (!(length > 1e-6f) || !std::isfinite(length)) return std::nullopt;
  const engine::Quaternion turn = engine::math::LookRotation(forward / length, up);
  if (!engine::math::IsFinite(turn)) return std::nullopt;
  return turn;
}

engine::Quaternion FromToRotation(engine::Vector3 from, engine::Vector3 to) {
  const engine::Vector3 a = engine::math::Normalized(from);
  const engine::Vector3 b = engine::math::Normalized(to);
  if (!engine::math::IsFinite(a) || !engine::math::IsFinite(b) || glm::dot(a, a) < 1e-12f || glm::dot(b, b) < 1e-12f)
    return engine::math::kIdentity;
  const float cosine = glm::dot(a, b);
  if (cosine < -0.9999f) {
    // Opposite: half a turn about any axis across `from`.
    engine::Vector3 axis = glm::cross(engine::math::kRight, a);
    // The first cross product vanishes when `from` itself runs along the right axis.
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(engine::math::kForward, a);
    return engine::math::AngleAxis(180, engine::math::Normalized(axis));
  }
  const engine::Vector3 axis = glm::cross(a, b);
  // (1 + cos, cross) has the direction of the half-angle quaternion, so normalizing is enough: at
  // 90 degrees, w = 1 / sqrt(2).
  return glm::normalize(engine::Quaternion(1 + cosine, axis.x, axis.y, axis.z));
}

}  // namespace borvek
