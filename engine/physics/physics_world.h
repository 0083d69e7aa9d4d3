#pragma once
// The physics of one runtime: a Bullet world behind this interface. Stepped by the runtime at the
// fixed step (FixedUpdate hooks run first, then the simulation and its trigger/contact events).
// Queries see the world as of the last step, plus colliders added or moved since (the first
// query of each step or frame catches up with moved transforms).
#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/runtime/math.h"
#include "engine/runtime/system.h"

namespace engine {

class Runtime;
class Joint;

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Runtime& runtime() const { return *runtime_; }

  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);
  // Whether queries count triggers when asked with QueryTriggerInteraction::UseGlobal.
  bool queriesHitTriggers = true;

  // 32 layers; all pairs collide until told otherwise.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // First hit along a ray.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
               float maxDistance = kInfinity, unsigned layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along a ray, once each, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                     unsigned layerMask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit = nullptr,
                unsigned layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit = nullptr,
                  float maxDistance = kInfinity, unsigned layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider a moving sphere touches, once each, nearest first.
  std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                        float maxDistance = kInfinity, unsigned layerMask = kDefaultRaycastLayers,
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider touching or inside a sphere.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, unsigned layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool CheckSphere(const Vector3& center, float radius, unsigned layerMask = kAllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // System phases.
  int order() const override { return -100; }
  void OnPhysicsStep(float dt) override;
  // Steps the simulation once without the runtime (benchmarks, tools).
  void Simulate(float dt);

  // Internal, used by the physics components.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  Runtime* runtime_;
  std::unique_ptr<Impl> impl_;
};

// The physics world of a runtime (made on first use) and of the current runtime.
PhysicsWorld& Physics(Runtime& runtime);
PhysicsWorld& Physics();

}  // namespace engine
