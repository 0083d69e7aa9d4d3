#pragma once
// Private: the Bullet side of PhysicsWorld. Included only by engine/physics .cpp files.
//
// Sections: records (ColliderSlot, BodySlot, JointSlot) · conversions · PhysicsWorld::Impl.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

class Runtime;
struct BodySlot;
struct ColliderSlot;

// What a btCollisionObject's user pointer points at.
struct ObjectTag {
  ColliderSlot* collider = nullptr;  // own object of a collider (or one of a terrain's trees)
  BodySlot* body = nullptr;          // a body's compound: the child index names the collider
};

// A built shape and everything it keeps alive.
struct ShapeData {
  std::unique_ptr<btCollisionShape> shape;
  btTransform offset = btTransform::getIdentity();  // from the collider's pose to the shape
  std::vector<float> heights;                       // height fields: world units
  int gridResolution = 0;                           // height fields: samples per side
  Vector3 gridCell{0};                              // height fields: sample spacing
  std::vector<btVector3> points;                    // meshes
  std::vector<int> triangles;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
};

struct ColliderSlot {
  Collider* collider = nullptr;
  unsigned long long serial = 0;     // creation order: stable event order
  bool dead = false;
  bool dirty = true;                 // rebuild shape and placement on the next flush
  BodySlot* attached = nullptr;      // the body it belongs to (triggers too)
  bool member = false;               // part of the attached body's compound
  int childIndex = -1;
  std::unique_ptr<ShapeData> shape;
  std::unique_ptr<btCollisionObject> object;   // own object: static, trigger or controller
  std::vector<std::unique_ptr<btCollisionObject>> trees;
  std::vector<std::unique_ptr<btCollisionShape>> treeShapes;
  unsigned seenPose = ~0u;
  unsigned terrainHeights = 0, terrainTrees = 0;
  ObjectTag tag;
  // Controllers: the pose version they wrote last, and the collider they stood on.
  unsigned controllerPose = ~0u;
  ColliderSlot* controllerGround = nullptr;
  // The collider a step over failed against, and how many more moves to not try it again.
  ColliderSlot* controllerNoStep = nullptr;
  int controllerNoStepMoves = 0;

  bool isTrigger() const { return collider->isTrigger; }
  bool isController() const { return collider->shapeKind() == ColliderShape::Controller; }
  bool isWheel() const { return collider->shapeKind() == ColliderShape::Wheel; }
};

struct SimpleMotionState : btMotionState {
  btTransform pose = btTransform::getIdentity();
  void getWorldTransform(btTransform& t) const override { t = pose; }
  void setWorldTransform(const btTransform& t) override { pose = t; }
};

struct BodySlot {
  Rigidbody* rigidbody = nullptr;
  unsigned long long serial = 0;
  bool dead = false;
  bool dirty = true;
  std::vector<ColliderSlot*> members;          // compound children in order
  std::vector<ColliderSlot*> attachedColliders;  // members, triggers, wheels
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<SimpleMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  btTransform centerOffset = btTransform::getIdentity();  // object pose → body (centre of mass)
  unsigned seenPose = ~0u;
  ObjectTag tag;
  // Last values pushed to Bullet.
  float mass = -1, drag = -1, angularDrag = -1;
  bool useGravity = true, kinematic = false;
  unsigned constraints = ~0u;
  // Pending values for a body not yet built.
  Vector3 pendingVelocity{0}, pendingAngular{0};
  bool hasPendingVelocity = false, hasPendingAngular = false;
  bool hasMoveTarget = false;
  btTransform moveTarget = btTransform::getIdentity();
};

struct JointSlot {
  Joint* joint = nullptr;
  bool dead = false;
  BodySlot* a = nullptr;
  BodySlot* b = nullptr;
  bool broken = false;  // one of its bodies went: it stays gone
  std::unique_ptr<btTypedConstraint> constraint;
};

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& r) { return btTransform(ToBt(r), ToBt(p)); }

// The broadphase and the per-step pair check share one rule set.
struct PairFilter : btOverlapFilterCallback {
  PhysicsWorld::Impl* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct Dispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  PhysicsWorld::Impl* world = nullptr;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;
};

// One touching pair after a step.
struct TouchingPair {
  ColliderSlot* a = nullptr;  // lower serial first
  ColliderSlot* b = nullptr;
  bool trigger = false;
  std::vector<ContactPoint> contacts;  // as seen from a
  Vector3 impulse{0};
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& owner;
  Runtime& runtime;
  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  unsigned ignoreLayers[kLayerCount] = {};

  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::vector<std::unique_ptr<BodySlot>> bodies;
  // Objects holding a body, with how many: a collider's search for its body looks only at these.
  std::unordered_map<const GameObject*, int> bodyObjects;
  std::vector<std::unique_ptr<JointSlot>> joints;
  std::vector<ColliderSlot*> terrains;  // placed terrain colliders (controllers sweep them apart)
  std::vector<std::unique_ptr<ColliderSlot>> deadColliders;
  std::vector<std::unique_ptr<BodySlot>> deadBodies;
  unsigned long long nextSerial = 1;
  bool structureDirty = false;
  long long syncedFrame = -1, syncedStep = -1;
  std::vector<TouchingPair> touching;
  int dispatching = 0;

  // ---- membership (components call these) ----
  void Add(Collider& c);
  void Remove(Collider& c, bool notify = true);
  void Add(Rigidbody& r);
  void Remove(Rigidbody& r);
  void Add(Joint& j);
  void Remove(Joint& j);
  void MarkDirty(ColliderSlot& s);

  // ---- keeping Bullet in step with the scene ----
  void SyncIfNeeded();          // once per step or frame, or after structural changes
  void SyncTransforms();
  void Flush();                 // rebuild dirty colliders and bodies
  void PlaceCollider(ColliderSlot& s);
  void Unplace(ColliderSlot& s);
  void RebuildBody(BodySlot& b);
  void RemoveBodyObject(BodySlot& b);
  void PushBodySettings(BodySlot& b, bool force);
  void RebuildJoints();
  void SyncTerrain(ColliderSlot& s);
  BodySlot* FindBodyFor(Collider& c) const;
  btTransform ColliderPose(const ColliderSlot& s) const;   // world pose of its shape
  btTransform BodyPose(const BodySlot& b) const;            // from the object's transform
  void WriteBackBodies();

  // ---- stepping ----
  void Step(float dt);
  void StepWheels(float dt);
  void CollectAndDispatchEvents();
  void EndPairsOf(ColliderSlot& s, bool notify = true);

  // ---- rules ----
  bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b, bool full) const;
  bool LayersCollide(int a, int b) const { return !(ignoreLayers[a & 31] & (1u << (b & 31))); }
  static bool IsSolidStatic(const ColliderSlot& s);
  // True when `controller` is parented (at any depth) to the object of `other` or of its body.
  static bool ParentedTo(const ColliderSlot& controller, const ColliderSlot& other);

  // ---- lookups ----
  ColliderSlot* ResolveCollider(const btCollisionObject* object, int childIndex) const;
  bool Accepts(const ColliderSlot& s, unsigned layerMask, bool triggers) const;
  bool QueryTriggers(QueryTriggerInteraction q) const;
  RaycastHit MakeHit(ColliderSlot& s, const btVector3& point, const btVector3& normal, float distance) const;

  // ---- character controllers ----
  unsigned MoveController(ColliderSlot& s, const Vector3& motion, std::vector<ControllerColliderHit>& hits);
};

ColliderSlot* SlotOf(const Collider& c);
BodySlot* SlotOf(const Rigidbody& r);

}  // namespace engine
