#pragma once
// A wheel on a Rigidbody: a ray straight down the wheel's own -Y from its centre, a spring that
// holds the body up, and tyre forces at the contact. The centre is where the wheel sits with the
// suspension fully compressed; fully extended it hangs suspensionDistance lower.
#include "engine/physics/collider.h"
#include "engine/runtime/math.h"

namespace engine {

struct JointSpring {
  float spring = 35000;      // newtons per metre
  float damper = 4500;       // newtons per metre per second
  float targetPosition = 0.5f;  // rest point along the travel: 0 fully extended, 1 compressed
};

struct WheelHit {
  Vector3 point{0};
  Vector3 normal{0};
  Vector3 forwardDir{0};
  Vector3 sidewaysDir{0};
  float force = 0;           // suspension force, newtons
  float forwardSlip = 0;     // contact speed along forwardDir minus the tread's speed, m/s
  float sidewaysSlip = 0;    // contact speed along sidewaysDir, m/s
  Collider* collider = nullptr;
};

class WheelCollider : public Collider {
 public:
  float radius = 0.5f;
  float mass = 20;
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring;
  float forceAppPointDistance = 0;   // above the contact, along the wheel's up
  float motorTorque = 0;     // newton metres, positive drives forward
  float brakeTorque = 0;     // newton metres, always against the rolling
  float steerAngle = 0;      // degrees about the wheel's up, positive turns right
  float frictionCoefficient = 1;

  ColliderShape shapeKind() const override { return ColliderShape::Wheel; }

  bool isGrounded() const { return state_->grounded; }
  bool GetGroundHit(WheelHit& hit) const;
  float rpm() const { return state_->rpm; }
  // The share of the body's mass this wheel carries.
  float sprungMass() const { return state_->sprungMass; }
  // Where the visible wheel is: on the ground (or hanging), turned by steering and spin.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;

  // Internal: written by the world each step.
  struct State {
    bool grounded = false;
    WheelHit hit;
    float compression = 0;      // metres from fully extended
    float angularVelocity = 0;  // radians per second about the axle
    float spin = 0;             // radians
    float rpm = 0;
    float sprungMass = 0;
  };
  State& state() { return *state_; }

 private:
  Transient<State> state_;
};

}  // namespace engine
