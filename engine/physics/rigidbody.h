#pragma once
// A simulated body. Its colliders are those on its object and children that have no nearer body.
// Plain fields may be changed at any time; they take effect on the next physics step.
// Writing the object's transform moves the body there (a teleport; velocities are kept).
#include "engine/physics/physics_types.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

enum RigidbodyConstraints : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;            // linear damping per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved by its transform only, pushes others
  unsigned constraints = kFreezeNone;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;   // radians per second, world axes
  void SetAngularVelocity(const Vector3& w);
  // In the object's local space; by default the object's origin.
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const Vector3& local);
  Vector3 worldCenterOfMass() const;
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `position` that falls off linearly to nothing at `radius` (measured to the
  // closest point of the body's colliders). upwardsModifier moves the apparent centre down by
  // that much, which lifts the body.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Kinematic bodies: go to a pose in the next step (with the velocity that implies).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

  // Internal.
  void* worldSlot() const { return *slot_; }
  void SetWorldSlot(void* slot) { *slot_ = slot; }

 private:
  Vector3 centerOfMass_{0};
  Transient<void*> slot_;
};

}  // namespace engine
