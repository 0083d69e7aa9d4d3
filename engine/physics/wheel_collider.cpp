// Wheels: one ray of suspension per wheel, a spring and damper, and tyre forces at the contact.
//
// Model: the spring holds sprungMass × g at targetPosition plus spring × (travel − target);
// the tread rolls with the ground when it can; drive and brake forces are limited by the
// friction of the load; sideways grip removes the sideways speed of the contact up to the same
// limit. Slip is what is left: contact speed against tread speed, and sideways speed.
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/runtime/game_object.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRollInfluence = 0.1f;

const ObjectTag* TagOf(const btCollisionObject* o) { return static_cast<const ObjectTag*>(o->getUserPointer()); }

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  const PhysicsWorld::Impl& world;
  const BodySlot& body;
  int layer;
  ColliderSlot* slot = nullptr;

  WheelRay(const PhysicsWorld::Impl& w, const BodySlot& b, int l, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), world(w), body(b), layer(l) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact enough for a spring
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!tag) return false;
    if (tag->body) return tag->body != &body && !tag->body->dead;
    const ColliderSlot& s = *tag->collider;
    return !s.dead && !s.collider->isTrigger && s.attached != &body && !s.isController() &&
           world.LayersCollide(layer, s.collider->gameObject().layer());
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* s = world.ResolveCollider(r.m_collisionObject, child);
    if (!s) return m_closestHitFraction;
    btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    slot = s;
    return f;
  }
};

}  // namespace

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!state_->grounded) return false;
  hit = state_->hit;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  Vector3 up = t.up();
  Vector3 centre = t.TransformPoint(center);
  float drop = suspensionDistance - (state_->grounded ? state_->compression : 0);
  position = centre - up * drop;
  rotation = t.rotation() * math::AngleAxis(steerAngle, math::kUp) *
             math::AngleAxis(glm::degrees(state_->spin), math::kRight);
}

void PhysicsWorld::Impl::StepWheels(float dt) {
  float g = world.getGravity().length();
  for (auto& b : bodies) {
    if (!b->body || b->rigidbody->isKinematic) continue;
    btRigidBody& body = *b->body;
    int grounded = 0;
    for (ColliderSlot* s : b->attachedColliders)
      if (s->isWheel() && !s->dead && static_cast<WheelCollider*>(s->collider)->isGrounded()) ++grounded;
    for (ColliderSlot* s : b->attachedColliders) {
      if (!s->isWheel() || s->dead) continue;
      auto& w = static_cast<WheelCollider&>(*s->collider);
      if (!w.isActiveAndEnabled()) continue;
      WheelCollider::State& st = w.state();
      const Transform& t = w.transform();
      Vector3 up = t.up();
      Vector3 centre = t.TransformPoint(w.center);
      float reach = std::max(w.suspensionDistance, 0.0f) + std::max(w.radius, 0.01f);
      btVector3 from = ToBt(centre), to = ToBt(centre - up * reach);
      WheelRay ray(*this, *b, w.gameObject().layer(), from, to);
      world.rayTest(from, to, ray);
      float inertia = std::max(0.5f * w.mass * w.radius * w.radius, 1e-3f);
      float radius = std::max(w.radius, 0.01f);

      if (!ray.hasHit() || !ray.slot) {
        st.grounded = false;
        st.compression = 0;
        st.hit = WheelHit{};
        // A free wheel: the motor spins it, the brake stops it.
        st.angularVelocity += w.motorTorque / inertia * dt;
        float stop = std::abs(w.brakeTorque) / inertia * dt;
        st.angularVelocity = st.angularVelocity > 0 ? std::max(0.0f, st.angularVelocity - stop)
                                                    : std::min(0.0f, st.angularVelocity + stop);
      } else {
        Vector3 point = FromBt(ray.m_hitPointWorld);
        Vector3 normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
        float distance = ray.m_closestHitFraction * reach;
        float compression = std::clamp(reach - distance, 0.0f, std::max(w.suspensionDistance, 0.0f));
        float speed = (compression - st.compression) / dt;
        if (!st.grounded) speed = 0;
        st.compression = compression;
        st.grounded = true;

        float target = std::clamp(w.suspensionSpring.targetPosition, 0.0f, 1.0f) * w.suspensionDistance;
        float load = st.sprungMass * g + w.suspensionSpring.spring * (compression - target) +
                     w.suspensionSpring.damper * speed;
        load = std::max(load, 0.0f);

        // Contact frame: forward turned by steering, laid on the ground.
        Quaternion steer = t.rotation() * math::AngleAxis(w.steerAngle, math::kUp);
        Vector3 forward = steer * math::kForward;
        forward = glm::normalize(forward - normal * glm::dot(forward, normal));
        Vector3 sideways = glm::cross(normal, forward);  // to the right

        float grip = std::max(w.frictionCoefficient, 0.0f) * load;
        // Tyre forces act with a shortened lever above and below the centre of mass: a rigid
        // tyre model otherwise rolls the body far more than real tyres do.
        Vector3 com = FromBt(body.getCenterOfMassPosition());
        Vector3 at = point + up * w.forceAppPointDistance;
        Vector3 lever = at - com;
        lever -= up * glm::dot(lever, up) * (1 - kRollInfluence);
        btVector3 arm = ToBt(com + lever) - body.getCenterOfMassPosition();
        Vector3 v = FromBt(body.getVelocityInLocalPoint(ToBt(point) - body.getCenterOfMassPosition()));
        float vForward = glm::dot(v, forward);
        float vSide = glm::dot(v, sideways);

        // Mass the contact moves with, per direction, shared by the wheels on the ground.
        float share = 1.0f / static_cast<float>(std::max(grounded, 1));
        float sideMass = share / std::max(body.computeImpulseDenominator(ToBt(com + lever), ToBt(sideways)), 1e-6f);
        float forwardMass = share / std::max(body.computeImpulseDenominator(ToBt(com + lever), ToBt(forward)), 1e-6f);
        // Drive: the torque pushes the ground; brake: against the rolling, never past a stop.
        float drive = w.motorTorque / radius;
        float brake = std::abs(w.brakeTorque) / radius;
        float stopping = std::abs(vForward) * forwardMass / dt;
        float braking = std::min(brake, stopping) * (vForward > 0 ? -1.0f : 1.0f);
        float longitudinal = std::clamp(drive + braking, -grip, grip);
        // Sideways: remove the sideways speed within this step, limited by grip.
        float lateral = std::clamp(-vSide * sideMass / dt, -grip, grip);

        float rolling = vForward / radius;
        bool spinning = std::abs(drive + braking) > grip && grip > 0;
        st.angularVelocity = spinning ? rolling + (drive + braking - longitudinal) * radius / inertia * dt : rolling;

        body.activate(true);
        body.applyForce(ToBt(normal * load), ToBt(point) - body.getCenterOfMassPosition());
        body.applyForce(ToBt(forward * longitudinal + sideways * lateral), arm);

        st.hit.point = point;
        st.hit.normal = normal;
        st.hit.forwardDir = forward;
        st.hit.sidewaysDir = sideways;
        st.hit.force = load;
        st.hit.forwardSlip = vForward - st.angularVelocity * radius;
        st.hit.sidewaysSlip = vSide;
        st.hit.collider = ray.slot->collider;
      }
      st.spin = std::fmod(st.spin + st.angularVelocity * dt, kTwoPi);
      st.rpm = st.angularVelocity * 60.0f / kTwoPi;
    }
  }
}

}  // namespace engine
