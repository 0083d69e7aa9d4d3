#include "nav_world.h"

#include <cmath>

namespace engine::test {

NavGeometry WallWorld() {
  NavGeometry world;
  world.AddQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
  world.AddBox({-2, 1.5f, 0}, {16, 3, 1});  // x from -10 to 6
  world.AddQuad(kIslandCenter + Vector3(-2, 0, -2), kIslandCenter + Vector3(-2, 0, 2),
                kIslandCenter + Vector3(2, 0, 2), kIslandCenter + Vector3(2, 0, -2));
  return world;
}

bool InsideWall(const Vector3& p, float margin) {
  return p.x < kWallEndX + margin && std::abs(p.z) < 0.5f + margin && p.y < 3;
}

float PathLength(const std::vector<Vector3>& corners) {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
  return length;
}

}  // namespace engine::test
