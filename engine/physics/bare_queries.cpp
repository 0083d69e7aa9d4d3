/*
 * Runs single Bullet sweep and ray tests directly on the world and reports only whether something
 * was hit.
 */
#include "engine/physics/bare_queries.h"

#include <algorithm>

#include "engine/physics/bullet_world.h"

namespace engine {

bool BareCapsuleSweep(PhysicsWorld& world, const Vector3& from, const Vector3& to, float radius, float height) {
  // Bullet wants the height without the caps: height 2 and radius 0.5 give 1, while height 0.8
  // gives 0, a sphere.
  btCapsuleShape capsule(radius, std::max(height - 2 * radius, 0.0f));
  btCollisionWorld::ClosestConvexResultCallback result(ToBt(from), ToBt(to));
  world.impl().world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                                     btTransform(btQuaternion::getIdentity(), ToBt(to)), result);
  return result.hasHit();
}

bool BareRay(PhysicsWorld& world, const Vector3& from, const Vector3& to) {
  btCollisionWorld::ClosestRayResultCallback result(ToBt(from), ToBt(to));
  world.impl().world.rayTest(ToBt(from), ToBt(to), result);
  return result.hasHit();
}

}  // namespace engine
