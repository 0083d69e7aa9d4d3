/*
 * Carries reads and writes of a rigid body over to its Bullet counterpart. Most calls go through
 * Built(), which flushes pending changes before handing out the body. While no Bullet body exists,
 * velocities wait in the BodySlot but forces are dropped. Kinematic bodies ignore velocities and
 * forces and are moved through a target stored in the slot, while other bodies have their
 * transform set directly. Non-finite velocities, forces and targets are turned away before they
 * reach Bullet.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// The built Bullet body, after catching up with pending changes (null when not in a world).
btRigidBody* Built(const Rigidbody& r) {
  BodySlot* b = SlotOf(r);
  if (!b) return nullptr;
  // Flush before reading the pointer, since a dirty slot may not have its up-to-date body yet. The
  // result can still be null, so callers check it.
  if (b->dirty) Physics(r.runtime()).impl().Flush();
  return b->body.get();
}

// Keeps the mass above zero, which Bullet would treat as static: a mass of 0 counts as 0.0001 in
// the mass-scaled force modes.
float MassOf(const Rigidbody& r) { return std::max(r.mass, 1e-4f); }

}  // namespace

void Rigidbody::OnEnable() { Physics(runtime()).impl().Add(*this); }
void Rigidbody::OnDisable() {
  // Physics() would make a world on first use; looking the system up instead means that disabling
  // without a world does nothing.
  if (auto* world = runtime().GetSystem<PhysicsWorld>()) world->impl().Remove(*this);
}

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* body = Built(*this)) return FromBt(body->getLinearVelocity());
  BodySlot* b = SlotOf(*this);
  return b ? b->pendingVelocity : Vector3(0);
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!math::IsFinite(v)) return;
  if (btRigidBody* body = Built(*this)) {
    if (isKinematic) return;
    body->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, so without this the new value would
    // have no effect until something else woke it.
    body->activate(true);
  } else if (BodySlot* b = SlotOf(*this)) {
    // Kept until a body exists; velocity() reads the same value back meanwhile.
    b->pendingVelocity = v;
    b->hasPendingVelocity = true;
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* body = Built(*this)) return FromBt(body->getAngularVelocity());
  BodySlot* b = SlotOf(*this);
  return b ? b->pendingAngular : Vector3(0);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!math::IsFinite(w)) return;
  if (btRigidBody* body = Built(*this)) {
    if (isKinematic) return;
    body->setAngularVelocity(ToBt(w));
    body->activate(true);
  } else if (BodySlot* b = SlotOf(*this)) {
    b->pendingAngular = w;
    b->hasPendingAngular = true;
  }
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  if (!math::IsFinite(local)) return;
  centerOfMass_ = local;
  if (BodySlot* b = SlotOf(*this)) {
    // Only marks the slot and the world; the next call that goes through Built() does the flush.
    b->dirty = true;
    Physics(runtime()).impl().structureDirty = true;
  }
}

Vector3 Rigidbody::worldCenterOfMass() const { return transform().TransformPoint(centerOfMass_); }

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  btRigidBody* body = Built(*this);
  if (!body) return Vector3(0);
  // Bullet wants the offset from the centre of mass in world axes and returns linear velocity plus
  // spin cross offset. Spinning at 2 rad/s about y, a point 3 units out along x gains a speed of
  // 6.
  return FromBt(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  btRigidBody* body = Built(*this);
  if (!body || isKinematic || !math::IsFinite(force)) return;
  body->activate(true);
  // The linear factor is zero on locked axes, so force along them is removed.
  btVector3 f = ToBt(force) * body->getLinearFactor();
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Multiplying by mass cancels Bullet's division by it: an acceleration of 3 on a mass of 2
    // becomes a force of 6. VelocityChange does the same with an impulse.
    case ForceMode::Acceleration: body->applyCentralForce(f * MassOf(*this)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(f * MassOf(*this)); break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
  AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
  btRigidBody* body = Built(*this);
  if (!body || isKinematic || !math::IsFinite(force) || !math::IsFinite(worldPosition)) return;
  body->activate(true);
  btVector3 f = ToBt(force);
  // A force whose line misses the centre of mass also turns the body, by arm cross force.
  btVector3 arm = ToBt(worldPosition) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body->applyForce(f, arm); break;
    case ForceMode::Acceleration: body->applyForce(f * MassOf(*this), arm); break;
    case ForceMode::Impulse: body->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: body->applyImpulse(f * MassOf(*this), arm); break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  btRigidBody* body = Built(*this);
  if (!body || isKinematic || !math::IsFinite(torque)) return;
  body->activate(true);
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Scale by the inertia so every shape turns alike.
      btVector3 local = body->getWorldTransform().getBasis().transpose() * t;
      // The torque is now in the body's own axes, where inertia is diagonal. Dividing by the
      // inverse inertia multiplies by the inertia: 3 with an inverse of 0.5 gives 6. An inverse of
      // zero marks an axis that cannot turn, which gets 0 instead of a division by zero.
      btVector3 inv = body->getInvInertiaDiagLocal();
      btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                       inv.z() > 0 ? local.z() / inv.z() : 0);
      btVector3 world = body->getWorldTransform().getBasis() * scaled;
      if (mode == ForceMode::Acceleration) body->applyTorque(world);
      else body->applyTorqueImpulse(world);
      break;
    }
  }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  btRigidBody* body = Built(*this);
  // Written as a negated comparison so that a NaN radius is rejected along with negative ones.
  if (!body || isKinematic || !std::isfinite(force) || !math::IsFinite(position) || !(radius >= 0)) return;
  // Distance to the body's surface: the closest point of its bounds.
  btVector3 low, high;
  body->getAabb(low, high);
  // Clamping leaves a position inside the bounds unchanged, so the distance is 0 and the push is
  // at full strength.
  Vector3 closest = glm::clamp(position, FromBt(low), FromBt(high));
  float distance = glm::length(closest - position);
  if (radius > 0 && distance >= radius) return;
  // Linear falloff: radius 10 at distance 4 gives 0.6. A radius of 0 means no range limit and no
  // falloff.
  float falloff = radius > 0 ? 1 - distance / radius : 1;
  Vector3 centre = FromBt(body->getCenterOfMassPosition());
  // Lowering the apparent origin tilts the push upwards; distance and falloff still use the real
  // position.
  Vector3 from = position - Vector3(0, upwardsModifier, 0);
  Vector3 direction = centre - from;
  float len = glm::length(direction);
  // With the origin on the centre of mass there is no direction to normalise, so push straight up.
  direction = len > 1e-6f ? direction / len : math::kUp;
  Vector3 push = direction * force * falloff;
  AddForceAtPosition(push, closest, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  BodySlot* b = SlotOf(*this);
  if (!b || !math::IsFinite(position)) return;
  if (!isKinematic) {
    transform().SetPosition(position);
    return;
  }
  // Keeps the rotation of an earlier MoveRotation whose target is still waiting, so the two calls
  // combine.
  Quaternion rotation = b->hasMoveTarget ? FromBt(b->moveTarget.getRotation()) : transform().rotation();
  // Targets are stored for the body's centre, not the transform: position (5,0,0), no rotation and
  // an offset of (0,1,0) give (5,1,0).
  b->moveTarget = ToBt(position, rotation) * b->centerOffset;
  b->hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  BodySlot* b = SlotOf(*this);
  if (!b || !math::IsFinite(rotation)) return;
  if (!isKinematic) {
    transform().SetRotation(rotation);
    return;
  }
  Vector3 position = transform().position();
  // Undo the offset to get back the transform position already asked for; the offset is then
  // applied again under the new rotation.
  if (b->hasMoveTarget) position = FromBt((b->moveTarget * b->centerOffset.inverse()).getOrigin());
  b->moveTarget = ToBt(position, glm::normalize(rotation)) * b->centerOffset;
  b->hasMoveTarget = true;
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = Built(*this);
  // False without a body, so it does not tell an awake body from a missing one.
  return body && !body->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Built(*this)) body->activate(true);
}

void Rigidbody::Sleep() {
  if (btRigidBody* body = Built(*this)) {
    if (isKinematic) return;
    // Clear the motion first, or the body would carry on at its old speed once woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
  }
}

}  // namespace engine
