#pragma once
// Looking up and down (and a mouse look's sideways) stays within a range of angles.

namespace borvek {

// `angle` (degrees, one turn either way folded back) clamped to min..max.
float ClampAngle(float angle, float min, float max);

}  // namespace borvek
