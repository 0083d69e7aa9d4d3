#pragma once
// The rolling ground the physics benchmarks walk on: a 129 × 129 height field with a collider,
// centred on the origin.
#include <cmath>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/runtime/runtime.h"
#include "engine/terrain/terrain.h"

namespace bench {

inline engine::Terrain& AddRollingTerrain(engine::Runtime& rt, float size) {
  constexpr int kResolution = 129;
  engine::GameObject& ground = rt.CreateObject("Terrain");
  ground.transform().SetPosition({-size / 2, 0, -size / 2});
  auto& terrain = ground.AddComponent<engine::Terrain>();
  terrain.terrainData->SetSize({size, 10, size});
  terrain.terrainData->SetHeightmapResolution(kResolution);
  std::vector<float> heights(kResolution * kResolution);
  for (int z = 0; z < kResolution; ++z)
    for (int x = 0; x < kResolution; ++x)
      heights[static_cast<size_t>(z * kResolution + x)] = 0.2f + 0.1f * std::sin(x * 0.15f) * std::cos(z * 0.11f);
  terrain.terrainData->SetHeights(heights);
  ground.AddComponent<engine::TerrainCollider>();
  return terrain;
}

}  // namespace bench
