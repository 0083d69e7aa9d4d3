#pragma once
// Bullet's own queries on a world's objects with no filtering, no slot lookups and no sliding:
// what a query costs at the least. Benchmarks compare the engine's queries against these.
#include "engine/runtime/math.h"

namespace engine {

class PhysicsWorld;

// One closest-hit convex sweep of an upright capsule between two centres. True on a hit.
bool BareCapsuleSweep(PhysicsWorld& world, const Vector3& from, const Vector3& to, float radius, float height);
// One closest-hit ray. True on a hit.
bool BareRay(PhysicsWorld& world, const Vector3& from, const Vector3& to);

}  // namespace engine
