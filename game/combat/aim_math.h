#pragma once
// Angles and turns shared by the lasers and turrets. A direction of no length (a target along
// a hub's up, a beam of length 0) gives no rotation: the caller keeps the one it has.
#include <optional>

#include "engine/runtime/math.h"

namespace borvek {

// v minus its part along the unit normal n.
engine::Vector3 ProjectVectorOnPlane(engine::Vector3 n, engine::Vector3 v);
// The unsigned angle from r to o in degrees, signed by which side of r (about n) o lies on;
// sign 1 for 0. Zero when either has no length.
float SignedVectorAngle(engine::Vector3 r, engine::Vector3 o, engine::Vector3 n);
// A rotation looking along `forward`, or none when it has no usable length.
std::optional<engine::Quaternion> LookAlong(engine::Vector3 forward, engine::Vector3 up = engine::math::kUp);

// The shortest turn taking unit direction `from` to `to`; none when `to` has no length.
engine::Quaternion FromToRotation(engine::Vector3 from, engine::Vector3 to);

}  // namespace borvek
