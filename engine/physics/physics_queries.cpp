// Ray, sweep and overlap queries.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/physics/terrain_sweep.h"
#include "engine/runtime/game_object.h"

namespace engine {
namespace {

const ObjectTag* TagOf(const btCollisionObject* o) { return static_cast<const ObjectTag*>(o->getUserPointer()); }

struct Found {
  ColliderSlot* slot;
  btVector3 point, normal;
  float distance;
};

// Keeps the nearest hit per collider.
void Keep(std::vector<Found>& found, const Found& f) {
  for (Found& g : found)
    if (g.slot == f.slot) {
      if (f.distance < g.distance) g = f;
      return;
    }
  found.push_back(f);
}

struct RayCollector : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl& world;
  unsigned mask;
  bool triggers;
  bool closestOnly;
  float length;
  btVector3 from, to;
  std::vector<Found> found;

  RayCollector(const PhysicsWorld::Impl& w, unsigned m, bool t, bool closest, const btVector3& a, const btVector3& b)
      : world(w), mask(m), triggers(t), closestOnly(closest), length((b - a).length()), from(a), to(b) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ObjectTag* tag = TagOf(object);
    if (!tag) return false;
    // Height fields are walked by RayOverTerrain.
    if (tag->collider && object == tag->collider->object.get() &&
        tag->collider->collider->shapeKind() == ColliderShape::Terrain)
      return false;
    if (tag->collider) return world.Accepts(*tag->collider, mask, triggers);
    return tag->body && !tag->body->dead;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* slot = world.ResolveCollider(r.m_collisionObject, child);
    if (!slot || !world.Accepts(*slot, mask, triggers)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (normal.dot(to - from) > 0) normal = -normal;  // the side the ray came from
    Found f{slot, from.lerp(to, r.m_hitFraction), normal.normalized(), r.m_hitFraction * length};
    m_collisionObject = r.m_collisionObject;
    if (closestOnly) {
      found.clear();
      found.push_back(f);
      m_closestHitFraction = r.m_hitFraction;
      return r.m_hitFraction;
    }
    Keep(found, f);
    return m_closestHitFraction;  // keep looking
  }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld::Impl& world;
  unsigned mask;
  bool triggers;
  float length;
  btVector3 from, to;
  std::vector<Found> found;

  SweepCollector(const PhysicsWorld::Impl& w, unsigned m, bool t, const btVector3& a, const btVector3& b)
      : world(w), mask(m), triggers(t), length((b - a).length()), from(a), to(b) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!tag) return false;
    if (tag->collider) return world.Accepts(*tag->collider, mask, triggers);
    return tag->body && !tag->body->dead;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* slot = world.ResolveCollider(r.m_hitCollisionObject, child);
    if (!slot || !world.Accepts(*slot, mask, triggers)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace
                           ? r.m_hitNormalLocal
                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Keep(found, {slot, r.m_hitPointLocal, normal.normalized(), r.m_hitFraction * length});
    return m_closestHitFraction;
  }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& world;
  const btCollisionObject* probe;
  unsigned mask;
  bool triggers;
  std::vector<ColliderSlot*> found;

  OverlapCollector(const PhysicsWorld::Impl& w, const btCollisionObject* p, unsigned m, bool t)
      : world(w), probe(p), mask(m), triggers(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!tag) return false;
    if (tag->collider) return world.Accepts(*tag->collider, mask, triggers);
    return tag->body && !tag->body->dead;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    if (cp.getDistance() > 0) return 0;
    bool probeIsA = a->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = probeIsA ? b : a;
    int index = probeIsA ? indexB : indexA;
    ColliderSlot* slot = world.ResolveCollider(other->getCollisionObject(), index);
    if (slot && world.Accepts(*slot, mask, triggers) && std::find(found.begin(), found.end(), slot) == found.end())
      found.push_back(slot);
    return 0;
  }
};

// Adds the height fields' hits to a ray's.
void AddTerrains(const PhysicsWorld::Impl& world, RayCollector& ray) {
  for (ColliderSlot* terrain : world.terrains) {
    if (!world.Accepts(*terrain, ray.mask, ray.triggers)) continue;
    TerrainSweepHit h = RayOverTerrain(*terrain, FromBt(ray.from), FromBt(ray.to));
    if (!h.hit) continue;
    Found f{terrain, ToBt(h.point), ToBt(h.normal), h.fraction * ray.length};
    if (ray.closestOnly) {
      if (ray.found.empty() || f.distance < ray.found.front().distance) {
        ray.found.clear();
        ray.found.push_back(f);
      }
    } else {
      Keep(ray.found, f);
    }
  }
}

std::vector<RaycastHit> Sorted(const PhysicsWorld::Impl& world, std::vector<Found>& found) {
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.distance < b.distance; });
  std::vector<RaycastHit> hits;
  hits.reserve(found.size());
  for (const Found& f : found) hits.push_back(world.MakeHit(*f.slot, f.point, f.normal, f.distance));
  return hits;
}

bool Finite(const Vector3& v) { return math::IsFinite(v); }

// A ray's far end, with "infinite" capped at a distance Bullet handles well.
bool RayEnds(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from, btVector3& to) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) return false;
  float len = glm::length(direction);
  if (len < 1e-8f) return false;
  float distance = std::min(maxDistance, 1e6f);
  from = ToBt(origin);
  to = ToBt(origin + direction / len * distance);
  return true;
}

}  // namespace

bool PhysicsWorld::Impl::QueryTriggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && owner.queriesHitTriggers);
}

bool PhysicsWorld::Impl::Accepts(const ColliderSlot& s, unsigned layerMask, bool triggers) const {
  if (s.dead) return false;
  if (s.collider->isTrigger && !triggers) return false;
  return (layerMask >> (static_cast<unsigned>(s.collider->gameObject().layer()) & 31u)) & 1u;
}

RaycastHit PhysicsWorld::Impl::MakeHit(ColliderSlot& s, const btVector3& point, const btVector3& normal,
                                       float distance) const {
  RaycastHit hit;
  hit.point = FromBt(point);
  hit.normal = FromBt(normal);
  hit.distance = distance;
  hit.collider = s.collider;
  hit.gameObject = &s.collider->gameObject();
  hit.rigidbody = s.attached ? s.attached->rigidbody : nullptr;
  return hit;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           unsigned layerMask, QueryTriggerInteraction triggers) {
  btVector3 from, to;
  if (!RayEnds(origin, direction, maxDistance, from, to)) return false;
  impl_->SyncIfNeeded();
  RayCollector collector(*impl_, layerMask, impl_->QueryTriggers(triggers), true, from, to);
  impl_->world.rayTest(from, to, collector);
  AddTerrains(*impl_, collector);
  if (collector.found.empty()) return false;
  if (hit) *hit = Sorted(*impl_, collector.found).front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 unsigned layerMask, QueryTriggerInteraction triggers) {
  btVector3 from, to;
  if (!RayEnds(origin, direction, maxDistance, from, to)) return {};
  impl_->SyncIfNeeded();
  RayCollector collector(*impl_, layerMask, impl_->QueryTriggers(triggers), false, from, to);
  impl_->world.rayTest(from, to, collector);
  AddTerrains(*impl_, collector);
  return Sorted(*impl_, collector.found);
}

bool PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit, unsigned layerMask,
                            QueryTriggerInteraction triggers) {
  Vector3 d = end - start;
  float len = glm::length(d);
  if (len < 1e-8f) return false;
  return Raycast(start, d, hit, len, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, unsigned layerMask,
                                                    QueryTriggerInteraction triggers) {
  btVector3 from, to;
  if (!(radius > 0) || !RayEnds(origin, direction, maxDistance, from, to)) return {};
  impl_->SyncIfNeeded();
  btSphereShape sphere(radius);
  SweepCollector collector(*impl_, layerMask, impl_->QueryTriggers(triggers), from, to);
  impl_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), collector);
  return Sorted(*impl_, collector.found);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                              float maxDistance, unsigned layerMask, QueryTriggerInteraction triggers) {
  auto hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, unsigned layerMask,
                                                   QueryTriggerInteraction triggers) {
  if (!(radius > 0) || !math::IsFinite(center)) return {};
  impl_->SyncIfNeeded();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector collector(*impl_, &probe, layerMask, impl_->QueryTriggers(triggers));
  impl_->world.contactTest(&probe, collector);
  std::vector<Collider*> out;
  out.reserve(collector.found.size());
  for (ColliderSlot* s : collector.found) out.push_back(s->collider);
  return out;
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, unsigned layerMask,
                               QueryTriggerInteraction triggers) {
  return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

}  // namespace engine
