/*
 * Builds and compares rotations and moves values by limited steps, on top of glm. Angles go in and
 * out in degrees and become radians only around the trigonometric calls. Several functions lean on
 * Normalized, Clamp01 and Repeat, so a change to how those treat tiny, NaN or negative input
 * reaches their callers.
 */
#include "engine/runtime/math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

Quaternion Euler(float x, float y, float z) {
  // EulerAngles undoes exactly this product, so the order must change in both or neither.
  return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

static float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which is outside the range.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vector3 EulerAngles(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; read x from the forward column's y.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // y and z come from entries scaled by cos x, which vanish near 90 degrees; the cut-off 0.9999 is
  // reached at about 89.2 degrees.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: put the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
  Vector3 forward = Normalized(forwardIn);
  if (glm::dot(forward, forward) < 1e-12f) return kIdentity;
  Vector3 right = glm::cross(upIn, forward);
  if (glm::dot(right, right) < 1e-12f) {
    // Up parallel to forward: any right will do.
    right = glm::cross(std::abs(forward.y) < 0.99f ? kUp : kForward, forward);
  }
  right = glm::normalize(right);
  Vector3 up = glm::cross(forward, right);
  glm::mat3 m(right, up, forward);
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence abs; min keeps acos in its domain. A dot of 0.7071 gives
  // 90 degrees.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 1e-4f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3. A negative maxDegrees is clamped to 0 in
  // Slerp and does not turn.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// NaN compares false with both bounds, so clamp alone would return it.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float len = Magnitude(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

// floor rounds down, so negative t wraps upwards: Repeat(-30, 360) = -30 + 360 = 330. length must
// not be zero.
float Repeat(float t, float length) { return t - std::floor(t / length) * length; }

float DeltaAngle(float current, float target) {
  // From 350 to 10: Repeat(-340, 360) = 20. From 10 to 350: 340, then -20. A half turn stays +180.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }

Vector3 Normalized(const Vector3& v) {
  float len = Magnitude(v);
  return len > 1e-6f ? v / len : Vector3(0);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  float n2 = glm::dot(normal, normal);
  if (n2 < 1e-12f) return v;
  // Dividing by the squared length lets normal have a length other than 1.
  return v - normal * (glm::dot(v, normal) / n2);
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine::math
