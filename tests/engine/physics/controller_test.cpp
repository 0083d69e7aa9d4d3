/*
 * Tests the character controller by moving a 2 m capsule through small worlds and checking where
 * its feet end up. Character builds the capsule with a HitLog beside it, Walk drives it step by
 * step, and Feet and Touched turn the outcome into checks. The walking table gives each case a
 * fresh world; the other tests call Move directly, for a ceiling, a rising platform and a disabled
 * controller.
 */
#include <cmath>
#include <functional>

#include "world_fixture.h"

namespace engine::testing {
namespace {

// Keeps every contact the controller reports.
class HitLog : public Component, public ControllerHitListener {
 public:
  std::vector<ControllerColliderHit> hits;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
  // For unit normals a difference of 0.05 is about 3 degrees. Hits are never dropped, so this
  // tells whether the surface was touched at some time, not whether it is touched now.
  bool Touched(const std::string& name, const Vector3& normal) const {
    for (const auto& h : hits)
      if (h.gameObject->name() == name && glm::length(h.normal - normal) < 0.05f) return true;
    return false;
  }
};

// A 2 m tall capsule (radius 0.5) standing with its feet at `feet`.
CharacterController& Character(TestWorld& w, const Vector3& feet) {
  GameObject& o = w.runtime.CreateObject("Player");
  // The transform sits at the capsule's centre, 1 m above the feet. Feet takes off the same
  // offset, so both must change if the height does.
  o.transform().SetPosition(feet + Vector3(0, 1, 0));
  CharacterController& cc = o.AddComponent<CharacterController>();
  o.AddComponent<HitLog>();
  return cc;
}

Vector3 Feet(const CharacterController& cc) { return cc.transform().position() - Vector3(0, 1, 0); }

// A ramp rising toward +Z whose top surface starts on the floor at z = 2.
void Ramp(TestWorld& w, float degrees) {
  float a = glm::radians(degrees);
  GameObject& ramp = w.Box("Ramp", {0, 0, 0}, {4, 0.2f, 20});
  ramp.transform().SetRotation(math::AngleAxis(-degrees, math::kRight));
  // Centre: 10 along the slope from the lower edge, 0.1 below the surface.
  Vector3 along(0, std::sin(a), std::cos(a));
  Vector3 normal(0, std::cos(a), -std::sin(a));
  // For 30 degrees, along is (0, 0.5, 0.866) and normal is (0, 0.866, -0.5), which puts the centre
  // at about (0, 4.91, 10.71). The 10 and 0.1 are half the box's length and thickness.
  ramp.transform().SetPosition(Vector3(0, 0, 2) + along * 10.0f - normal * 0.1f);
}

// Moves as a motor does: velocity × dt, pushed down by the step offset while grounded.
void Walk(TestWorld& w, CharacterController& cc, const Vector3& velocity, int steps) {
  for (int i = 0; i < steps; ++i) {
    float dt = w.runtime.time().fixedDeltaTime();
    Vector3 motion = velocity * dt;
    float flat = glm::length(Vector3(motion.x, 0, motion.z));
    // Pushing down by at least the horizontal distance keeps the feet on ground that falls away by
    // up to 45 degrees; at 4 m/s that distance is 0.08 per step. In the air the character sinks
    // 0.2 per step. isGrounded is asked before Move, so it tells about the previous one.
    motion.y -= cc.isGrounded() ? std::max(cc.stepOffset, flat) : 0.2f;
    cc.Move(motion);
    w.Steps(1);
  }
}

// A case's build adds obstacles to a world that already has a floor, and its check runs once,
// after the last step. The character starts at the origin, so obstacles have to leave that spot
// free.
struct WalkCase {
  const char* name;
  std::function<void(TestWorld&)> build;
  Vector3 velocity;
  int steps;
  std::function<void(const Vector3& feet, const CharacterController&, const HitLog&)> check;
};

TEST(Controller, WalkingTable) {
  const WalkCase cases[] = {
      {"flat ground", [](TestWorld&) {}, {0, 0, 4}, 50,
       [](const Vector3& feet, const CharacterController& cc, const HitLog& log) {
         EXPECT_NEAR(feet.y, 0, 0.02f);
         EXPECT_NEAR(feet.z, 4, 0.1f);
         EXPECT_TRUE(cc.isGrounded());
         EXPECT_TRUE(log.Touched("Floor", {0, 1, 0}));
         EXPECT_NEAR(cc.velocity().z, 4, 0.2f) << "velocity is the actual displacement per step";
       }},
      {"slope under the limit", [](TestWorld& w) { Ramp(w, 30); }, {0, 0, 4}, 100,
       [](const Vector3& feet, const CharacterController&, const HitLog& log) {
         EXPECT_GT(feet.z, 6);
         // At z = 6 the ramp is 4 * tan 30 = 2.31 high, so the feet must be above 1.91 there.
         EXPECT_GT(feet.y, (feet.z - 2) * std::tan(glm::radians(30.0f)) - 0.4f) << "walks up";
         Vector3 rampNormal(0, std::cos(glm::radians(30.0f)), -std::sin(glm::radians(30.0f)));
         EXPECT_TRUE(log.Touched("Ramp", rampNormal));
       }},
      {"slope over the limit", [](TestWorld& w) { Ramp(w, 60); }, {0, 0, 4}, 100,
       [](const Vector3& feet, const CharacterController&, const HitLog&) {
         // The motion asks for the same 8 m as in the case before, and the ramp begins at z = 2.
         EXPECT_LT(feet.y, 0.6f) << "cannot walk up";
         EXPECT_LT(feet.z, 2.6f);
       }},
      {"step under the offset", [](TestWorld& w) { w.Box("Step", {0, 0.1f, 3}, {4, 0.2f, 2}); }, {0, 0, 3}, 60,
       [](const Vector3& feet, const CharacterController&, const HitLog& log) {
         // The step is 0.2 high and its face is at z = 2. Of the 3.6 m asked for, hardly any may
         // be lost in climbing.
         EXPECT_GT(feet.z, 3.5f);
         EXPECT_TRUE(log.Touched("Step", {0, 1, 0})) << "stood on it";
       }},
      {"step over the offset", [](TestWorld& w) { w.Box("Step", {0, 0.25f, 3}, {4, 0.5f, 2}); }, {0, 0, 3}, 60,
       [](const Vector3& feet, const CharacterController& cc, const HitLog& log) {
         EXPECT_NEAR(feet.z, 2 - 0.5f, 0.05f) << "stopped by the step";
         EXPECT_NEAR(feet.y, 0, 0.02f);
         EXPECT_TRUE(cc.collisionFlags() & kCollisionSides);
         EXPECT_TRUE(log.Touched("Step", {0, 0, -1}));
       }},
      {"wall slide", [](TestWorld& w) { w.Box("Wall", {2, 1, 0}, {1, 4, 40}); }, {3, 0, 3}, 50,
       [](const Vector3& feet, const CharacterController&, const HitLog& log) {
         EXPECT_NEAR(feet.x, 1.5f - 0.5f, 0.05f) << "held by the wall";
         // Only the x part of the motion is lost: 3 m/s for one second remains along z.
         EXPECT_NEAR(feet.z, 3, 0.15f) << "slides along it";
         EXPECT_TRUE(log.Touched("Wall", {-1, 0, 0}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    w.Floor();
    c.build(w);
    CharacterController& cc = Character(w, {0, 0, 0});
    Walk(w, cc, c.velocity, c.steps);
    c.check(Feet(cc), cc, *cc.GetComponent<HitLog>());
  }
}

TEST(Controller, CeilingGivesAboveAndStopsTheRise) {
  TestWorld w;
  w.Floor();
  w.Box("Ceiling", {0, 3, 0}, {10, 1, 10});  // underside at 2.5
  CharacterController& cc = Character(w, {0, 0, 0});
  unsigned flags = 0;
  // Twenty moves ask for 2 m, but the head starts at 2.0 and has only 0.5 to go. The flags kept
  // are those of the last move, when the capsule is already up against the ceiling.
  for (int i = 0; i < 20; ++i) flags = cc.Move({0, 0.1f, 0});
  EXPECT_TRUE(flags & kCollisionAbove);
  EXPECT_NEAR(Feet(cc).y, 0.5f, 0.02f) << "head against the ceiling";
  EXPECT_TRUE(cc.GetComponent<HitLog>()->Touched("Ceiling", {0, -1, 0}));
  for (const auto& h : cc.GetComponent<HitLog>()->hits) EXPECT_GT(h.moveDirection.y, 0.9f);
}

TEST(Controller, RidesAMovingPlatform) {
  TestWorld w;
  GameObject& platform = w.Box("Platform", {0, -0.5f, 0}, {4, 1, 4});
  Rigidbody& body = platform.AddComponent<Rigidbody>();
  body.isKinematic = true;
  CharacterController& cc = Character(w, {0, 0, 0});
  for (int i = 0; i < 50; ++i) {
    // The top starts at 0 and rises 0.02 per step, so it ends at 1.0. The character moves before
    // the world steps, pushing 0.05 down, and has to find the platform at its new height each
    // time.
    platform.transform().SetPosition({0, -0.5f + 0.02f * static_cast<float>(i + 1), 0});
    cc.Move({0, -0.05f, 0});
    w.Steps(1);
  }
  EXPECT_NEAR(Feet(cc).y, 1.0f, 0.05f) << "lifted with the platform, never through it";
  EXPECT_TRUE(cc.isGrounded());
  const auto& hits = cc.GetComponent<HitLog>()->hits;
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.back().gameObject, &platform);
  EXPECT_EQ(hits.back().rigidbody, &body);
  EXPECT_LT(hits.back().moveDirection.y, 0);
}

TEST(Controller, DisabledDoesNotMoveAndTeleportsByTransform) {
  TestWorld w;
  w.Floor();
  CharacterController& cc = Character(w, {0, 0, 0});
  cc.SetEnabled(false);
  EXPECT_EQ(cc.Move({0, 0, 1}), kCollisionNone);
  EXPECT_NEAR(Feet(cc).z, 0, 1e-6f);
  RaycastHit hit;
  // The ray passes through the spot where the capsule stands, so a collider left behind would be
  // hit before the floor.
  EXPECT_TRUE(w.world().Raycast({0, 5, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.gameObject->name(), "Floor") << "a disabled controller is not in the world";

  cc.SetEnabled(true);
  // A centre at 1.5 puts the feet at 0.5; the move asks for 1 m down and the floor stops it
  // halfway.
  cc.transform().SetPosition({10, 1.5f, 10});
  cc.Move({0, -1, 0});
  EXPECT_NEAR(Feet(cc).x, 10, 1e-4f);
  EXPECT_NEAR(Feet(cc).y, 0, 0.02f);
  ASSERT_TRUE(w.world().Raycast({10, 5, 10}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, &cc) << "rays hit the controller where it went";
}

}  // namespace
}  // namespace engine::testing
