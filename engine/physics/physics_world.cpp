// PhysicsWorld: membership, keeping Bullet in step with transforms, stepping.
//
// Sections: construction · membership · flush (shapes, bodies) · transform sync · step.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/physics/shapes.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/terrain/terrain.h"

namespace engine {

// ---- construction ----

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime), impl_(std::make_unique<Impl>(*this)) {}
// Defaulted here, where Impl is a complete type, because the unique_ptr needs it in order to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Bullet calls the filter and the dispatcher for pairs of objects, and both go through `world`, so
// the pointers are set before anything can be added.
PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o), runtime(o.runtime()) {
  filter.world = this;
  dispatcher.world = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(btVector3(0, -9.81f, 0));
}

// Constraints go first because they refer to bodies, and bodies leave before the colliders whose
// shapes they use. Clearing each component's slot pointer means one that outlives this world finds
// null instead of freed memory.
PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints)
    if (j->constraint) world.removeConstraint(j->constraint.get());
  for (auto& b : bodies) {
    RemoveBodyObject(*b);
    b->rigidbody->SetWorldSlot(nullptr);
  }
  for (auto& s : colliders) {
    Unplace(*s);
    s->collider->SetWorldSlot(nullptr);
  }
  for (auto& j : joints) j->joint->SetWorldSlot(nullptr);
}

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }
void PhysicsWorld::SetGravity(const Vector3& g) {
  impl_->world.setGravity(ToBt(g));
  // Each Bullet body carries its own gravity, so sleeping ones must be given the new value too.
  // One that is not built yet gets it from PushBodySettings.
  for (auto& b : impl_->bodies)
    if (b->body && b->rigidbody->useGravity) b->body->setGravity(ToBt(g));
}

// Keeps the table symmetric, one bit per layer: ignoring 3 and 5 sets bit 5 in entry 3 and bit 3
// in entry 5, so either order of a pair gives the same answer.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) {
    LogError("IgnoreLayerCollision: layers must be 0 to 31");
    return;
  }
  unsigned& ab = impl_->ignoreLayers[a];
  unsigned& ba = impl_->ignoreLayers[b];
  if (ignore) {
    ab |= 1u << b;
    ba |= 1u << a;
  } else {
    ab &= ~(1u << b);
    ba &= ~(1u << a);
  }
  // Pairs already found must be checked again.
  auto& objects = impl_->world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (objects[i]->getBroadphaseHandle()) impl_->world.refreshBroadphaseProxy(objects[i]);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
  return (impl_->ignoreLayers[a] & (1u << b)) != 0;
}

void PhysicsWorld::OnPhysicsStep(float dt) { impl_->Step(dt); }
void PhysicsWorld::Simulate(float dt) { impl_->Step(dt); }

PhysicsWorld& Physics(Runtime& runtime) {
  // The world is created on first use and found again afterwards.
  if (auto* world = runtime.GetSystem<PhysicsWorld>()) return *world;
  return runtime.AddSystem<PhysicsWorld>(runtime);
}

PhysicsWorld& Physics() { return Physics(detail::CurrentRuntimeOrDie()); }

// Null for a component that is not in a world, which Add and Remove rely on to make repeated calls
// harmless.
ColliderSlot* SlotOf(const Collider& c) { return static_cast<ColliderSlot*>(c.worldSlot()); }
BodySlot* SlotOf(const Rigidbody& r) { return static_cast<BodySlot*>(r.worldSlot()); }

// ---- membership ----

void PhysicsWorld::Impl::Add(Collider& c) {
  if (c.worldSlot()) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &c;
  slot->serial = nextSerial++;
  // The tag's address becomes the Bullet object's user pointer. Slots live on the heap, so it
  // stays valid when the list of slots grows.
  slot->tag.collider = slot.get();
  c.SetWorldSlot(slot.get());
  colliders.push_back(std::move(slot));
  structureDirty = true;
}

void PhysicsWorld::Impl::Remove(Collider& c, bool notify) {
  ColliderSlot* s = SlotOf(c);
  if (!s) return;
  // Comes before the slot is marked dead, so the other side can still be told which collider it
  // lost.
  EndPairsOf(*s, notify);
  Unplace(*s);
  s->dead = true;
  c.SetWorldSlot(nullptr);
  // Controllers remember slots by plain pointer, so such references must be cleared before the
  // slot can be freed.
  for (auto& other : colliders)
    if (other->controllerGround == s) other->controllerGround = nullptr;
  for (auto& other : colliders)
    if (other->controllerNoStep == s) other->controllerNoStep = nullptr;
  auto it = std::find_if(colliders.begin(), colliders.end(), [s](const auto& p) { return p.get() == s; });
  if (it != colliders.end()) {
    deadColliders.push_back(std::move(*it));
    colliders.erase(it);
  }
  // During event delivery queued events may still point at the slot; Step frees it once they are
  // done.
  if (!dispatching) deadColliders.clear();
}

void PhysicsWorld::Impl::Add(Rigidbody& r) {
  if (r.worldSlot()) return;
  auto slot = std::make_unique<BodySlot>();
  slot->rigidbody = &r;
  slot->serial = nextSerial++;
  slot->tag.body = slot.get();
  r.SetWorldSlot(slot.get());
  bodies.push_back(std::move(slot));
  // Counts bodies per object so that FindBodyFor can pass over objects without one.
  ++bodyObjects[&r.gameObject()];
  // Colliders below it may now belong to it.
  for (Collider* c : r.gameObject().GetComponentsInChildren<Collider>(true))
    if (ColliderSlot* s = SlotOf(*c)) s->dirty = true;
  structureDirty = true;
}

void PhysicsWorld::Impl::Remove(Rigidbody& r) {
  BodySlot* b = SlotOf(r);
  if (!b) return;
  // Constraints hold references to the Bullet body and must be gone before it is. The joint keeps
  // its slot but is marked broken.
  for (auto& j : joints)
    if (j->a == b || j->b == b) {
      if (j->constraint) world.removeConstraint(j->constraint.get());
      j->constraint.reset();
      j->a = j->b = nullptr;
      j->broken = true;
    }
  // A copy, because Unplace erases from the body's own list. The colliders are marked dirty so
  // that the next Flush finds them another body or places them alone.
  std::vector<ColliderSlot*> attached = b->attachedColliders;
  for (ColliderSlot* s : attached) {
    EndPairsOf(*s);
    Unplace(*s);
    s->dirty = true;
  }
  RemoveBodyObject(*b);
  b->dead = true;
  r.SetWorldSlot(nullptr);
  if (auto held = bodyObjects.find(&r.gameObject()); held != bodyObjects.end() && --held->second <= 0)
    bodyObjects.erase(held);
  auto it = std::find_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; });
  if (it != bodies.end()) {
    deadBodies.push_back(std::move(*it));
    bodies.erase(it);
  }
  if (!dispatching) deadBodies.clear();
  structureDirty = true;
}

void PhysicsWorld::Impl::MarkDirty(ColliderSlot& s) {
  s.dirty = true;
  structureDirty = true;
}

// ---- flush ----

BodySlot* PhysicsWorld::Impl::FindBodyFor(Collider& c) const {
  // Controllers belong to no body even when parented under one, so they keep a Bullet object of
  // their own.
  if (c.shapeKind() == ColliderShape::Controller) return nullptr;
  // Runs for every collider that moved, every step: no list built on the way up, and only
  // the objects that hold a body are searched.
  if (bodyObjects.empty()) return nullptr;
  // Starts at the collider's own object and climbs, so the nearest body wins. A Rigidbody that has
  // no slot is passed over and the climb goes on.
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    if (!bodyObjects.contains(&t->gameObject())) continue;
    for (const auto& component : t->gameObject().components()) {
      if (component->destroyRequested()) continue;
      if (auto* r = dynamic_cast<Rigidbody*>(component.get()))
        if (BodySlot* b = SlotOf(*r)) return b;
    }
  }
  return nullptr;
}

bool PhysicsWorld::Impl::IsSolidStatic(const ColliderSlot& s) {
  return !s.attached && !s.collider->isTrigger && !s.isController();
}

// Undoes PlaceCollider completely and does nothing harmful to a slot that was not placed. Bullet
// objects leave the world before their shapes are released, since they refer to them by plain
// pointer.
void PhysicsWorld::Impl::Unplace(ColliderSlot& s) {
  terrains.erase(std::remove(terrains.begin(), terrains.end(), &s), terrains.end());
  if (s.object) {
    world.removeCollisionObject(s.object.get());
    s.object.reset();
  }
  for (auto& tree : s.trees) world.removeCollisionObject(tree.get());
  s.trees.clear();
  s.treeShapes.clear();
  // Placed again, a terrain builds its trees again.
  s.terrainTrees = 0;
  if (s.attached) {
    BodySlot& b = *s.attached;
    auto drop = [&](std::vector<ColliderSlot*>& list) { list.erase(std::remove(list.begin(), list.end(), &s), list.end()); };
    // The body's compound still lists this child until RebuildBody runs, so the body has to be
    // marked for the next Flush.
    if (s.member) {
      drop(b.members);
      b.dirty = true;
      structureDirty = true;
    }
    drop(b.attachedColliders);
  }
  s.attached = nullptr;
  s.member = false;
  s.childIndex = -1;
  s.shape.reset();
}

btTransform PhysicsWorld::Impl::ColliderPose(const ColliderSlot& s) const {
  const Transform& t = s.collider->transform();
  btTransform pose = ToBt(t.position(), t.rotation());
  if (s.isController()) pose.setRotation(btQuaternion::getIdentity());  // always upright
  return s.shape ? pose * s.shape->offset : pose;
}

// Bullet puts a body's origin at its centre of mass. An unrotated object at (0, 2, 0) whose centre
// is offset by (0, -0.5, 0) has its body at (0, 1.5, 0).
btTransform PhysicsWorld::Impl::BodyPose(const BodySlot& b) const {
  const Transform& t = b.rigidbody->transform();
  return ToBt(t.position(), t.rotation()) * b.centerOffset;
}

// A collider ends up in one of three ways: a wheel gets no Bullet object, a solid collider on a
// body becomes a child of that body's compound, and anything else gets an object of its own.
// Triggers on a body are attached to it but stay out of the compound, since they must not push.
void PhysicsWorld::Impl::PlaceCollider(ColliderSlot& s) {
  Unplace(s);
  s.dirty = false;
  Collider& c = *s.collider;
  BodySlot* body = FindBodyFor(c);
  s.attached = body;
  if (body) body->attachedColliders.push_back(&s);
  if (s.isWheel()) return;  // wheels are rays, stepped with their body
  bool member = body && !c.isTrigger;
  s.shape = BuildShape(c, member);
  // Stays attached but absent from Bullet until it is marked dirty again.
  if (!s.shape) return;
  if (member) {
    s.member = true;
    body->members.push_back(&s);
    body->dirty = true;
    return;
  }
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape->shape.get());
  s.object->setUserPointer(&s.tag);
  s.object->setFriction(c.friction);
  s.object->setRestitution(c.bounciness);
  int flags = s.object->getCollisionFlags();
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // These objects are moved by transforms, so they are kinematic. They are also kept awake,
  // because the dispatcher skips a pair when both sides are inactive.
  if (s.isController() || c.isTrigger || body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    s.object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  }
  s.object->setCollisionFlags(flags);
  s.object->setWorldTransform(ColliderPose(s));
  s.seenPose = c.transform().poseVersion();
  // Bullet's own group masks let everything through, which leaves the choice to PairFilter and the
  // layer table.
  world.addCollisionObject(s.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  if (c.shapeKind() == ColliderShape::Terrain) {
    terrains.push_back(&s);
    SyncTerrain(s);
  }
}

void PhysicsWorld::Impl::RemoveBodyObject(BodySlot& b) {
  if (b.body) {
    // Constraints refer to the btRigidBody and must go first. Their slots remain with an empty
    // constraint, so RebuildJoints can tell which ones lack one.
    for (auto& j : joints)
      if ((j->a == &b || j->b == &b) && j->constraint) {
        world.removeConstraint(j->constraint.get());
        j->constraint.reset();
      }
    world.removeRigidBody(b.body.get());
    b.body.reset();
  }
}

// Makes the Bullet body anew from its members, carrying over its velocity, so adding a collider to
// a flying body does not stop it. Without an old body the pending velocities are used, if any were
// set.
void PhysicsWorld::Impl::RebuildBody(BodySlot& b) {
  b.dirty = false;
  Vector3 linear = b.pendingVelocity, angular = b.pendingAngular;
  bool keepVelocity = false;
  if (b.body) {
    linear = FromBt(b.body->getLinearVelocity());
    angular = FromBt(b.body->getAngularVelocity());
    keepVelocity = true;
  }
  RemoveBodyObject(b);
  Rigidbody& r = *b.rigidbody;
  const Transform& t = r.transform();
  // The scale is applied here because Bullet's pose has none. BodyPose reads this offset, so it
  // must be set first.
  b.centerOffset = btTransform(btQuaternion::getIdentity(), ToBt(r.centerOfMass() * t.lossyScale()));
  btTransform bodyPose = BodyPose(b);
  btTransform toBody = bodyPose.inverse();

  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
  // A fixed order by serial keeps child indices equal to places in `members`, which
  // ResolveCollider depends on, and makes the earliest collider supply the friction and bounciness
  // of the whole body.
  std::sort(b.members.begin(), b.members.end(), [](auto* x, auto* y) { return x->serial < y->serial; });
  for (size_t i = 0; i < b.members.size(); ++i) {
    ColliderSlot* s = b.members[i];
    s->childIndex = static_cast<int>(i);
    b.compound->addChildShape(toBody * ColliderPose(*s), s->shape->shape.get());
  }
  btCollisionShape* shape = b.compound.get();
  if (b.members.empty()) {
    b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  }
  // Bullet reads a mass of zero as immovable, so a dynamic body gets at least 1e-4.
  float mass = r.isKinematic ? 0 : std::max(r.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    // An empty compound gives no inertia to work with, and Bullet treats zero inertia as unable to
    // turn. A mass of 2 gets 0.2 on each axis.
    if (b.members.empty()) inertia = btVector3(1, 1, 1) * mass * 0.1f;
    else b.compound->calculateLocalInertia(mass, inertia);
  }
  b.motion = std::make_unique<SimpleMotionState>();
  // Given a motion state, btRigidBody reads its starting pose from there, so the pose is filled in
  // before the body is constructed.
  b.motion->pose = bodyPose;
  btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), shape, inertia);
  if (!b.members.empty()) {
    info.m_friction = b.members.front()->collider->friction;
    info.m_restitution = b.members.front()->collider->bounciness;
  }
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b.tag);
  int flags = b.body->getCollisionFlags();
  if (r.isKinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setActivationState(DISABLE_DEACTIVATION);
  }
  if (b.members.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.body->setCollisionFlags(flags);
  world.addRigidBody(b.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  // Must follow addRigidBody, which gives a dynamic body the world's gravity and would overwrite
  // the setting of one with useGravity off.
  PushBodySettings(b, true);
  if (!r.isKinematic && (keepVelocity || b.hasPendingVelocity)) b.body->setLinearVelocity(ToBt(linear));
  if (!r.isKinematic && (keepVelocity || b.hasPendingAngular)) b.body->setAngularVelocity(ToBt(angular));
  b.hasPendingVelocity = b.hasPendingAngular = false;
  b.seenPose = t.poseVersion();
  for (auto& j : joints)
    if (!j->constraint) structureDirty = true;
}

// Compares the component's public fields with the values last pushed and sends what changed, so
// code can simply assign them between steps. `force` sends everything to a freshly built body.
void PhysicsWorld::Impl::PushBodySettings(BodySlot& b, bool force) {
  Rigidbody& r = *b.rigidbody;
  if (!b.body) return;
  if (force || r.isKinematic != b.kinematic || std::max(r.mass, 1e-4f) != b.mass) {
    // Switching between kinematic and dynamic needs other flags and another mass, so the body is
    // rebuilt; the remaining settings are pushed by that rebuild.
    if (!force && r.isKinematic != b.kinematic) {
      b.kinematic = r.isKinematic;
      b.dirty = true;  // rebuilt with the new mass and flags
      structureDirty = true;
      return;
    }
    b.kinematic = r.isKinematic;
    b.mass = std::max(r.mass, 1e-4f);
    // A forced call skips this because the body was just constructed with its mass and inertia.
    if (!r.isKinematic && !force) {
      btVector3 inertia(1, 1, 1);
      if (b.compound && b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(b.mass, inertia);
      else inertia *= b.mass * 0.1f;
      b.body->setMassProps(b.mass, inertia);
      b.body->updateInertiaTensor();
    }
  }
  if (force || r.drag != b.drag || r.angularDrag != b.angularDrag) {
    b.drag = r.drag;
    b.angularDrag = r.angularDrag;
    // Damping per second as Bullet's fraction lost per second.
    auto fraction = [](float perSecond) { return std::clamp(1.0f - 1.0f / (1.0f + std::max(perSecond, 0.0f)), 0.0f, 1.0f); };
    // A drag of 1 becomes 0.5 and 3 becomes 0.75, while zero or less becomes 0, so the result
    // stays within the 0 to 1 that Bullet accepts.
    b.body->setDamping(fraction(r.drag), fraction(r.angularDrag));
  }
  if (force || r.useGravity != b.useGravity) {
    b.useGravity = r.useGravity;
    b.body->setGravity(r.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    // A sleeping body would otherwise hang in the air after its gravity is turned on.
    b.body->activate(true);
  }
  if (force || r.constraints != b.constraints) {
    b.constraints = r.constraints;
    unsigned c = r.constraints;
    // A factor of 0 cancels motion along that axis: with just kFreezePositionY set the factor is
    // (1, 0, 1).
    b.body->setLinearFactor(btVector3((c & kFreezePositionX) ? 0 : 1, (c & kFreezePositionY) ? 0 : 1,
                                      (c & kFreezePositionZ) ? 0 : 1));
    b.body->setAngularFactor(btVector3((c & kFreezeRotationX) ? 0 : 1, (c & kFreezeRotationY) ? 0 : 1,
                                       (c & kFreezeRotationZ) ? 0 : 1));
  }
}

void PhysicsWorld::Impl::Flush() {
  if (!structureDirty) return;
  structureDirty = false;
  // Bodies first, so colliders find them.
  for (auto& s : colliders)
    if (s->dirty) PlaceCollider(*s);
  // Runs after the colliders, because placing them fills the member lists and marks bodies dirty.
  for (auto& b : bodies)
    if (b->dirty) RebuildBody(*b);
  for (auto& b : bodies) {
    // The mass is shared equally among the wheels: 1200 on four wheels gives 300 each. The
    // division is reached just when there is a wheel, so the count cannot be zero.
    float total = b->rigidbody->mass;
    int wheels = 0;
    for (ColliderSlot* s : b->attachedColliders) wheels += s->isWheel() ? 1 : 0;
    for (ColliderSlot* s : b->attachedColliders)
      if (s->isWheel()) static_cast<WheelCollider*>(s->collider)->state().sprungMass = total / static_cast<float>(wheels);
  }
  // Comes after the bodies, since a constraint needs the Bullet bodies it connects.
  RebuildJoints();
  structureDirty = false;
}

void PhysicsWorld::Impl::SyncTerrain(ColliderSlot& s) {
  auto* terrain = s.collider->gameObject().GetComponent<Terrain>();
  if (!terrain || !terrain->terrainData || !s.object) return;
  const TerrainData& data = *terrain->terrainData;
  if (s.terrainHeights != data.heightsVersion()) {
    s.terrainHeights = data.heightsVersion();
    s.terrainTrees = 0;
    // The whole collider again (the height field keeps a pointer to its samples).
    s.dirty = true;
    structureDirty = true;
    return;
  }
  // Trees are planted again when their version changes or when Unplace has reset the stored one.
  if (s.terrainTrees == data.treesVersion()) return;
  s.terrainTrees = data.treesVersion();
  for (auto& tree : s.trees) world.removeCollisionObject(tree.get());
  s.trees.clear();
  s.treeShapes.clear();
  auto& c = static_cast<TerrainCollider&>(*s.collider);
  if (!c.treeColliders) return;
  Vector3 base = terrain->GetPosition();
  for (const TreeInstance& tree : data.treeInstances()) {
    const TreePrototype& p = data.treePrototypes()[static_cast<size_t>(tree.prototypeIndex)];
    if (p.colliderRadius <= 0) continue;
    float r = p.colliderRadius * tree.widthScale;
    // btCapsuleShape takes the distance between the two cap centres. With radius 0.5 and height 4
    // that is 3; a height below twice the radius is raised to it, which leaves a sphere.
    float h = std::max(p.colliderHeight * tree.heightScale, 2 * r);
    auto shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    // Trees share the terrain's tag, so events and queries report the terrain's collider.
    object->setUserPointer(&s.tag);
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    Vector3 foot = data.TreeFootPosition(tree, base);
    // A capsule's origin is its middle, so it is lifted by half its height to stand on the foot
    // position.
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(foot + Vector3(0, h * 0.5f, 0))));
    world.addCollisionObject(object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    s.trees.push_back(std::move(object));
    s.treeShapes.push_back(std::move(shape));
  }
}

// ---- transform sync ----

void PhysicsWorld::Impl::SyncIfNeeded() {
  long long frame = runtime.time().frameCount(), step = runtime.time().physicsStepCount();
  // Repeated queries in one frame and step share a single sync unless the structure changed. A
  // transform moved after that sync waits for the next one.
  if (!structureDirty && frame == syncedFrame && step == syncedStep) return;
  SyncTransforms();
}

// Flushes three times: for changes already waiting, for colliders found to have another body, and
// for bodies whose kinematic setting changed. Pose versions show which transforms moved since they
// were last seen.
void PhysicsWorld::Impl::SyncTransforms() {
  syncedFrame = runtime.time().frameCount();
  syncedStep = runtime.time().physicsStepCount();
  Flush();
  for (auto& s : colliders) {
    if (s->collider->shapeKind() == ColliderShape::Terrain) SyncTerrain(*s);
    unsigned version = s->collider->transform().poseVersion();
    if (version == s->seenPose) continue;
    s->seenPose = version;
    // A move may mean a new parent: check which body it belongs to.
    if (FindBodyFor(*s->collider) != s->attached) {
      MarkDirty(*s);
      continue;
    }
    // A member of a compound has no object of its own and is carried by its body.
    if (s->object) {
      s->object->setWorldTransform(ColliderPose(*s));
      world.updateSingleAabb(s->object.get());
    }
  }
  Flush();
  for (auto& b : bodies) {
    PushBodySettings(*b, false);
    // The Flush at the end rebuilds this body at its current pose.
    if (b->dirty) continue;
    if (!b->body) continue;
    Rigidbody& r = *b->rigidbody;
    unsigned version = r.transform().poseVersion();
    if (r.isKinematic) {
      // A requested move target takes precedence over the transform, and WriteBackBodies later
      // copies it to the object.
      btTransform target = b->hasMoveTarget ? b->moveTarget : BodyPose(*b);
      if (b->hasMoveTarget || version != b->seenPose) {
        // Bullet derives the kinematic velocity from the last pose and this one.
        b->motion->pose = target;
        b->body->setWorldTransform(target);
        b->seenPose = version;
        world.updateSingleAabb(b->body.get());
      }
      continue;
    }
    // WriteBackBodies records the version of its own writes, so a difference means other code
    // moved the object. The body jumps there and wakes. Bullet passes the interpolation pose to
    // the motion state, so that has to jump too.
    if (version != b->seenPose) {
      b->seenPose = version;
      btTransform pose = BodyPose(*b);
      b->body->setWorldTransform(pose);
      b->body->setInterpolationWorldTransform(pose);
      b->motion->pose = pose;
      b->body->activate(true);
      world.updateSingleAabb(b->body.get());
    }
  }
  Flush();
}

void PhysicsWorld::Impl::WriteBackBodies() {
  for (auto& b : bodies) {
    if (!b->body) continue;
    Rigidbody& r = *b->rigidbody;
    Transform& t = r.transform();
    if (r.isKinematic) {
      if (b->hasMoveTarget) {
        // The inverse offset leads from the centre of mass back to the object's origin, the
        // reverse of BodyPose.
        btTransform object = b->moveTarget * b->centerOffset.inverse();
        t.SetWorldPoseQuiet(FromBt(object.getOrigin()), glm::normalize(FromBt(object.getRotation())));
        b->hasMoveTarget = false;
        b->seenPose = t.poseVersion();
      }
      continue;
    }
    // A sleeping body has not moved, so its transform is left alone.
    if (!b->body->isActive()) continue;
    btTransform object = b->body->getWorldTransform() * b->centerOffset.inverse();
    t.SetWorldPoseQuiet(FromBt(object.getOrigin()), glm::normalize(FromBt(object.getRotation())));
    // Without this the next sync would take the simulation's own result for a move by code and
    // wake the body every step.
    b->seenPose = t.poseVersion();
  }
  // Triggers and controllers riding on bodies follow at once.
  for (auto& s : colliders) {
    if (!s->object || !s->attached) continue;
    unsigned version = s->collider->transform().poseVersion();
    if (version == s->seenPose) continue;
    s->seenPose = version;
    s->object->setWorldTransform(ColliderPose(*s));
    world.updateSingleAabb(s->object.get());
  }
}

// ---- step ----

void PhysicsWorld::Impl::Step(float dt) {
  // Also refuses NaN.
  if (!(dt > 0)) return;
  SyncTransforms();
  StepWheels(dt);
  // With zero substeps allowed Bullet advances by exactly dt in one step and carries no remainder
  // over.
  world.stepSimulation(dt, 0);
  // Comes before the events, so listeners see the transforms as they are after the step.
  WriteBackBodies();
  // Static colliders moved by code during the step's hooks are caught at the next sync.
  CollectAndDispatchEvents();
  // The events are done, so the slots that listeners removed can be freed.
  deadColliders.clear();
  deadBodies.clear();
}

}  // namespace engine
