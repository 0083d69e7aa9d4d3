#pragma once
// Private: a sphere swept against a terrain's height field, exactly on its triangles.
// Controllers use it for their feet instead of Bullet's capsule-versus-triangle sweeps, which
// fall back to slow penetration solving whenever the capsule rests on the ground.
#include "engine/runtime/math.h"

namespace engine {

struct ColliderSlot;

struct TerrainSweepHit {
  bool hit = false;
  float fraction = 1;
  Vector3 point{0}, normal{0};
};

// The height field of a terrain collider slot in world space (false when it has none).
TerrainSweepHit SweepSphereOverTerrain(const ColliderSlot& terrain, const Vector3& from, const Vector3& to,
                                       float radius);

// The first crossing of a segment with a terrain's height field (its triangles, from above).
TerrainSweepHit RayOverTerrain(const ColliderSlot& terrain, const Vector3& from, const Vector3& to);

}  // namespace engine
