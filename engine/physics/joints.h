#pragma once
// Joints between the Rigidbody on this object and connectedBody (or the world when empty).
// Made when both bodies are in the world; removed when either goes.
#include "engine/physics/rigidbody.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace engine {

enum class JointKind { Hinge, ConeTwist };

class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0};          // in this object's local space
  Vector3 axis{1, 0, 0};      // in this object's local space
  bool enableCollision = false;

  virtual JointKind jointKind() const = 0;
  void OnEnable() override;
  void OnDisable() override;

  void* worldSlot() const { return *slot_; }
  void SetWorldSlot(void* slot) { *slot_ = slot; }

 private:
  Transient<void*> slot_;
};

struct JointLimits {
  float min = 0;   // degrees
  float max = 0;
};

// Turns about `axis` only.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  JointLimits limits;
  JointKind jointKind() const override { return JointKind::Hinge; }
};

// A ball joint with a twist about `axis` and a swing cone (for limbs).
class CharacterJoint : public Joint {
 public:
  Vector3 swingAxis{0, 1, 0};
  float lowTwistLimit = -20;   // degrees
  float highTwistLimit = 70;
  float swing1Limit = 40;      // about swingAxis
  float swing2Limit = 40;      // about axis × swingAxis
  JointKind jointKind() const override { return JointKind::ConeTwist; }
};

}  // namespace engine
