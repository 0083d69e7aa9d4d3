#pragma once
// The least a controller's sweep or a ray costs on a world: Bullet's query on the same objects
// plus the engine's own height-field walk, skipping only the sweeping object and the height
// fields (which the engine walks itself), with no layer rules, slot lookups or sliding.
// Reaches into the physics library's private headers on purpose: it is the floor the engine's
// queries are measured against.
#include <algorithm>
#include <vector>

#include "engine/physics/bullet_world.h"
#include "engine/physics/terrain_sweep.h"

namespace bench {

inline bool IsHeightField(const engine::PhysicsWorld::Impl& world, const btCollisionObject* object) {
  for (const engine::ColliderSlot* terrain : world.terrains)
    if (object == terrain->object.get()) return true;
  return false;
}

struct BareSweepResult : btCollisionWorld::ClosestConvexResultCallback {
  const engine::PhysicsWorld::Impl& world;
  const btCollisionObject* self;
  BareSweepResult(const engine::PhysicsWorld::Impl& w, const btCollisionObject* s, const btVector3& a,
                  const btVector3& b)
      : ClosestConvexResultCallback(a, b), world(w), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && !IsHeightField(world, object) && ClosestConvexResultCallback::needsCollision(proxy);
  }
};

struct BareRayResult : btCollisionWorld::ClosestRayResultCallback {
  const engine::PhysicsWorld::Impl& world;
  BareRayResult(const engine::PhysicsWorld::Impl& w, const btVector3& a, const btVector3& b)
      : ClosestRayResultCallback(a, b), world(w) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return !IsHeightField(world, static_cast<const btCollisionObject*>(proxy->m_clientObject)) &&
           ClosestRayResultCallback::needsCollision(proxy);
  }
};

// One sweep of a controller's own capsule between two centres, as one sweep of its move does:
// the feet over the height fields first, then the rest of the world up to there. True on a hit.
inline bool BareControllerSweep(engine::PhysicsWorld& physics, const engine::CharacterController& controller,
                                const engine::Vector3& from, const engine::Vector3& to) {
  engine::PhysicsWorld::Impl& world = physics.impl();
  const engine::ColliderSlot* self = engine::SlotOf(controller);
  if (!self || !self->object || !self->shape) return false;
  auto* capsule = static_cast<const btCapsuleShape*>(self->shape->shape.get());
  engine::Vector3 feet(0, capsule->getHalfHeight(), 0);
  float fraction = 1;
  for (const engine::ColliderSlot* terrain : world.terrains) {
    engine::TerrainSweepHit h = engine::SweepSphereOverTerrain(*terrain, from - feet, to - feet, capsule->getRadius());
    if (h.hit) fraction = std::min(fraction, h.fraction);
  }
  btVector3 a = engine::ToBt(from), b = engine::ToBt(from + (to - from) * fraction);
  BareSweepResult result(world, self->object.get(), a, b);
  world.world.convexSweepTest(capsule, btTransform(btQuaternion::getIdentity(), a),
                              btTransform(btQuaternion::getIdentity(), b), result);
  return result.hasHit() || fraction < 1;
}

// One closest-hit ray over the height fields and the rest of the world. True on a hit.
inline bool BareRay(engine::PhysicsWorld& physics, const engine::Vector3& from, const engine::Vector3& to) {
  engine::PhysicsWorld::Impl& world = physics.impl();
  bool hit = false;
  for (const engine::ColliderSlot* terrain : world.terrains)
    hit = engine::RayOverTerrain(*terrain, from, to).hit || hit;
  BareRayResult result(world, engine::ToBt(from), engine::ToBt(to));
  world.world.rayTest(engine::ToBt(from), engine::ToBt(to), result);
  return result.hasHit() || hit;
}

}  // namespace bench
