/*
 * Tests the rotation helpers and the transform hierarchy: reparenting, sibling order, scene
 * membership and the flags that tell readers a pose has changed. The rotation tests need no
 * runtime, while the hierarchy tests use a fixture that keeps one in scope. Expected positions are
 * worked out by hand and compared with a small tolerance, because rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector3;
namespace math = engine::math;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class Fixture : public ::testing::Test {
 protected:
  Runtime rt;
  Runtime::Scope scope{rt};
};
using Transform = Fixture;

}  // namespace

TEST(Euler, RoundTripsAndFollowsTheAxes) {
  struct Case {
    Vector3 euler;
    Vector3 forward;  // where +Z ends up
  };
  // Angles are in degrees. A turn of 90 about X sends forward to -Y, so positive pitch looks down.
  // Cases with an empty forward have only their round trip checked.
  for (Case c : {Case{{0, 90, 0}, {1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}}, Case{{0, 180, 0}, {0, 0, -1}},
                 Case{{30, 45, 10}, {}}, Case{{350, 200, 5}, {}}}) {
    Quaternion q = math::Euler(c.euler);
    if (c.forward != Vector3(0)) ExpectNear(q * math::kForward, c.forward);
    Quaternion back = math::Euler(math::EulerAngles(q));
    // Compares rotations rather than angles, because different Euler angles can describe the same
    // rotation, notably at a pitch of 90.
    EXPECT_LT(math::Angle(q, back), 0.01f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  ExpectNear(math::Euler(0, 0, 90) * math::kUp, {-1, 0, 0});
}

TEST(LookRotation, FacesTheDirectionWithUpKept) {
  for (Vector3 dir : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 1, 1), Vector3(0, 1, 0)}) {
    Quaternion q = math::LookRotation(dir);
    ExpectNear(q * math::kForward, math::Normalized(dir));
    // Looking straight up leaves the rotated up vector horizontal, with y = 0, so the check below
    // would fail for that direction.
    if (dir.x != 0 || dir.z != 0) {
      EXPECT_GT((q * math::kUp).y, 0.0f);
    }
  }
  // A zero vector has no direction to face; the result is the identity rather than NaN.
  EXPECT_LT(math::Angle(math::LookRotation(Vector3(0)), math::kIdentity), 1e-3f);
}

TEST_F(Transform, SetParentKeepsWorldPoseOrLocalPose) {
  GameObject& parent = rt.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(math::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& a = rt.CreateObject("a");
  a.transform().SetPosition({10, 0, 5});
  // With true the world pose is kept and the local one recomputed: under a parent scaled by 2 the
  // local scale has to become 0.5 for the world scale to stay 1.
  a.transform().SetParent(&parent.transform(), true);
  ExpectNear(a.transform().position(), {10, 0, 5});
  ExpectNear(a.transform().lossyScale(), {1, 1, 1});

  GameObject& b = rt.CreateObject("b");
  b.transform().SetPosition({0, 0, 1});
  b.transform().SetParent(&parent.transform(), false);
  ExpectNear(b.transform().localPosition(), {0, 0, 1});
  ExpectNear(b.transform().position(), {12, 0, 0});  // +Z turned to +X, scaled by 2

  ExpectNear(parent.transform().InverseTransformPoint(parent.transform().TransformPoint({1, 2, 3})), {1, 2, 3});
  // Directions are turned but not scaled, so the length stays 1 under a parent scaled by 2;
  // points, as above, take the scale.
  ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent.transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  EXPECT_EQ(&b.transform().root(), &parent.transform());
}

TEST_F(Transform, SiblingOrderAndCycles) {
  GameObject& p = rt.CreateObject("p");
  GameObject& a = rt.CreateObject("a", &p.transform());
  GameObject& b = rt.CreateObject("b", &p.transform());
  GameObject& c = rt.CreateObject("c", &p.transform());
  // The order goes from a, b, c to c, a, b, and the next call makes it c, b, a.
  c.transform().SetAsFirstSibling();
  a.transform().SetAsLastSibling();
  EXPECT_EQ(p.transform().GetChild(0), &c.transform());
  EXPECT_EQ(p.transform().GetChild(1), &b.transform());
  EXPECT_EQ(p.transform().GetChild(2), &a.transform());
  EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
  rt.log().SetEcho(false);
  p.transform().SetParent(&a.transform());  // would make a cycle: refused
  // The refused call leaves p where it was, still a root.
  EXPECT_EQ(p.transform().parent(), nullptr);
}

TEST_F(Transform, ChildMovesToItsParentsScene) {
  GameObject& kept = rt.CreateObject("kept");
  rt.DontDestroyOnLoad(kept);
  GameObject& child = rt.CreateObject("child");
  child.transform().SetParent(&kept.transform());
  // Reparenting under a persistent object carries the child into the persistent scene, though it
  // was never marked itself.
  EXPECT_EQ(child.scene(), &rt.persistentScene());
}

TEST_F(Transform, QuietPoseWritesFlagNoTeleportDownTheHierarchy) {
  GameObject& body = rt.CreateObject("body");
  GameObject& wheel = rt.CreateObject("wheel", &body.transform());
  // Clears both flags so that the checks below see only what the following writes set.
  body.transform().ClearMovedByCode();
  wheel.transform().ClearMovedByCode();
  unsigned version = wheel.transform().poseVersion();
  // A quiet write raises the pose version, also for children, but leaves the moved-by-code flag
  // down. Code that watches the flag ignores such a move, while code that caches poses by version
  // still refreshes.
  body.transform().SetWorldPoseQuiet({1, 2, 3}, math::Euler(0, 90, 0));
  EXPECT_FALSE(body.transform().movedByCode());
  EXPECT_FALSE(wheel.transform().movedByCode());
  EXPECT_NE(wheel.transform().poseVersion(), version) << "readers still see the pose changed";
  body.transform().SetPosition({0, 0, 0});
  // An ordinary SetPosition on the parent marks the child as well, since its world pose moved with
  // it.
  EXPECT_TRUE(wheel.transform().movedByCode());
}
