// Ray, sweep and overlap queries.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/physics/terrain_sweep.h"
#include "engine/runtime/game_object.h"

namespace engine {
namespace {

const ObjectTag* TagOf(const btCollisionObject* o) { return static_cast<const ObjectTag*>(o->getUserPointer()); }

// `distance` is in world units along the ray or sweep, not a fraction, so hits from rays of
// different lengths can be compared.
struct Found {
  ColliderSlot* slot;
  btVector3 point, normal;
  float distance;
};

// Keeps the nearest hit per collider.
void Keep(std::vector<Found>& found, const Found& f) {
  // A collider hit at 5 and again at 3 keeps just the hit at 3. Colliders of one body have
  // separate slots, so each may have its own entry.
  for (Found& g : found)
    if (g.slot == f.slot) {
      if (f.distance < g.distance) g = f;
      return;
    }
  found.push_back(f);
}

enum class BoxRay { Miss, Hit, Inside };

// A ray against a box by the slab test: where along from-to it enters, and the face's outward
// normal. Bullet's general convex cast finds the same hit at several times the cost, and boxes
// are most of what rays meet. A ray that starts inside is left to Bullet.
BoxRay RayIntoBox(const btCollisionObject& object, const btBoxShape& box, const btVector3& from, const btVector3& to,
                  float& fraction, btVector3& normal) {
  const btTransform& pose = object.getWorldTransform();
  btTransform inverse = pose.inverse();
  // In the box's own space the faces line up with the axes. The pose holds no scale, so a fraction
  // along the local segment is the same fraction along the world one.
  btVector3 a = inverse * from, d = inverse * to - a;
  btVector3 half = box.getHalfExtentsWithMargin();
  // The part of the segment inside the slabs seen so far. Starting from 0 to 1 confines the test
  // to the segment itself, so a box behind the start or beyond the end is a miss.
  float enter = 0, leave = 1;
  int axis = -1;
  float side = 0;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to this pair of faces crosses neither, and dividing by its near-zero
    // component would be meaningless. It either lies outside the slab and misses, or this axis
    // sets no limit.
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(a[i]) > half[i]) return BoxRay::Miss;
      continue;
    }
    // With half size 1, a start at -3 and a run of 4, t1 is 0.5 and t2 is 1, so the segment enters
    // through the negative face halfway along. From 3 with a run of -4 the two come out swapped,
    // and the sign flips to the positive face.
    float t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > enter) {
      enter = t1;
      axis = i;
      side = s;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return BoxRay::Miss;
  }
  // No face was crossed after the start, and the miss test did not fire, so the start lies in the
  // box or on its surface.
  if (axis < 0) return BoxRay::Inside;
  btVector3 local(0, 0, 0);
  local[axis] = side;
  fraction = enter;
  normal = pose.getBasis() * local;
  return BoxRay::Hit;
}

// Hits arrive two ways: needsCollision settles plain boxes itself, and Bullet reports other shapes
// through addSingleResult. Both end in Add. With `closestOnly` one hit is kept and the search
// range shrinks to it; otherwise the nearest hit of each collider is kept and the range stays
// whole.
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
    // Terrain trees pass here under their terrain's tag. A body is let through if alive, since its
    // children may differ in layer; each child hit is checked against the mask in addSingleResult.
    bool wanted = tag->collider ? world.Accepts(*tag->collider, mask, triggers) : tag->body && !tag->body->dead;
    if (!wanted) return false;
    // A box that is a child of a body's compound reports the compound's type, so it takes Bullet's
    // path.
    if (object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    float fraction = 1;
    btVector3 normal;
    switch (RayIntoBox(*object, *static_cast<const btBoxShape*>(object->getCollisionShape()), from, to, fraction,
                       normal)) {
      case BoxRay::Miss:
        return false;
      case BoxRay::Inside:
        return true;
      case BoxRay::Hit:
        // needsCollision is const in Bullet's interface; the hit is this query's own state.
        const_cast<RayCollector*>(this)->Add(object, fraction, normal, true);
        return false;
    }
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet puts the child's index in m_triangleIndex, which is how
    // ResolveCollider finds the member that was hit.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* slot = world.ResolveCollider(r.m_collisionObject, child);
    // Returning the fraction unchanged rejects the hit without shortening the search.
    if (!slot || !world.Accepts(*slot, mask, triggers)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return Add(r.m_collisionObject, r.m_hitFraction, normal, false, slot);
  }

  // One hit at `fraction` along the ray; `checkFraction` for hits Bullet did not find (it only
  // reports those nearer than the nearest so far).
  btScalar Add(const btCollisionObject* object, float fraction, btVector3 normal, bool checkFraction,
               ColliderSlot* slot = nullptr) {
    if (checkFraction && fraction >= m_closestHitFraction) return m_closestHitFraction;
    if (!slot) slot = world.ResolveCollider(object, -1);
    if (!slot || !world.Accepts(*slot, mask, triggers)) return m_closestHitFraction;
    if (normal.dot(to - from) > 0) normal = -normal;  // the side the ray came from
    Found f{slot, from.lerp(to, fraction), normal.normalized(), fraction * length};
    m_collisionObject = object;
    if (closestOnly) {
      found.clear();
      found.push_back(f);
      // Set here as well as returned, because the box path drops the return value and Bullet reads
      // this member to skip farther objects.
      m_closestHitFraction = fraction;
      return fraction;
    }
    Keep(found, f);
    return m_closestHitFraction;  // keep looking
  }
};

// Leaves the closest fraction alone, so Bullet goes on past the first hit and one sweep gathers
// every accepted collider it reports, each with its nearest hit.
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
    // Despite its name, m_hitPointLocal is in world space for convex sweeps. The distance is how
    // far the sphere's centre travels: a sphere of radius 0.5 sent straight at a wall 3 away gives
    // 2.5.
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
    // Bullet may report points for shapes that are close but still apart; a positive distance
    // means no overlap.
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand the probe over as either side, so the other side and its child index are
    // picked by identity.
    bool probeIsA = a->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = probeIsA ? b : a;
    int index = probeIsA ? indexB : indexA;
    ColliderSlot* slot = world.ResolveCollider(other->getCollisionObject(), index);
    // Several contact points can belong to one collider, which is listed once.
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
      // In closest mode `found` holds at most one entry. The distance shares the scale of Bullet's
      // hits, as both are a fraction times the ray's length.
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
  // Stable, so hits at equal distance keep the order in which they were found.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.distance < b.distance; });
  std::vector<RaycastHit> hits;
  hits.reserve(found.size());
  for (const Found& f : found) hits.push_back(world.MakeHit(*f.slot, f.point, f.normal, f.distance));
  return hits;
}

bool Finite(const Vector3& v) { return math::IsFinite(v); }

// A ray's far end, with "infinite" capped at a distance Bullet handles well.
bool RayEnds(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from, btVector3& to) {
  // NaN needs its own test, since it would slip past the comparison with zero.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) return false;
  float len = glm::length(direction);
  if (len < 1e-8f) return false;
  float distance = std::min(maxDistance, 1e6f);
  from = ToBt(origin);
  // The direction need not be a unit vector: (0, 0, 5) with a distance of 10 ends 10 units along
  // z, not 50.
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
  // Tests the layer's bit in the mask. For kDefaultRaycastLayers bit 2 is clear, so a collider on
  // layer 2 is refused. Masking with 31 keeps the shift within the width of the mask.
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
  // Brings Bullet's objects up to date with the transforms before the query; the other queries do
  // the same.
  impl_->SyncIfNeeded();
  // The height fields first: nothing beyond their nearest hit can be the closest, so the
  // world's own ray stops there (fewer tree nodes and shapes to test on open ground).
  RayCollector ground(*impl_, layerMask, impl_->QueryTriggers(triggers), true, from, to);
  AddTerrains(*impl_, ground);
  btVector3 end = to;
  if (!ground.found.empty()) end = from + (to - from).normalized() * ground.found.front().distance;
  RayCollector collector(*impl_, layerMask, impl_->QueryTriggers(triggers), true, from, end);
  // A height field hit at the very start leaves no length to test, and a ray without length has no
  // direction.
  if ((end - from).length2() > 1e-12f) impl_->world.rayTest(from, end, collector);
  // Distances compare directly although the second ray may be shorter: with ground at 40 on a ray
  // of 100, a box at 10 is found at fraction 0.25 of 40, which is 10 again. On a tie the hit from
  // Bullet's world stands.
  if (!ground.found.empty() && (collector.found.empty() || ground.found.front().distance < collector.found.front().distance))
    collector.found = ground.found;
  if (collector.found.empty()) return false;
  if (hit) *hit = Sorted(*impl_, collector.found).front();
  return true;
}

// One hit per collider, nearest first. The ray runs its full length here, because a terrain hit
// must not hide what lies behind it.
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
  // Coinciding ends give no direction, so the answer is false even inside a collider.
  if (len < 1e-8f) return false;
  return Raycast(start, d, hit, len, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, unsigned layerMask,
                                                    QueryTriggerInteraction triggers) {
  btVector3 from, to;
  // Written as a negation so that a NaN radius is refused as well.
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
  // Gathers and sorts all hits to take the first, so it costs as much as SphereCastAll.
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
  // The probe is not added to the world; contactTest takes it as an argument. The results come in
  // the order found, not by distance.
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
