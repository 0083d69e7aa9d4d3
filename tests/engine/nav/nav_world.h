#pragma once
// A small world for the navigation tests: a 20 × 20 m floor at y = 0, split by a wall along
// z = 0 from x = -10 to x = 6 (the way round is at x > 6), and a 4 × 4 m island at x = 30
// that no path reaches.
#include "engine/nav/nav_geometry.h"
#include "engine/runtime/math.h"

namespace engine::test {

inline constexpr float kWallEndX = 6;
inline const Vector3 kIslandCenter{30, 0, 0};

NavGeometry WallWorld();

// Whether a point lies inside the wall (grown by `margin`).
bool InsideWall(const Vector3& p, float margin = 0);

float PathLength(const std::vector<Vector3>& corners);

}  // namespace engine::test
