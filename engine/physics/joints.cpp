// Hinge and cone-twist joints on Bullet's constraints.
#include "engine/physics/joints.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// A frame at the anchor whose X axis is `axis` (and Y is `second` where given), in body space.
btTransform Frame(const btRigidBody& body, const Vector3& worldAnchor, const Vector3& worldAxis,
                  const Vector3& worldSecond) {
  btTransform inverse = body.getWorldTransform().inverse();
  Vector3 x = glm::normalize(worldAxis);
  // Removes the part of the second direction that lies along x. If almost nothing is left the two
  // were parallel, and a world axis well away from x takes its place: for x = (0, 1, 0) that is
  // (1, 0, 0).
  Vector3 y = worldSecond - x * glm::dot(worldSecond, x);
  if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  y = glm::normalize(y - x * glm::dot(y, x));
  Vector3 z = glm::cross(x, y);
  // btMatrix3x3 takes its values row by row, so the three axes end up as columns.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform world(basis, ToBt(worldAnchor));
  return inverse * world;
}

}  // namespace

void Joint::OnEnable() { Physics(runtime()).impl().Add(*this); }
void Joint::OnDisable() {
  if (auto* world = runtime().GetSystem<PhysicsWorld>()) world->impl().Remove(*this);
}

void PhysicsWorld::Impl::Add(Joint& j) {
  if (j.worldSlot()) return;
  auto slot = std::make_unique<JointSlot>();
  slot->joint = &j;
  j.SetWorldSlot(slot.get());
  joints.push_back(std::move(slot));
  // Only records the joint; the constraint is made in RebuildJoints, which needs the bodies to
  // exist.
  structureDirty = true;
}

void PhysicsWorld::Impl::Remove(Joint& j) {
  auto* slot = static_cast<JointSlot*>(j.worldSlot());
  if (!slot) return;
  // Bullet keeps a plain pointer to the constraint, so it must leave the world before the erase
  // below frees it with the slot.
  if (slot->constraint) world.removeConstraint(slot->constraint.get());
  j.SetWorldSlot(nullptr);
  joints.erase(std::remove_if(joints.begin(), joints.end(), [slot](const auto& p) { return p.get() == slot; }),
               joints.end());
}

void PhysicsWorld::Impl::RebuildJoints() {
  for (auto& slot : joints) {
    // Finished joints are passed over, so repeated calls are harmless, and a broken joint is not
    // made again.
    if (slot->constraint || slot->broken) continue;
    Joint& j = *slot->joint;
    Rigidbody* own = j.GetComponent<Rigidbody>();
    BodySlot* a = own ? SlotOf(*own) : nullptr;
    Rigidbody* connected = j.connectedBody.get();
    BodySlot* b = connected ? SlotOf(*connected) : nullptr;
    // A connected body that is not in the world yet makes the joint wait for a later call. It must
    // not be taken for an empty connectedBody, which ties the joint to the world.
    if (!a || !a->body || (connected && (!b || !b->body))) continue;
    const Transform& t = j.transform();
    Vector3 anchor = t.TransformPoint(j.anchor);
    Vector3 axis = t.TransformDirection(j.axis);
    // Frame normalises the axis, which a zero vector would not survive.
    if (glm::length(axis) < 1e-6f) axis = t.right();
    Vector3 second = math::kUp;
    if (j.jointKind() == JointKind::ConeTwist) second = t.TransformDirection(static_cast<CharacterJoint&>(j).swingAxis);
    btTransform inA = Frame(*a->body, anchor, axis, second);
    btTransform inB = b ? Frame(*b->body, anchor, axis, second) : btTransform(inA);
    if (!b) inB = a->body->getWorldTransform() * inA;  // the world frame at the anchor

    std::unique_ptr<btTypedConstraint> c;
    if (j.jointKind() == JointKind::Hinge) {
      auto& h = static_cast<HingeJoint&>(j);
      // Bullet's hinge turns about Z of its frames: rotate X onto Z.
      btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
      // The quarter turn about Y takes (0, 0, 1) to (1, 0, 0), so multiplied on the right it makes
      // the new frame's Z the joint's axis.
      std::unique_ptr<btHingeConstraint> hinge =
          b ? std::make_unique<btHingeConstraint>(*a->body, *b->body, inA * toZ, inB * toZ)
            : std::make_unique<btHingeConstraint>(*a->body, inA * toZ);
      if (h.useLimits) hinge->setLimit(glm::radians(h.limits.min), glm::radians(h.limits.max));
      c = std::move(hinge);
    } else {
      auto& k = static_cast<CharacterJoint&>(j);
      std::unique_ptr<btConeTwistConstraint> cone =
          b ? std::make_unique<btConeTwistConstraint>(*a->body, *b->body, inA, inB)
            : std::make_unique<btConeTwistConstraint>(*a->body, inA);
      // Twist is about X; Bullet's twist span is symmetric, so take the wider side.
      float twist = std::max(std::abs(k.lowTwistLimit), std::abs(k.highTwistLimit));
      // Bullet takes the swing about Z first, then the one about Y, which is swingAxis here; hence
      // swing2Limit before swing1Limit. The default twist limits -20 and 70 give 70, allowing -70
      // to 70.
      cone->setLimit(glm::radians(std::max(k.swing2Limit, 0.0f)), glm::radians(std::max(k.swing1Limit, 0.0f)),
                     glm::radians(twist));
      c = std::move(cone);
    }
    slot->a = a;
    slot->b = b;
    slot->constraint = std::move(c);
    // Bullet's flag means the opposite, to disable collisions between the linked bodies, hence the
    // negation.
    world.addConstraint(slot->constraint.get(), !j.enableCollision);
  }
}

}  // namespace engine
