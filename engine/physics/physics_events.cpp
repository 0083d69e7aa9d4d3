// Pair rules, and trigger / contact events gathered from Bullet's contact manifolds.
#include <algorithm>
#include <map>

#include "engine/physics/bullet_world.h"
#include "engine/physics/listeners.h"
#include "engine/runtime/game_object.h"

namespace engine {
namespace {

// Bullet keeps manifold points for surfaces that have drifted slightly apart. A gap of 0.004 still
// counts as touching here, one of 0.02 does not, and penetrating points pass because their
// distance is negative.
constexpr float kTouchDistance = 0.01f;

const ObjectTag* TagOf(const btCollisionObject* o) { return static_cast<const ObjectTag*>(o->getUserPointer()); }

// What a Bullet object stands for when deciding whether a pair counts.
struct Side {
  const ColliderSlot* collider = nullptr;  // standalone object
  const BodySlot* body = nullptr;          // a body's compound, or the body a standalone rides on
  bool dynamic = false;
  bool trigger = false;
  bool controller = false;
  const Transform* transform = nullptr;
  int layer = 0;
};

// Fills `side` from the object's tag, and returns false for an untagged object or a dead slot so
// that PairAllowed refuses the pair. A terrain's trees carry their terrain's tag, so they are
// described as that collider.
bool Describe(const btCollisionObject* o, Side& side) {
  const ObjectTag* tag = TagOf(o);
  if (!tag) return false;
  if (tag->collider) {
    const ColliderSlot& s = *tag->collider;
    if (s.dead) return false;
    side.collider = &s;
    side.body = s.attached;
    side.trigger = s.collider->isTrigger;
    side.controller = s.isController();
    side.transform = &s.collider->transform();
    side.layer = s.collider->gameObject().layer();
    return true;
  }
  if (tag->body) {
    const BodySlot& b = *tag->body;
    if (b.dead) return false;
    side.body = &b;
    side.dynamic = !b.rigidbody->isKinematic;
    side.transform = &b.rigidbody->transform();
    side.layer = b.rigidbody->gameObject().layer();
    return true;
  }
  return false;
}

// True when `child` sits under `parent` (the seat rule: a character riding a vehicle).
bool Under(const Transform* child, const Transform* parent) {
  return child && parent && child != parent && child->IsChildOf(*parent);
}

}  // namespace

bool PhysicsWorld::Impl::ParentedTo(const ColliderSlot& controller, const ColliderSlot& other) {
  const Transform& c = controller.collider->transform();
  if (Under(&c, &other.collider->transform())) return true;
  return other.attached && Under(&c, &other.attached->rigidbody->transform());
}

// Serves both of Bullet's pair checks. The broadphase passes `full` as false and its answer is
// cached while the boxes overlap. The dispatcher passes true and asks again as it processes pairs,
// so the parent tests sit there and follow a change of parent without a broadphase refresh.
bool PhysicsWorld::Impl::PairAllowed(const btCollisionObject* a, const btCollisionObject* b, bool full) const {
  Side x, y;
  if (!Describe(a, x) || !Describe(b, y)) return false;
  if (x.body && x.body == y.body) return false;
  if (!(x.dynamic || y.dynamic)) {
    // Nothing moves the pair apart: only a trigger against a solid or a body-borne trigger counts.
    if (!x.trigger && !y.trigger) return false;
    // Two free triggers ignore each other, but a trigger on a kinematic body still meets a free
    // one.
    if (x.trigger && y.trigger && !x.body && !y.body) return false;
  }
  if (!LayersCollide(x.layer, y.layer)) return false;
  if (full) {
    // The owner is the body's transform when there is one, so a character seated under a vehicle
    // also ignores vehicle colliders that are not its own ancestors.
    const Transform* xOwner = x.body ? &x.body->rigidbody->transform() : x.transform;
    const Transform* yOwner = y.body ? &y.body->rigidbody->transform() : y.transform;
    if (Under(x.transform, yOwner) || Under(y.transform, xOwner)) return false;
    if (Under(x.transform, y.transform) || Under(y.transform, x.transform)) return false;
  }
  return true;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return world->PairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                            static_cast<const btCollisionObject*>(b->m_clientObject), false);
}

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a->isActive() && !b->isActive()) return false;
  return world->PairAllowed(a, b, true);
}

bool Dispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b) {
  // The base class refuses a response when either object has CF_NO_CONTACT_RESPONSE, so triggers
  // still gather contacts for events but push nothing.
  return btCollisionDispatcher::needsResponse(a, b);
}

// For a body, `childIndex` is the child's place in the compound, which matches `members` because
// RebuildBody sorts and numbers them together; -1 or an index out of range falls back to the first
// member. For a standalone object the index is ignored, since it may be a triangle number.
ColliderSlot* PhysicsWorld::Impl::ResolveCollider(const btCollisionObject* object, int childIndex) const {
  const ObjectTag* tag = TagOf(object);
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider->dead ? nullptr : tag->collider;
  if (tag->body && !tag->body->dead) {
    const auto& members = tag->body->members;
    if (members.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(members.size())) return members[static_cast<size_t>(childIndex)];
    return members.front();
  }
  return nullptr;
}

namespace {

enum class Phase { Enter, Stay, Exit };

Vector3 VelocityAt(const ColliderSlot& s, const Vector3& point) {
  if (!s.attached || !s.attached->body) return Vector3(0);
  const btRigidBody& body = *s.attached->body;
  // getVelocityInLocalPoint takes an offset from the centre of mass in world axes. A spin of (0,
  // 2, 0) adds (0, 0, -2) at a point one unit along x.
  return FromBt(body.getVelocityInLocalPoint(ToBt(point) - body.getCenterOfMassPosition()));
}

// Each side: the collider's object, and its body's object when that is another object.
template <class Listener, class Call>
void Deliver(ColliderSlot& self, Call call) {
  GameObject* objects[2] = {&self.collider->gameObject(), nullptr};
  if (self.attached && &self.attached->rigidbody->gameObject() != objects[0])
    objects[1] = &self.attached->rigidbody->gameObject();
  for (GameObject* object : objects) {
    if (!object) continue;
    // The copy shares ownership, so a listener may add or drop components without disturbing this
    // loop or freeing the one being called.
    std::vector<std::shared_ptr<Component>> components = object->components();
    for (const auto& c : components) {
      // Checked before each call, because the previous listener may have removed this very
      // collider.
      if (self.dead) return;
      if (c->destroyRequested() || !c->isActiveAndEnabled()) continue;
      if (auto* listener = dynamic_cast<Listener*>(c.get())) call(*listener);
    }
  }
}

// A pair stores its normals and impulse as `a` feels them. A ball `a` on a floor `b` sees normal
// (0, 1, 0), and the floor's view gets (0, -1, 0) with the impulse negated too.
Collision SideView(ColliderSlot& self, ColliderSlot& other, const TouchingPair& pair, bool selfIsA) {
  Collision c;
  c.collider = other.collider;
  c.gameObject = &other.collider->gameObject();
  c.rigidbody = other.attached ? other.attached->rigidbody : nullptr;
  c.impulse = selfIsA ? pair.impulse : -pair.impulse;
  for (ContactPoint p : pair.contacts) {
    if (!selfIsA) p.normal = -p.normal;
    p.thisCollider = self.collider;
    p.otherCollider = other.collider;
    c.contacts.push_back(p);
  }
  if (!c.contacts.empty()) {
    Vector3 at = c.contacts.front().point;
    c.relativeVelocity = VelocityAt(other, at) - VelocityAt(self, at);
  }
  return c;
}

void DeliverOne(Phase phase, ColliderSlot& self, ColliderSlot& other, const TouchingPair& pair, bool selfIsA) {
  // An earlier event of the same batch may have removed either collider; EndPairsOf has already
  // dealt with its exits.
  if (self.dead || other.dead) return;
  if (pair.trigger) {
    Collider& o = *other.collider;
    Deliver<TriggerListener>(self, [&](TriggerListener& l) {
      if (phase == Phase::Enter) l.OnTriggerEnter(o);
      else if (phase == Phase::Stay) l.OnTriggerStay(o);
      else l.OnTriggerExit(o);
    });
    return;
  }
  Collision view = SideView(self, other, pair, selfIsA);
  Deliver<CollisionListener>(self, [&](CollisionListener& l) {
    if (phase == Phase::Enter) l.OnCollisionEnter(view);
    else if (phase == Phase::Stay) l.OnCollisionStay(view);
    else l.OnCollisionExit(view);
  });
}

bool Before(const TouchingPair& x, const TouchingPair& y) {
  if (x.a->serial != y.a->serial) return x.a->serial < y.a->serial;
  return x.b->serial < y.b->serial;
}

}  // namespace

// Gathers this step's touching pairs, sorts them, and merges them with the previous step's sorted
// list to tell enter, stay and exit apart. The new list is stored before any listener runs.
void PhysicsWorld::Impl::CollectAndDispatchEvents() {
  std::vector<TouchingPair> now;
  std::map<std::pair<unsigned long long, unsigned long long>, size_t> index;
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kTouchDistance) continue;
      ColliderSlot* ca = ResolveCollider(m->getBody0(), pt.m_index0);
      ColliderSlot* cb = ResolveCollider(m->getBody1(), pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      if (ca->attached && ca->attached == cb->attached) continue;
      // PairAllowed judged a body's compound by the layer of the body's object; a child collider
      // can sit on another layer, so the test is repeated for the collider touched.
      if (!LayersCollide(ca->collider->gameObject().layer(), cb->collider->gameObject().layer())) continue;
      bool trigger = ca->collider->isTrigger || cb->collider->isTrigger;
      // Controllers only take part in trigger events; their contacts come from Move.
      if (!trigger && (ca->isController() || cb->isController())) continue;
      if (ParentedTo(*ca, *cb) || ParentedTo(*cb, *ca)) continue;
      // The lower serial becomes `a`, so a pair gets the same key whichever order Bullet reports
      // it in, and contacts from several manifolds join one entry.
      bool swap = cb->serial < ca->serial;
      ColliderSlot* a = swap ? cb : ca;
      ColliderSlot* b = swap ? ca : cb;
      auto key = std::make_pair(a->serial, b->serial);
      auto [it, added] = index.try_emplace(key, now.size());
      if (added) {
        TouchingPair pair;
        pair.a = a;
        pair.b = b;
        pair.trigger = trigger;
        now.push_back(std::move(pair));
      }
      TouchingPair& pair = now[it->second];
      // Bullet's normal points from body 1 toward body 0.
      Vector3 normal = FromBt(pt.m_normalWorldOnB);
      if (swap) normal = -normal;
      ContactPoint cp;
      cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      cp.normal = normal;
      cp.separation = pt.getDistance();
      pair.contacts.push_back(cp);
      pair.impulse += normal * pt.getAppliedImpulse();
    }
  }
  std::sort(now.begin(), now.end(), Before);

  struct Event {
    Phase phase;
    TouchingPair pair;
  };
  std::vector<Event> events;
  size_t i = 0, j = 0;
  // With 1-2 and 1-5 touching before and 1-2 and 3-4 now, this yields stay 1-2, exit 1-5, enter
  // 3-4. Exits carry the old contacts, stays the new ones.
  while (i < touching.size() || j < now.size()) {
    if (j == now.size() || (i < touching.size() && Before(touching[i], now[j]))) {
      events.push_back({Phase::Exit, touching[i++]});
    } else if (i == touching.size() || Before(now[j], touching[i])) {
      events.push_back({Phase::Enter, now[j++]});
    } else {
      events.push_back({Phase::Stay, now[j++]});
      ++i;
    }
  }
  // Must precede the dispatch: a listener that removes a collider reaches EndPairsOf, which has to
  // edit the new list. The events hold their own copies of the pairs.
  touching = std::move(now);

  // A counter, because EndPairsOf can nest inside a listener. While it is above zero, Remove parks
  // dead slots instead of freeing them, which keeps the pointers in queued events valid.
  ++dispatching;
  for (const Event& e : events) {
    DeliverOne(e.phase, *e.pair.a, *e.pair.b, e.pair, true);
    DeliverOne(e.phase, *e.pair.b, *e.pair.a, e.pair, false);
  }
  --dispatching;
}

// Drops the pairs of `s` and, if asked, tells the other sides at once. It must run before `s` is
// marked dead, or DeliverOne would skip the exits.
void PhysicsWorld::Impl::EndPairsOf(ColliderSlot& s, bool notify) {
  std::vector<TouchingPair> ended;
  auto keep = touching.begin();
  for (auto& pair : touching) {
    if (pair.a == &s || pair.b == &s) ended.push_back(std::move(pair));
    else *keep++ = std::move(pair);
  }
  touching.erase(keep, touching.end());
  if (!notify) return;
  ++dispatching;
  for (const TouchingPair& pair : ended) {
    bool removedIsA = pair.a == &s;
    ColliderSlot& other = removedIsA ? *pair.b : *pair.a;
    DeliverOne(Phase::Exit, other, s, pair, !removedIsA);
  }
  --dispatching;
}

}  // namespace engine
