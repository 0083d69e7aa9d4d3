// The character controller: sweep and slide on Bullet's convex sweeps.
//
// A move runs as one slide (up to maxIterations sweeps). When that is stopped sideways on the
// ground, it is tried again lifted by stepOffset and set down afterwards; the lifted try wins
// when it got further and landed on walkable ground. Ground steeper than slopeLimit acts as a
// wall to walking, but what falls onto it slides down.
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/physics/listeners.h"
#include "engine/physics/terrain_sweep.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Taken off along the motion, not along the normal: a hit halfway through a 1 unit sweep moves the
// capsule 0.495.
constexpr float kGap = 0.005f;        // kept between the capsule and what it touched
constexpr float kFlatNormal = 0.05f;  // |normal.y| below this is a side contact
constexpr int kNoStepMoves = 5;       // moves without a new step try after one failed

const ObjectTag* TagOf(const btCollisionObject* o) { return static_cast<const ObjectTag*>(o->getUserPointer()); }

bool Under(const Transform& child, const Transform& parent) { return &child != &parent && child.IsChildOf(parent); }

// Whether a controller's sweeps and recovery take `other` into account.
bool Blocks(const PhysicsWorld::Impl& world, const ColliderSlot& self, const ColliderSlot& other) {
  // Triggers are left out here, so a controller passes through them without a contact.
  if (&other == &self || other.dead || other.collider->isTrigger) return false;
  if (PhysicsWorld::Impl::ParentedTo(self, other)) return false;
  return world.LayersCollide(self.collider->gameObject().layer(), other.collider->gameObject().layer());
}

// The coarse filter, run per Bullet object before any shape is tested. A body can carry several
// colliders, so for bodies only the body itself is judged here; addSingleResult later resolves the
// child that was hit and asks Blocks about it.
bool ObjectMayBlock(const PhysicsWorld::Impl& world, const ColliderSlot& self, const btCollisionObject* object) {
  if (object == self.object.get()) return false;
  const ObjectTag* tag = TagOf(object);
  if (!tag) return false;
  if (tag->collider) {
    // Height fields are swept separately (see terrain_sweep.h); a terrain's trees are not.
    if (object == tag->collider->object.get() && tag->collider->collider->shapeKind() == ColliderShape::Terrain)
      return false;
    return Blocks(world, self, *tag->collider);
  }
  if (tag->body) return !tag->body->dead && !Under(self.collider->transform(), tag->body->rigidbody->transform());
  return false;
}

// fraction runs from 0 at the start of the sweep to 1 at its end. While hit is false, slot is null
// and the other fields mean nothing.
struct SweepHit {
  bool hit = false;
  float fraction = 1;
  Vector3 point{0}, normal{0};
  ColliderSlot* slot = nullptr;
};

// Keeps the nearest blocking hit that opposes the motion. A rejected hit returns
// m_closestHitFraction unchanged, so farther hits are still reported.
struct ControllerSweep : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld::Impl& world;
  const ColliderSlot& self;
  btVector3 direction;
  SweepHit best;

  ControllerSweep(const PhysicsWorld::Impl& w, const ColliderSlot& s, const btVector3& d)
      : world(w), self(s), direction(d) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ObjectMayBlock(world, self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet puts the child's index in m_triangleIndex; -1 stands for no
    // shape information.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* slot = world.ResolveCollider(r.m_hitCollisionObject, child);
    if (!slot || !Blocks(world, self, *slot)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace
                           ? r.m_hitNormalLocal
                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (normal.length2() < 1e-12f) return m_closestHitFraction;
    normal.normalize();
    // Without this a capsule already touching a surface could neither leave it nor glide along it,
    // since the contact at fraction 0 would stop every move.
    if (normal.dot(direction) >= -1e-4f) return m_closestHitFraction;  // moving away or along
    if (r.m_hitFraction >= best.fraction && best.hit) return m_closestHitFraction;
    best.hit = true;
    best.fraction = r.m_hitFraction;
    // Despite the field's name, Bullet's convex sweeps give this point in world space.
    best.point = FromBt(r.m_hitPointLocal);
    best.normal = FromBt(normal);
    best.slot = slot;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Finds the deepest overlap of the controller with what blocks it, as the vector that would undo
// it. Recover runs it again after each push.
struct Penetrations : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& world;
  const ColliderSlot& self;
  Vector3 push{0};
  float deepest = 0;

  Penetrations(const PhysicsWorld::Impl& w, const ColliderSlot& s) : world(w), self(s) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ObjectMayBlock(world, self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Bullet reports overlap as a negative distance, so depth is positive only when the shapes
    // interpenetrate.
    float depth = -cp.getDistance();
    if (depth <= 1e-4f) return 0;
    bool selfIsA = a->getCollisionObject() == self.object.get();
    const btCollisionObjectWrapper* other = selfIsA ? b : a;
    ColliderSlot* slot = world.ResolveCollider(other->getCollisionObject(), selfIsA ? indexB : indexA);
    if (!slot || !Blocks(world, self, *slot)) return 0;
    Vector3 n = FromBt(cp.m_normalWorldOnB);  // from B toward A
    // The controller may come as either A or B; after the flip n points from the obstacle to the
    // controller, which is the way out.
    if (!selfIsA) n = -n;
    // Push out along the deepest contact; others follow on the next round.
    if (depth > deepest) {
      deepest = depth;
      push = n * depth;
    }
    return 0;
  }
};

// One touch during a move: direction is the unit direction of that slide and travel the distance
// it covered, with the gap already taken off.
struct Contact {
  SweepHit hit;
  Vector3 direction{0};
  float travel = 0;
};

// The state of one attempt. MoveController fills one for the plain slide and perhaps one for the
// step, then applies and reports only the chosen one. landed means walkable ground, which is
// stricter than the below flag.
struct Pass {
  Vector3 centre{0};
  unsigned flags = kCollisionNone;
  std::vector<Contact> contacts;
  ColliderSlot* ground = nullptr;
  bool landed = false;
};

// Does the geometry for a single move. Slide and SetDown change only the Pass they are given;
// Recover also moves the Bullet object.
class Mover {
 public:
  // The slot's shape must be a capsule, as the cast is unchecked. The slope limit is kept as a
  // cosine to compare with normal.y: 45 degrees gives about 0.707.
  Mover(PhysicsWorld::Impl& world, ColliderSlot& self, const CharacterController& cc)
      : world_(world), self_(self), cc_(cc), shape_(static_cast<btCapsuleShape*>(self.shape->shape.get())),
        cosLimit_(std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)))) {}

  // from and to must differ, because the direction is normalised. Callers check the length first.
  // The returned fraction refers to the whole way from `from` to `to`.
  SweepHit Sweep(const Vector3& from, const Vector3& to) const {
    // The feet against height fields first: the rest of the world only matters up to there.
    SweepHit best;
    // Bullet's half height leaves out the caps, so this reaches the centre of the lower cap: a
    // capsule 2 tall with radius 0.5 gives 0.5. Only that sphere is swept over the terrain.
    Vector3 feet(0, shape_->getHalfHeight(), 0);
    Vector3 dir = glm::normalize(to - from);
    for (ColliderSlot* terrain : world_.terrains) {
      if (!Blocks(world_, self_, *terrain)) continue;
      TerrainSweepHit h = SweepSphereOverTerrain(*terrain, from - feet, to - feet, shape_->getRadius());
      if (!h.hit || glm::dot(h.normal, dir) >= -1e-4f) continue;
      if (best.hit && h.fraction >= best.fraction) continue;
      best.hit = true;
      best.fraction = h.fraction;
      best.point = h.point;
      best.normal = h.normal;
      best.slot = terrain;
    }
    float len = glm::length(to - from);
    // Within the gap the caller's travel comes out as 0 anyway, so the Bullet sweep could not
    // shorten the move.
    if (best.hit && best.fraction * len <= kGap) return best;  // nothing else comes sooner
    Vector3 end = best.hit ? from + (to - from) * best.fraction : to;
    btVector3 a = ToBt(from), b = ToBt(end);
    ControllerSweep cb(world_, self_, ToBt(dir));
    world_.world.convexSweepTest(shape_, btTransform(btQuaternion::getIdentity(), a),
                                 btTransform(btQuaternion::getIdentity(), b), cb);
    if (cb.best.hit) {
      SweepHit h = cb.best;
      // The Bullet sweep ended at the terrain hit, so its fraction is scaled back to the full
      // length: terrain at 0.6 and a box at 0.5 of the shortened sweep give 0.3.
      h.fraction *= best.hit ? best.fraction : 1.0f;
      return h;
    }
    return best;
  }

  bool Walkable(const Vector3& n) const { return n.y >= cosLimit_ - 1e-4f; }

  // Flags add up over a pass, while ground is the last surface touched from above. A slope too
  // steep to walk still sets the below flag: normal.y only has to exceed 0.05.
  void Touch(Pass& pass, const SweepHit& h, const Vector3& direction, float travel) const {
    if (h.normal.y > kFlatNormal) {
      pass.flags |= kCollisionBelow;
      pass.ground = h.slot;
    } else if (h.normal.y < -kFlatNormal) {
      pass.flags |= kCollisionAbove;
    } else {
      pass.flags |= kCollisionSides;
    }
    pass.contacts.push_back({h, direction, travel});
  }

  // Moves as far as it can, sliding along what it touches.
  void Slide(Pass& pass, Vector3 remaining) const {
    // The plane used by the last iteration; zero means nothing has been hit yet.
    Vector3 previous(0);
    for (int i = 0; i < std::max(1, cc_.maxIterations); ++i) {
      float len = glm::length(remaining);
      if (len < 1e-6f) break;
      Vector3 dir = remaining / len;
      SweepHit h = Sweep(pass.centre, pass.centre + remaining);
      if (!h.hit) {
        pass.centre += remaining;
        break;
      }
      // Stops short of the surface by the gap, and never moves backwards when already closer than
      // that.
      float travel = std::max(0.0f, h.fraction * len - kGap);
      pass.centre += dir * travel;
      Touch(pass, h, dir, travel);
      remaining -= dir * travel;
      Vector3 n = h.normal;
      Vector3 plane = n;
      if (Walkable(n)) {
        // Ground: keep going sideways along it; motion into it is used up.
        pass.landed = true;
        Vector3 flat(remaining.x, 0, remaining.z);
        float rising = std::max(remaining.y, 0.0f);
        remaining = flat;
        // Solves for the y that keeps the motion in the ground plane, so the horizontal part is
        // not shortened on a slope. With n = (-0.5, 0.866, 0) and flat x = 1, y becomes 0.577.
        // Downward motion is dropped, so standing on a slope does not creep; upward motion is
        // added back.
        remaining.y = -(n.x * flat.x + n.z * flat.z) / n.y + rising;
      } else {
        Vector3 across(n.x, 0, n.z);
        Vector3 flat(remaining.x, 0, remaining.z);
        // Too steep to walk: a wall to anything walking into it.
        if (n.y > 0 && glm::dot(flat, across) < 0 && glm::length(across) > 1e-4f) plane = glm::normalize(across);
        remaining -= plane * glm::dot(remaining, plane);
      }
      // Sliding off the new plane has turned the motion back into the one before it. Alternating
      // between the two would use up the iterations, so only the part along both survives, or
      // nothing when the planes are parallel.
      if (glm::length(previous) > 0 && glm::dot(remaining, previous) < 0) {
        // Caught between two surfaces: only along their crease.
        Vector3 crease = glm::cross(previous, plane);
        float c = glm::length(crease);
        remaining = c > 1e-4f ? crease / c * glm::dot(remaining, crease / c) : Vector3(0);
      }
      previous = plane;
    }
  }

  // Straight down until something; landed when it is walkable ground, or the edge of it.
  void SetDown(Pass& pass, float distance) const {
    if (distance <= 0) return;
    Vector3 to = pass.centre - Vector3(0, distance, 0);
    SweepHit h = Sweep(pass.centre, to);
    // Nothing within reach: the full drop is taken and landed stays false, so the caller keeps the
    // plain slide.
    if (!h.hit) {
      pass.centre = to;
      return;
    }
    float travel = std::max(0.0f, h.fraction * distance - kGap);
    pass.centre.y -= travel;
    Touch(pass, h, Vector3(0, -1, 0), travel);
    if (Walkable(h.normal)) {
      pass.landed = true;
    } else if (h.normal.y > kFlatNormal) {
      // An edge: look at the surface just beneath the touching point.
      Vector3 inward = pass.centre - h.point;
      inward.y = 0;
      if (glm::length(inward) > 1e-5f) inward = glm::normalize(inward) * 0.02f;
      btVector3 from = ToBt(h.point + inward + Vector3(0, 0.05f, 0));
      btVector3 below = ToBt(h.point + inward - Vector3(0, 0.05f, 0));
      btCollisionWorld::ClosestRayResultCallback ray(from, below);
      world_.world.rayTest(from, below, ray);
      if (ray.hasHit() && ray.m_hitNormalWorld.y() >= cosLimit_) pass.landed = true;
    }
  }

  // Pushes an overlapping capsule out, in at most four rounds. The Bullet object is left at the
  // last centre tested, not necessarily the one returned; MoveController writes the final pose
  // afterwards.
  Vector3 Recover(Vector3 centre) const {
    for (int round = 0; round < 4; ++round) {
      // contactTest reads the object's own transform, so it has to be moved before each round.
      self_.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
      Penetrations found(world_, self_);
      world_.world.contactTest(self_.object.get(), found);
      if (found.deepest <= 1e-4f) break;
      // One percent extra clears the surface: a depth of 0.1 pushes 0.101.
      centre += found.push * 1.01f;
    }
    return centre;
  }

 private:
  PhysicsWorld::Impl& world_;
  ColliderSlot& self_;
  const CharacterController& cc_;
  btCapsuleShape* shape_;
  float cosLimit_;
};

float Horizontal(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

// Works on the capsule's centre and converts back to the object's position at the end. Contacts
// are appended to hits; calling the listeners is left to Move.
unsigned PhysicsWorld::Impl::MoveController(ColliderSlot& s, const Vector3& motion,
                                            std::vector<ControllerColliderHit>& hits) {
  auto& cc = static_cast<CharacterController&>(*s.collider);
  if (!s.object || !s.shape) return kCollisionNone;
  Transform& t = cc.transform();
  // The offset is added without rotation and the sweeps use the identity rotation, so the capsule
  // stays upright however the object is turned.
  Vector3 offset = FromBt(s.shape->offset.getOrigin());
  Vector3 start = t.position() + offset;
  Mover mover(*this, s, cc);

  // Any pose written since the last move changes the version. A new pose may overlap something,
  // and a body underfoot may have moved into the capsule, so both cases recover first.
  bool teleported = t.poseVersion() != s.controllerPose;
  bool onBody = s.controllerGround && s.controllerGround->attached;
  if (teleported || onBody) start = mover.Recover(start);

  Pass plain;
  plain.centre = start;
  mover.Slide(plain, motion);
  Pass* chosen = &plain;

  Pass stepped;
  Vector3 flat(motion.x, 0, motion.z);
  float wanted = Horizontal(flat);
  float reached = Horizontal(plain.centre - start);
  ColliderSlot* blocker = nullptr;
  // The last contact that is upright, too steep or overhead becomes the blocker.
  for (const Contact& c : plain.contacts)
    if (std::abs(c.hit.normal.y) <= kFlatNormal || !mover.Walkable(c.hit.normal)) blocker = c.hit.slot;
  // Counted down before the test below: a failure sets 5, the next four moves read 4, 3, 2, 1 and
  // skip the try against that blocker, and the fifth may try again.
  if (s.controllerNoStepMoves > 0) --s.controllerNoStepMoves;
  // A step that just failed against the same thing is not tried again for a few moves.
  bool recentlyFailed = blocker && blocker == s.controllerNoStep && s.controllerNoStepMoves > 0;
  // Steps only when the slide lost over 5% of the wanted distance. isGrounded() still holds the
  // previous move's result here, so a controller rising through the air does not step.
  if (cc.stepOffset > 0 && wanted > 1e-4f && blocker && !recentlyFailed && reached < wanted * 0.95f &&
      (cc.isGrounded() || motion.y <= 0)) {
    stepped.centre = start;
    float lift = cc.stepOffset + std::max(motion.y, 0.0f);
    SweepHit up = mover.Sweep(start, start + Vector3(0, lift, 0));
    float lifted = up.hit ? std::max(0.0f, up.fraction * lift - kGap) : lift;
    stepped.centre.y += lifted;
    if (up.hit) mover.Touch(stepped, up, math::kUp, lifted);
    mover.Slide(stepped, flat);
    // What was touched while lifted does not count as ground; only SetDown may set these again.
    stepped.landed = false;
    stepped.flags &= ~kCollisionBelow;
    // Only worth setting down when lifted it got further; when it did not, the obstacle is
    // taller than a step.
    if (Horizontal(stepped.centre - start) > reached + 1e-4f) {
      // Takes back the lift except for wanted upward motion, and adds wanted downward motion. With
      // an unhindered lift and stepOffset 0.3, motion.y 0.1 lifts 0.4 and lowers up to 0.3;
      // motion.y -0.2 lifts 0.3 and lowers up to 0.5.
      mover.SetDown(stepped, lifted - std::max(motion.y, 0.0f) + std::max(-motion.y, 0.0f));
      if (stepped.landed) chosen = &stepped;
    } else {
      s.controllerNoStep = blocker;
      s.controllerNoStepMoves = kNoStepMoves;
    }
  }

  Vector3 position = chosen->centre - offset;
  t.SetWorldPoseQuiet(position, t.rotation());
  // Read after the write above, so the controller's own move is not taken for a teleport next
  // time.
  s.controllerPose = t.poseVersion();
  s.seenPose = s.controllerPose;
  s.object->setWorldTransform(ColliderPose(s));
  // Refreshes the broadphase box at once, so rays and sweeps before the next simulation step find
  // the capsule at its new place.
  world.updateSingleAabb(s.object.get());
  s.controllerGround = (chosen->flags & kCollisionBelow) ? chosen->ground : nullptr;

  // Each slide that hit something gives one entry, so a collider touched twice in a move is
  // reported twice.
  for (const Contact& c : chosen->contacts) {
    ControllerColliderHit hit;
    hit.controller = &cc;
    hit.collider = c.hit.slot->collider;
    hit.gameObject = &c.hit.slot->collider->gameObject();
    hit.rigidbody = c.hit.slot->attached ? c.hit.slot->attached->rigidbody : nullptr;
    hit.point = c.hit.point;
    hit.normal = c.hit.normal;
    hit.moveDirection = c.direction;
    hit.moveLength = c.travel;
    hits.push_back(hit);
  }
  return chosen->flags;
}

CharacterController::CharacterController() { center = Vector3(0, 0, 0); }

void CharacterController::OnDisable() {
  Collider::OnDisable();
  velocity_ = Vector3(0);
  // Otherwise SimpleMove would go on with the old fall speed after the controller is enabled
  // again.
  simpleFallSpeed_ = 0;
}

unsigned CharacterController::Move(const Vector3& motion) {
  // A NaN or infinite motion would spread into the position, so it is refused and the flags are
  // cleared.
  if (!isActiveAndEnabled() || !math::IsFinite(motion)) return flags_ = kCollisionNone;
  ColliderSlot* s = SlotOf(*this);
  if (!s) return flags_ = kCollisionNone;
  PhysicsWorld::Impl& world = Physics(runtime()).impl();
  world.SyncIfNeeded();
  // A skipped move keeps the old flags and velocity, so a grounded controller stays grounded. With
  // minMoveDistance at 0 even a zero motion runs, touches nothing and clears the flags.
  if (glm::length(motion) < minMoveDistance) return flags_;
  Vector3 before = transform().position();
  std::vector<ControllerColliderHit> hits;
  flags_ = world.MoveController(*s, motion, hits);
  float dt = runtime().time().deltaTime();
  velocity_ = dt > 0 ? (transform().position() - before) / dt : Vector3(0);
  // A copy of the list that shares ownership: a listener may add or remove components while it is
  // walked.
  std::vector<std::shared_ptr<Component>> components = gameObject().components();
  for (const ControllerColliderHit& hit : hits)
    for (const auto& c : components) {
      // Checked again for each hit, because an earlier callback may have disabled or destroyed
      // this component.
      if (c->destroyRequested() || !c->isActiveAndEnabled()) continue;
      if (auto* listener = dynamic_cast<ControllerHitListener*>(c.get())) listener->OnControllerColliderHit(hit);
    }
  return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  float dt = runtime().time().deltaTime();
  Vector3 flat(speed.x, 0, speed.z);
  // Reset before gravity is added, so a grounded controller still presses down by one frame's
  // worth.
  if (isGrounded()) simpleFallSpeed_ = 0;
  simpleFallSpeed_ += 9.81f * dt;
  Move(flat * dt - Vector3(0, simpleFallSpeed_ * dt, 0));
  return isGrounded();
}

}  // namespace engine
