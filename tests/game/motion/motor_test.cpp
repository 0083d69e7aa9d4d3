// The motor on small worlds: walking, jumping, falling, slopes, steps, ceilings, platforms,
// ladders.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "motion_world.h"

namespace borvek::test {
namespace {

using engine::Vector3;

// Highest feet height reached within `steps`, with the jump button held for `holdSteps`.
float JumpPeak(MotionWorld& w, CharacterMotor& m, int holdSteps, int steps = 120) {
  w.Steps(10);  // settle on the ground
  float peak = m.transform().position().y;
  // The callback runs before each step and so reads the height left by the previous one. The last
  // step is not sampled, which does no harm while `steps` reaches well past the top of the jump.
  w.Steps(steps, [&](int i) {
    // With holdSteps = 1 the button is down for a single step, a tap; with holdSteps = steps it is
    // never released.
    m.inputJump = i < holdSteps;
    peak = std::max(peak, m.transform().position().y);
  });
  return peak;
}

// Steps until the motor has ground under it again; the count, or -1.
int StepsUntilLanding(MotionWorld& w, CharacterMotor& m, int limit, const std::function<void(int)>& before = {}) {
  for (int i = 0; i < limit; ++i) {
    if (before) before(i);
    // Read after the callback and before the step. A landing is a change from air to ground, so a
    // character that already stands must first take off.
    const bool wasGrounded = m.grounded;
    w.Steps(1);
    if (!wasGrounded && m.grounded) return i + 1;
  }
  // No landing within the limit. Callers compare the result with a positive step count, so -1
  // stops their test.
  return -1;
}

// A ramp rising toward +Z whose surface starts at z = 2 on the floor; the surface height at z.
float Ramp(MotionWorld& w, float degrees) {
  const float a = glm::radians(degrees);
  engine::GameObject& ramp = w.Box("Ramp", {0, 0, 0}, {6, 0.2f, 30});
  // The negative angle about the right axis lifts the +Z end.
  ramp.transform().SetRotation(engine::math::AngleAxis(-degrees, engine::math::kRight));
  const Vector3 along(0, std::sin(a), std::cos(a));
  const Vector3 normal(0, std::cos(a), -std::sin(a));
  // Starts at the foot of the surface, goes half the length (15) up the slope and then half the
  // thickness (0.1) into the box, so that the top face and not the centre line begins at z = 2 on
  // the floor.
  ramp.transform().SetPosition(Vector3(0, 0, 2) + along * 15.0f - normal * 0.1f);
  // The result is the rise per metre of z. The surface height at some z is (z - 2) times this: at
  // 60 degrees and z = 12 about 10 * 1.732 = 17.3.
  return std::tan(a);
}

// Moves its object along +X at a fixed speed each physics step (a moving platform).
class Mover : public engine::Component {
 public:
  Vector3 velocity{2, 0, 0};
  void FixedUpdate() override {
    // Sets the position directly, 0.04 m per step of 0.02 s, and tells nobody. Carrying a rider
    // along is left to the motor's own tracking of the platform.
    transform().SetPosition(transform().position() + velocity * runtime().time().deltaTime());
  }
};

// A case gets a fresh world with a character at the origin and nothing else. It adds the floor and
// obstacles itself before its first step.
struct MotorCase {
  const char* name;
  std::function<void(MotionWorld&, CharacterMotor&)> run;  // builds what it needs, steps, checks
};

const MotorCase kCases[] = {
    {"flat: walks up to the forward top speed",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       // The input is set again before every step; the steps are enough to reach top speed and
       // cover more than 8 m.
       w.Steps(100, [&](int) { m.inputMoveDirection = {0, 0, 1}; });
       EXPECT_TRUE(m.IsGrounded());
       EXPECT_NEAR(m.movement.velocity.z, m.maxForwardSpeed, 0.05f);
       EXPECT_NEAR(m.transform().position().y, 0, 0.05f);
       EXPECT_GT(m.transform().position().z, 8);
     }},
    {"flat: a reversal jumps half way at once, then takes the limited change",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       w.Steps(100, [&](int) { m.inputMoveDirection = {0, 0, 1}; });
       const float before = m.movement.velocity.z;
       w.Steps(1, [&](int) { m.inputMoveDirection = {0, 0, -1}; });
       const float limited = m.maxGroundAcceleration * w.dt();
       // The speed first drops to the mean of the old speed and the new target, then changes by
       // one step of limited acceleration. With 6 forward and 3 backward, for example, the mean is
       // (6 - 3) / 2 = 1.5, and the limited part is taken off that.
       EXPECT_NEAR(m.movement.velocity.z, (before - m.maxBackwardsSpeed) / 2 - limited, 0.05f);
     }},
    {"flat: a jump held 0.2 s before landing jumps on landing",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       m.transform().SetPosition({0, 1.5f, 0});
       const int early = 7;  // 0.14 s before the landing found below
       MotionWorld probe;
       probe.Floor();
       CharacterMotor& dry = probe.Character({0, 1.5f, 0});
       // A second world with the same drop finds the landing step beforehand. The press in the
       // real world can then be timed from it, because both falls take the same number of steps.
       const int landing = StepsUntilLanding(probe, dry, 200);
       // The press must begin after the start of the fall; this also catches the -1 of a drop that
       // never lands.
       ASSERT_GT(landing, early);
       // The button goes down seven steps before the landing and stays down, so at touchdown it
       // has been held for less than 0.2 s.
       w.Steps(60, [&](int i) { m.inputJump = i >= landing - early; });
       EXPECT_TRUE(m.jumping.jumping || m.transform().position().y > 0.3f) << "the buffered press jumped";
     }},
    {"flat: a jump held longer than 0.2 s before landing does not",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       m.transform().SetPosition({0, 1.5f, 0});
       MotionWorld probe;
       probe.Floor();
       CharacterMotor& dry = probe.Character({0, 1.5f, 0});
       const int landing = StepsUntilLanding(probe, dry, 200);
       const int early = 15;  // 0.3 s
       ASSERT_GT(landing, early);
       float highest = 0;
       w.Steps(landing + 30, [&](int i) {
         // Still held on landing and after it, so the age of the press decides and not the state
         // of the button.
         m.inputJump = i >= landing - early;
         // Heights count only from the third step after landing, otherwise the drop from 1.5 m
         // would pass for a jump.
         if (i > landing + 2) highest = std::max(highest, m.transform().position().y);
       });
       EXPECT_LT(highest, 0.05f);
       EXPECT_FALSE(m.jumping.jumping);
     }},
    {"flat: holding jump adds height until extraHeight / jump speed after take-off",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       // Each of the four jumps has its own world and character, so nothing left by one jump can
       // change the next.
       const float tap = JumpPeak(w, m, 1);
       MotionWorld held;
       held.Floor();
       CharacterMotor& h = held.Character({0, 0, 0});
       const float full = JumpPeak(held, h, 120);
       MotionWorld limit;
       limit.Floor();
       CharacterMotor& l = limit.Character({0, 0, 0});
       // Extra height divided by take-off speed is the length of the extra phase in seconds, and
       // dividing by the step time turns it into steps. For instance, 2 m at 5 m/s last 0.4 s, or
       // 20 steps of 0.02 s.
       const float extraSteps = l.jumping.extraHeight / l.CalculateJumpVerticalSpeed(l.jumping.baseHeight) / limit.dt();
       // Rounded up with two steps to spare, so the button is surely down until the phase ends and
       // is let go soon after.
       const float justLongEnough = JumpPeak(limit, l, static_cast<int>(std::ceil(extraSteps)) + 2);
       MotionWorld shortHold;
       shortHold.Floor();
       CharacterMotor& s = shortHold.Character({0, 0, 0});
       // Five steps are longer than a tap but shorter than the extra phase, so the peak must lie
       // between the other two.
       const float released = JumpPeak(shortHold, s, 5);
       // A tap reaches about baseHeight under the doubled gravity of the air: v² / (4 g).
       const float v = m.CalculateJumpVerticalSpeed(m.jumping.baseHeight);
       // The usual height v² / (2 g) with 2 g in place of g. The tolerance covers the size of the
       // steps.
       EXPECT_NEAR(tap, v * v / (4 * m.gravity), 0.12f);
       EXPECT_GT(full, tap + 0.5f);
       EXPECT_NEAR(justLongEnough, full, 0.03f) << "holding past the extra time adds nothing";
       EXPECT_GT(released, tap + 0.05f);
       EXPECT_LT(released, full - 0.2f) << "releasing ends the extra phase at once";
     }},
    {"air: falls with doubled gravity and never faster than maxFallSpeed",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       // High enough that the 113 steps below end in the air; a landing would disturb the measured
       // speeds.
       m.transform().SetPosition({0, 60, 0});
       w.Steps(3);
       // Taken after a few steps, when the character is surely in free fall, so the next ten steps
       // measure nothing but gravity.
       const float v0 = m.movement.velocity.y;
       w.Steps(10);
       EXPECT_NEAR(m.movement.velocity.y - v0, -2 * m.gravity * 10 * w.dt(), 0.05f);
       // Holds the lowest vertical velocity, which is the fastest fall, since falling is negative.
       float slowest = 0;
       w.Steps(100, [&](int) { slowest = std::min(slowest, m.movement.velocity.y); });
       EXPECT_GE(slowest, -m.maxFallSpeed - 1e-3f);
       // Together with the check above: the limit is reached, and it is not passed.
       EXPECT_NEAR(slowest, -m.maxFallSpeed, 1e-3f);
     }},
    {"slope over the limit: slides down at sliding speed and jumps lean off it",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       const float rise = Ramp(w, 60);
       // Puts the feet 0.3 m above the surface at z = 12, ten metres past the foot of the ramp:
       // about 17.3 + 0.3.
       m.transform().SetPosition({0, 10 * rise + 0.3f, 12});
       bool slid = false;
       float fastest = 0;
       w.Steps(40, [&](int) {
         // Latched, because contact with the slope may come and go between steps.
         slid = slid || m.IsSliding();
         fastest = std::max(fastest, engine::math::Magnitude(m.movement.velocity));
       });
       EXPECT_TRUE(slid);
       EXPECT_LT(m.transform().position().z, 12) << "went downhill";
       EXPECT_GT(fastest, 5);
       // Sliding and falling speeds are added as vectors, so their sum is an upper bound for the
       // length whatever their directions.
       EXPECT_LE(fastest, m.sliding.slidingSpeed + m.maxFallSpeed);
     }},
    {"slope over the limit: a jump leans toward the slope's normal",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       const float rise = Ramp(w, 60);
       m.transform().SetPosition({0, 10 * rise + 0.3f, 12});
       bool jumped = false;
       w.Steps(40, [&](int i) {
         // Pressed only while sliding and only until the jump starts, so the button is up again
         // before a second jump could replace the direction being checked.
         m.inputJump = !jumped && i > 5 && m.IsSliding();  // on the slope, not before the first contact
         jumped = jumped || m.jumping.jumping;
       });
       // Without a jump the direction below would say nothing about the slope.
       ASSERT_TRUE(jumped);
       // The normal at 60 degrees is (0, 0.5, -0.87). The jump direction has to take on a clear
       // part of its -Z share but need not equal it.
       EXPECT_LT(m.jumping.jumpDir.z, -0.3f) << "the 60 degree slope faces -Z";
       EXPECT_NEAR(glm::length(m.jumping.jumpDir), 1, 1e-3f);
     }},
    {"step: a low step is climbed, a high one stops",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       // The top is at 0.1 + 0.1 = 0.2 m and the box spans z = 2 to 4. The wall after it is 1 m
       // high with its face at z = 7.
       w.Box("Step", {0, 0.1f, 3}, {4, 0.2f, 2});
       w.Box("Wall", {0, 0.5f, 8}, {4, 1, 2});
       float highest = 0;
       w.Steps(150, [&](int) {
         m.inputMoveDirection = {0, 0, 1};
         highest = std::max(highest, m.transform().position().y);
       });
       const Vector3 feet = m.transform().position();
       // With a radius of 0.5 the capsule's centre comes to rest near 6.5, between the two bounds.
       EXPECT_LT(feet.z, 7.0f) << "the wall stops";
       EXPECT_GT(feet.z, 5.5f) << "the step did not";
       EXPECT_NEAR(highest, 0.2f, 0.05f) << "walked over the step";
     }},
    {"ceiling: hitting it while rising ends the extra height",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       // The underside is at 2.8 - 0.1 = 2.7 m. A character 2 m tall can raise its feet by about
       // 0.7 m, the bound checked at the end.
       w.Box("Ceiling", {0, 2.8f, 0}, {10, 0.2f, 10});
       w.Steps(10);
       bool touched = false;
       bool heldAfterTouch = false;
       w.Steps(20, [&](int) {
         m.inputJump = true;
         // Tested before `touched` is updated, so the motor has one full step after the first
         // contact to end the hold.
         if (touched && m.jumping.holdingJumpButton) heldAfterTouch = true;
         touched = touched || m.IsTouchingCeiling();
       });
       EXPECT_TRUE(touched);
       EXPECT_FALSE(heldAfterTouch);
       EXPECT_LT(m.transform().position().y, 0.7f);
     }},
    {"moving platform: rides along and keeps its speed on a jump",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       engine::GameObject& platform = w.Box("Platform", {0, 0.25f, 0}, {4, 0.5f, 4});
       platform.AddComponent<Mover>();
       // The platform's top is at 0.5 m, so the character starts on it and not inside it.
       m.transform().SetPosition({0, 0.5f, 0});
       // Gives the motor time to settle and pick up the platform before the ride is measured.
       w.Steps(20);
       const float startX = m.transform().position().x;
       w.Steps(25);
       // At 2 m/s, 25 steps of 0.02 s make 1 m, though the character gets no input of its own.
       EXPECT_NEAR(m.transform().position().x - startX, 2 * 25 * w.dt(), 0.1f) << "rode";
       EXPECT_NEAR(m.movingPlatform.platformVelocity.x, 2, 0.05f);
       w.Steps(4, [&](int) { m.inputJump = true; });
       ASSERT_FALSE(m.grounded);
       // Still without input, so sideways speed in the air can only have come from the platform.
       EXPECT_GT(m.movement.velocity.x, 1.5f) << "the platform's velocity goes along";
     }},
    {"ladder: only the climb lifts, no gravity, no jump; stepping back needs ground",
     [](MotionWorld& w, CharacterMotor& m) {
       w.Floor();
       w.Steps(10);
       const auto climb = [&](int) {
         // The climb is requested before every step, with jump held too, to show that the ladder
         // takes precedence over the button.
         m.Climb(2);
         m.inputJump = true;
       };
       w.Steps(5, climb);  // leaving the ground undoes its push-down once
       const float y0 = m.transform().position().y;
       w.Steps(20, climb);
       // 20 steps at 2 m/s make 0.8 m. The tolerance of a millimetre leaves no room for gravity.
       EXPECT_NEAR(m.transform().position().y - y0, 2 * 20 * w.dt(), 1e-3f);
       EXPECT_FALSE(m.jumping.jumping);
       const float z = m.transform().position().z;
       w.Steps(10, [&](int) {
         // A climb of zero keeps the character on the ladder while it pushes backward in the air,
         // where it must not move.
         m.Climb(0);
         m.inputJump = false;
         m.inputMoveDirection = {0, 0, -1};
       });
       EXPECT_NEAR(m.transform().position().z, z, 1e-3f) << "no stepping back in the air";
       MotionWorld ground;
       ground.Floor();
       CharacterMotor& g = ground.Character({0, 0, 0});
       // The opposite case in a world of its own: walking backward on the floor first makes sure
       // of ground contact.
       ground.Steps(30, [&](int) { g.inputMoveDirection = {0, 0, -1}; });
       const float walked = g.transform().position().z;
       // Only the climb is new in this single step; the step back has to show in it at once.
       ground.Steps(1, [&](int) { g.Climb(0); });
       EXPECT_LT(g.transform().position().z, walked - 0.05f) << "touching ground, one steps back off";
     }},
};

TEST(CharacterMotor, EdgeCasesOnSmallWorlds) {
  for (const MotorCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so its floor, obstacles and motor settings end with it.
    MotionWorld w;
    CharacterMotor& m = w.Character({0, 0, 0});
    c.run(w, m);
  }
}

TEST(CharacterMotor, TopSpeedByDirectionWithBoost) {
  MotionWorld w;
  CharacterMotor& m = w.Character({0, 0, 0});
  m.maxForwardSpeed = 6;
  m.maxBackwardsSpeed = 3;
  m.maxSidewaysSpeed = 4;
  // A zero direction has no length to normalise, so it has to give 0 and not an invalid number.
  EXPECT_FLOAT_EQ(m.MaxSpeedInDirection({0, 0, 0}), 0);
  EXPECT_NEAR(m.MaxSpeedInDirection({0, 0, 1}), 6, 1e-4f);
  EXPECT_NEAR(m.MaxSpeedInDirection({0, 0, -1}), 3, 1e-4f);
  EXPECT_NEAR(m.MaxSpeedInDirection({1, 0, 0}), 4, 1e-4f);
  m.maxForwardSpeed = m.maxSidewaysSpeed = 5;
  m.boostMults = 1.4f;
  // Boost counts with its third power straight ahead, 1.4 * 1.4 * 1.4 = 2.744, but only once
  // sideways. Both limits are 5 here, so the difference comes from the boost alone.
  EXPECT_NEAR(m.MaxSpeedInDirection({0, 0, 1}), 2.744f * 5, 1e-3f);
  EXPECT_NEAR(m.MaxSpeedInDirection({1, 0, 0}), 1.4f * 5, 1e-3f);
}

TEST(CharacterMotor, APausedFrameClockSkipsTheStep) {
  MotionWorld w;
  w.Floor();
  CharacterMotor& m = w.Character({0, 0, 0});
  // Moves the motor to the frame clock, where a time scale of zero makes the step length zero.
  m.useFixedUpdate = false;
  w.runtime.Step(1.0f / 60);
  m.inputMoveDirection = {0, 0, 1};
  w.runtime.time().SetTimeScale(0);
  const Vector3 before = m.transform().position();
  for (int i = 0; i < 5; ++i) w.runtime.Step(1.0f / 60);
  EXPECT_EQ(m.transform().position(), before);
  // Dividing a distance by a zero step would leave infinity or NaN in the velocity, and that would
  // spoil every later position.
  EXPECT_TRUE(engine::math::IsFinite(m.movement.velocity));
  w.runtime.time().SetTimeScale(1);
  for (int i = 0; i < 30; ++i) w.runtime.Step(1.0f / 60);
  // Movement resumes with the input set before the pause, so the skipped steps left the motor
  // usable.
  EXPECT_GT(m.transform().position().z, before.z);
  EXPECT_TRUE(engine::math::IsFinite(m.transform().position()));
}

TEST(CharacterMotor, ResetAndExternalVelocity) {
  MotionWorld w;
  CharacterMotor& m = w.Character({0, 0, 0});
  m.inputJump = true;
  m.inputMoveDirection = {1, 0, 0};
  m.Reset();
  EXPECT_FALSE(m.inputJump);
  // Both inputs must be gone straight after Reset; no step is run in this test that could clear
  // them.
  EXPECT_EQ(m.GetDirection(), Vector3(0));
  m.SetVelocity({0, 3, 0});
  // An outside velocity takes the character off the ground at once, without waiting for the next
  // step to notice.
  EXPECT_FALSE(m.IsGrounded());
  EXPECT_EQ(m.movement.velocity, Vector3(0, 3, 0));
  // The message is sent even without a receiver. It can be counted because MotionWorld turns log
  // capture on.
  EXPECT_EQ(w.runtime.log().Count("OnExternalVelocity"), 1) << "nobody answers it: the log says so";
}

}  // namespace
}  // namespace borvek::test
