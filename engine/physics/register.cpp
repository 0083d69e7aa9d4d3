// Component names and data-file fields of the physics components.
#include "engine/data/fields.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {
namespace {

// The four fields shared by all seven collider types registered below, CharacterController and
// WheelCollider included, so a field added here reaches each of them. T is the concrete component
// while the pointers name Collider members, so T must derive from Collider.
template <class T>
void ColliderFields(data::Fields<T>& f) {
  f.Add("isTrigger", &Collider::isTrigger);
  f.Add("center", &Collider::center);
  f.Add("friction", &Collider::friction);
  f.Add("bounciness", &Collider::bounciness);
}

// Does for HingeJoint and CharacterJoint what ColliderFields does for colliders; limits differ
// between the two joints, so each lists its own.
template <class T>
void JointFields(data::Fields<T>& f) {
  f.Add("connectedBody", &Joint::connectedBody);
  f.Add("anchor", &Joint::anchor);
  f.Add("axis", &Joint::axis);
  f.Add("enableCollision", &Joint::enableCollision);
}

}  // namespace

// Each call ties a component name to a callback that lists its fields. The strings are what data
// files use, so changing one breaks existing files, whereas renaming a C++ member only needs its
// pointer updated here.
void RegisterPhysicsComponents() {
  data::Register<BoxCollider>("BoxCollider", [](data::Fields<BoxCollider>& f) {
    ColliderFields(f);
    f.Add("size", &BoxCollider::size);
  });
  data::Register<SphereCollider>("SphereCollider", [](data::Fields<SphereCollider>& f) {
    ColliderFields(f);
    f.Add("radius", &SphereCollider::radius);
  });
  data::Register<CapsuleCollider>("CapsuleCollider", [](data::Fields<CapsuleCollider>& f) {
    ColliderFields(f);
    f.Add("radius", &CapsuleCollider::radius);
    f.Add("height", &CapsuleCollider::height);
    f.Add("direction", &CapsuleCollider::direction);
  });
  data::Register<MeshCollider>("MeshCollider", [](data::Fields<MeshCollider>& f) {
    ColliderFields(f);
    f.Add("convex", &MeshCollider::convex);
    f.Add("vertices", &MeshCollider::vertices);
    f.Add("indices", &MeshCollider::indices);
  });
  // Only the tree switch is added to the shared fields; no size or height field is listed, so the
  // terrain's shape cannot be set through them.
  data::Register<TerrainCollider>("TerrainCollider", [](data::Fields<TerrainCollider>& f) {
    ColliderFields(f);
    f.Add("treeColliders", &TerrainCollider::treeColliders);
  });
  data::Register<CharacterController>("CharacterController", [](data::Fields<CharacterController>& f) {
    ColliderFields(f);
    f.Add("radius", &CharacterController::radius);
    f.Add("height", &CharacterController::height);
    f.Add("skinWidth", &CharacterController::skinWidth);
    f.Add("stepOffset", &CharacterController::stepOffset);
    f.Add("slopeLimit", &CharacterController::slopeLimit);
    f.Add("minMoveDistance", &CharacterController::minMoveDistance);
    f.Add("maxIterations", &CharacterController::maxIterations);
  });
  // Motor torque, brake torque and steering angle are listed beside the build values, so a data
  // file can also give a wheel its starting controls.
  data::Register<WheelCollider>("WheelCollider", [](data::Fields<WheelCollider>& f) {
    ColliderFields(f);
    f.Add("radius", &WheelCollider::radius);
    f.Add("mass", &WheelCollider::mass);
    f.Add("suspensionDistance", &WheelCollider::suspensionDistance);
    // Record nests a second field list under one name: spring, damper and targetPosition belong to
    // suspensionSpring and are not fields of the wheel itself.
    f.Record("suspensionSpring", &WheelCollider::suspensionSpring, [](data::Fields<JointSpring>& r) {
      r.Add("spring", &JointSpring::spring);
      r.Add("damper", &JointSpring::damper);
      r.Add("targetPosition", &JointSpring::targetPosition);
    });
    f.Add("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
    f.Add("motorTorque", &WheelCollider::motorTorque);
    f.Add("brakeTorque", &WheelCollider::brakeTorque);
    f.Add("steerAngle", &WheelCollider::steerAngle);
    f.Add("frictionCoefficient", &WheelCollider::frictionCoefficient);
  });
  // Velocities and the centre of mass are not listed. They go through setters that check the value
  // and update the body's slot, work that a plain member pointer would bypass.
  data::Register<Rigidbody>("Rigidbody", [](data::Fields<Rigidbody>& f) {
    f.Add("mass", &Rigidbody::mass);
    f.Add("drag", &Rigidbody::drag);
    f.Add("angularDrag", &Rigidbody::angularDrag);
    f.Add("useGravity", &Rigidbody::useGravity);
    f.Add("isKinematic", &Rigidbody::isKinematic);
    f.Add("constraints", &Rigidbody::constraints);  // bits of RigidbodyConstraints
  });
  data::Register<HingeJoint>("HingeJoint", [](data::Fields<HingeJoint>& f) {
    JointFields(f);
    f.Add("useLimits", &HingeJoint::useLimits);
    // Nested like the wheel's spring. The useLimits switch stays outside the record, so a range
    // can be kept in the data while it is turned off.
    f.Record("limits", &HingeJoint::limits, [](data::Fields<JointLimits>& r) {
      r.Add("min", &JointLimits::min);
      r.Add("max", &JointLimits::max);
    });
  });
  // Unlike the hinge, the limits here are flat fields: a low and high pair for twist and one value
  // for each swing.
  data::Register<CharacterJoint>("CharacterJoint", [](data::Fields<CharacterJoint>& f) {
    JointFields(f);
    f.Add("swingAxis", &CharacterJoint::swingAxis);
    f.Add("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    f.Add("highTwistLimit", &CharacterJoint::highTwistLimit);
    f.Add("swing1Limit", &CharacterJoint::swing1Limit);
    f.Add("swing2Limit", &CharacterJoint::swing2Limit);
  });
}

}  // namespace engine
