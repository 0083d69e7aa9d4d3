/*
 * Exercises rigid bodies, compound colliders, joints and mesh colliders by stepping a small world
 * and reading transforms and velocities back. A test builds its objects, sets fields or gives a
 * push, and calls Steps before it looks at the outcome. Expected numbers come from the shapes and
 * the step time: a 1 m box, for one, rests with its centre at 0.5. Later parts of a test often go
 * on with the bodies of the earlier ones, so their order matters.
 */
#include <cmath>

#include "engine/physics/joints.h"
#include "engine/runtime/shape.h"
#include "world_fixture.h"

namespace engine::testing {
namespace {

class BodyTest : public PhysicsTest {
 protected:
  Rigidbody& Crate(const Vector3& at, float mass = 1) {
    GameObject& o = Box("Crate", at);
    Rigidbody& r = o.AddComponent<Rigidbody>();
    r.mass = mass;
    return r;
  }
};

TEST_F(BodyTest, ForceModesChangeVelocityAsTheyShould) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, mass 2, push of 10
  };
  // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the step:
  // 0.1, 0.2, 5 and 10 m/s in this order.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2 * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  float x = 0;
  for (const Case& c : cases) {
    // Five metres further for each case, so that crates already pushed do not meet the new one.
    Rigidbody& r = Crate({x += 5, 10, 0}, 2);
    r.useGravity = false;
    // Field changes take effect on the next step, so mass and gravity are stepped in before the
    // push.
    Steps(1);
    r.AddForce({10, 0, 0}, c.mode);
    Steps(1);
    // The margin is 2 % of the expected speed, since a fixed one wide enough for 10 m/s would hide
    // an error in 0.1.
    EXPECT_NEAR(r.velocity().x, c.expectedSpeed, c.expectedSpeed * 0.02f) << static_cast<int>(c.mode);
  }
}

TEST_F(BodyTest, FallsRestsAndKeepsFrozenAxes) {
  Floor();
  Rigidbody& r = Crate({0, 3, 0});
  r.constraints = kFreezeRotation;
  // Two seconds: time to fall 2.5 m and come to rest.
  Steps(100);
  EXPECT_NEAR(r.transform().position().y, 0.5f, 0.03f);
  r.AddTorque({0, 50, 0}, ForceMode::Impulse);
  Steps(5);
  EXPECT_NEAR(glm::length(r.angularVelocity()), 0, 1e-4f);

  Rigidbody& floating = Crate({5, 3, 0});
  floating.useGravity = false;
  Rigidbody& pinned = Crate({10, 3, 0});
  pinned.isKinematic = true;
  Steps(20);
  EXPECT_NEAR(floating.transform().position().y, 3, 1e-4f);
  EXPECT_NEAR(pinned.transform().position().y, 3, 1e-4f);
  floating.useGravity = true;
  Steps(20);
  EXPECT_LT(floating.transform().position().y, 2.5f) << "a field change takes effect on the next step";
}

TEST_F(BodyTest, TeleportKeepsVelocityAndRemovalLeavesAStaticCollider) {
  Rigidbody& r = Crate({0, 50, 0});
  Steps(10);
  float fallSpeed = r.velocity().y;
  EXPECT_LT(fallSpeed, -1);
  // A teleport that reset the velocity would leave only about one step's worth of fall and fail
  // the comparison with fallSpeed.
  r.transform().SetPosition({20, 50, 0});
  Steps(1);
  EXPECT_NEAR(r.transform().position().x, 20, 1e-3f);
  EXPECT_LT(r.velocity().y, fallSpeed) << "still falling, a little faster";

  // Taken before Destroy, as r must not be used afterwards.
  GameObject& crate = r.gameObject();
  runtime.Destroy(r);
  // The first five steps let the removal settle; y is then compared over another five.
  Steps(5);
  float y = crate.transform().position().y;
  Steps(5);
  EXPECT_FLOAT_EQ(crate.transform().position().y, y) << "without its body the box stays put";
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({20, 100, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.gameObject, &crate);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(BodyTest, ExplosionPushesAwayAndFallsOff) {
  // The blast has radius 10 around the origin: 2 and 6 lie inside, 20 lies outside.
  Rigidbody& near = Crate({2, 0, 0});
  Rigidbody& far = Crate({6, 0, 0});
  Rigidbody& outside = Crate({0, 0, 20});
  for (Rigidbody* r : {&near, &far, &outside}) r->useGravity = false;
  Steps(1);
  for (Rigidbody* r : {&near, &far, &outside}) r->AddExplosionForce(100, {0, 0, 0}, 10, 3, ForceMode::Impulse);
  Steps(1);
  EXPECT_GT(near.velocity().x, far.velocity().x);
  EXPECT_GT(far.velocity().x, 0);
  EXPECT_GT(near.velocity().y, 0) << "the upward modifier lifts";
  EXPECT_NEAR(glm::length(outside.velocity()), 0, 1e-5f);
}

TEST_F(BodyTest, ChildCollidersMakeOneCompoundBody) {
  Floor();
  GameObject& dumbbell = runtime.CreateObject("Dumbbell");
  dumbbell.transform().SetPosition({0, 2, 0});
  Rigidbody& r = dumbbell.AddComponent<Rigidbody>();
  // Positions are in world space even with a parent: the boxes start level with the dumbbell at y
  // = 2, and once these 0.5 m boxes lie on the floor its height is 0.25.
  GameObject& left = Box("Left", {-1, 2, 0}, {0.5f, 0.5f, 0.5f}, &dumbbell.transform());
  GameObject& right = Box("Right", {1, 2, 0}, {0.5f, 0.5f, 0.5f}, &dumbbell.transform());
  Steps(80);
  EXPECT_EQ(left.GetComponent<Collider>()->attachedRigidbody(), &r);
  EXPECT_EQ(right.GetComponent<Collider>()->attachedRigidbody(), &r);
  EXPECT_NEAR(dumbbell.transform().position().y, 0.25f, 0.03f) << "rests on both ends";
  EXPECT_NEAR(left.transform().position().x, -1, 0.02f);
}

TEST_F(BodyTest, AColliderBelongsToTheBodyAboveItWhereverItMoves) {
  GameObject& cart = runtime.CreateObject("Cart");
  Rigidbody& body = cart.AddComponent<Rigidbody>();
  body.useGravity = false;
  GameObject& plain = runtime.CreateObject("Plain");  // no body: moving under it finds none
  GameObject& bin = Box("Bin", {5, 0, 0});
  GameObject& wheel = Box("Wheel", {-5, 0, 0});
  Collider& binCollider = *bin.GetComponent<Collider>();
  Collider& wheelCollider = *wheel.GetComponent<Collider>();
  Steps(1);
  EXPECT_EQ(binCollider.attachedRigidbody(), nullptr);

  // The boxes go under Plain while it stands alone, and only then does Plain go under the cart.
  // Their own parent does not change in that second move, so the search must react to a change
  // higher up.
  bin.transform().SetParent(&plain.transform());
  wheel.transform().SetParent(&plain.transform());
  plain.transform().SetParent(&cart.transform());  // two levels below the body
  Steps(1);
  EXPECT_EQ(binCollider.attachedRigidbody(), &body);
  EXPECT_EQ(wheelCollider.attachedRigidbody(), &body);

  wheel.transform().SetParent(nullptr);
  Steps(1);
  EXPECT_EQ(wheelCollider.attachedRigidbody(), nullptr) << "taken off, it is static again";

  GameObject& other = runtime.CreateObject("OtherCart");
  Rigidbody& second = other.AddComponent<Rigidbody>();
  second.useGravity = false;
  wheel.transform().SetParent(&other.transform());
  Steps(1);
  EXPECT_EQ(wheelCollider.attachedRigidbody(), &second) << "a body made later is found too";

  runtime.Destroy(body);
  Steps(1);
  // The bin still hangs below the cart; moving it checks that it does not find the destroyed body
  // again.
  bin.transform().SetPosition({6, 0, 0});
  Steps(1);
  EXPECT_EQ(binCollider.attachedRigidbody(), nullptr) << "its body is gone";
  EXPECT_EQ(wheelCollider.attachedRigidbody(), &second);
}

TEST_F(BodyTest, HingeKeepsItsAnchorAndGoesWithItsBody) {
  GameObject& post = Box("Post", {0, 5, 0});
  post.AddComponent<Rigidbody>().isKinematic = true;
  Rigidbody& arm = Crate({2, 5, 0});
  HingeJoint& hinge = arm.gameObject().AddComponent<HingeJoint>();
  hinge.connectedBody = post.GetComponent<Rigidbody>();
  // In the arm's own space: the arm is at x = 2, so -2 lands on the post's centre. The Z axis
  // leaves a swing in the XY plane, which is why z stays 0 below.
  hinge.anchor = {-2, 0, 0};  // at the post
  hinge.axis = {0, 0, 1};
  Steps(60);
  Vector3 p = arm.transform().position();
  EXPECT_NEAR(glm::length(p - Vector3(0, 5, 0)), 2, 0.05f) << "swings on a circle around the post";
  EXPECT_LT(p.y, 4.5f);
  EXPECT_NEAR(p.z, 0, 0.01f) << "only about the hinge axis";

  runtime.Destroy(*post.GetComponent<Rigidbody>());
  // Held by the joint, the arm would still be 2 m away after any number of steps.
  Steps(100);
  EXPECT_GT(glm::length(arm.transform().position() - Vector3(0, 5, 0)), 3) << "the joint went with the post's body";
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST(MeshColliders, FromTheRenderersShapeStaticAndOnABody) {
  TestWorld w;
  w.Floor();
  GameObject& rock = w.runtime.CreateObject("Rock");
  rock.transform().SetPosition({0, 3, 0});
  auto& shape = rock.AddComponent<MeshFilter>();
  shape.shape = ShapeKind::Sphere;
  // Size 2 gives radius 1, so the ray from z = -10 meets the sphere at z = -1, 9 m on. The 0.1
  // leaves room for a mesh of flat faces.
  shape.size = {2, 2, 2};
  rock.AddComponent<MeshCollider>();
  RaycastHit hit;
  ASSERT_TRUE(w.world().Raycast({0, 3, -10}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.gameObject, &rock);
  EXPECT_NEAR(hit.distance, 9, 0.1f);

  GameObject& boulder = w.runtime.CreateObject("Boulder");
  boulder.transform().SetPosition({5, 3, 0});
  auto& cube = boulder.AddComponent<MeshFilter>();
  cube.shape = ShapeKind::Box;
  boulder.AddComponent<MeshCollider>();  // made convex on a moving body
  boulder.AddComponent<Rigidbody>();
  w.Steps(100);
  EXPECT_NEAR(boulder.transform().position().y, 0.5f, 0.06f) << "rests on the floor";
}

}  // namespace
}  // namespace engine::testing
