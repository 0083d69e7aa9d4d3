// Rovers: the doubled time scale they hold while they live, the suspension tuning, the engine
// pitch and the axles driven from the input axes.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "game/world/rovers.h"

namespace borvek::test {
namespace {

// Builds small scenes by hand in one bare runtime per test and checks the rover components in
// isolation: the shared time scale, the suspension tuning, the engine pitch, the axle drive and
// the pilot's head. Some tests step the runtime and read what a component did to the scene, others
// call one function with chosen numbers. Where a component depends on its neighbours, the rover
// stays inactive until they are all in place.
constexpr float kFrame = 1.0f / 60.0f;

class RoverWorld : public ::testing::Test {
 protected:
  RoverWorld() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("Field");
  }
  engine::Runtime runtime_;
  // Declared after runtime_, so it is constructed on a live runtime and destroyed before that
  // runtime goes.
  engine::Runtime::Scope scope_;
};

TEST_F(RoverWorld, RoversDoubleTimeWhileAnyLivesAndGiveBackTheScaleTheyFound) {
  // Half speed makes the restored value recognisable: a scale merely reset to 1 at the end would
  // fail the test.
  runtime_.time().SetTimeScale(0.5f);
  engine::GameObject& a = runtime_.CreateObject("RoverA");
  a.AddComponent<RoverControler_A>();
  EXPECT_FLOAT_EQ(runtime_.time().timeScale(), 2) << "from the moment it is made";
  // A second rover of another component type shares the same hold. Destroying the first leaves the
  // scale at 2, and the 0.5 comes back when the last one goes.
  engine::GameObject& b = runtime_.CreateObject("RoverB");
  b.AddComponent<RoverWheelDrive>();
  runtime_.Step(kFrame);
  runtime_.DestroyImmediate(a);
  EXPECT_FLOAT_EQ(runtime_.time().timeScale(), 2) << "one rover is left";
  runtime_.DestroyImmediate(b);
  EXPECT_FLOAT_EQ(runtime_.time().timeScale(), 0.5f);
  // A rover kept as a template is not a rover in the world.
  runtime_.CreateTemplate("RoverKind").AddComponent<RoverWheelDrive>();
  EXPECT_FLOAT_EQ(runtime_.time().timeScale(), 0.5f);
}

TEST_F(RoverWorld, SuspensionFollowsTheNaturalFrequencyAndWaitsInTheAir) {
  engine::GameObject& rover = runtime_.CreateObject("Rover");
  // Switched on again after the body, the wheel and the tuning are added, so that no component
  // wakes on a half-built rover.
  rover.SetActive(false);
  rover.AddComponent<engine::Rigidbody>().SetCenterOfMass({0, 0.2f, 0});
  engine::GameObject& at = runtime_.CreateObject("Wheel", &rover.transform());
  at.transform().SetLocalPosition({1, -0.3f, 1});
  auto& wheel = at.AddComponent<engine::WheelCollider>();
  wheel.radius = 0.4f;
  RoverSuspension& tuning = rover.AddComponent<RoverSuspension>();
  rover.SetActive(true);
  const float g = 9.81f;
  struct Case {
    const char* what;
    float sprungMass, target;
    bool tuned;
  };
  const Case cases[] = {{"carrying 300 kg", 300, 0.5f, true},
                        {"in the air", 0, 0.5f, false},
                        {"no target position", 300, 0, false}};
  for (const Case& c : cases) {
    // All rows use the same wheel, so its spring and distances are put back first. Otherwise the
    // untuned rows would still show the numbers written by the first one.
    wheel.suspensionSpring = engine::JointSpring{};
    wheel.suspensionSpring.targetPosition = c.target;
    wheel.suspensionDistance = 0.3f;
    wheel.forceAppPointDistance = 0;
    wheel.state().sprungMass = c.sprungMass;
    tuning.Tune(wheel, 0.2f, g);
    if (!c.tuned) {
      EXPECT_EQ(wheel.suspensionSpring.spring, engine::JointSpring{}.spring) << c.what;
      EXPECT_EQ(wheel.suspensionDistance, 0.3f) << c.what;
      continue;
    }
    // A natural frequency of 10, squared, times 300 kg gives a spring of 30000. Critical damping
    // is then 2 * sqrt(30000 * 300) = 6000, and the damping ratio of 0.8 makes the damper 4800.
    const float spring = 300 * 10 * 10.0f;
    EXPECT_NEAR(wheel.suspensionSpring.spring, spring, 1e-1f) << c.what;
    EXPECT_NEAR(wheel.suspensionSpring.damper, 0.8f * 2 * std::sqrt(spring * 300), 1e-1f) << c.what;
    // The centre of mass lies 0.5 above the wheel; adding the radius 0.4 and taking off 0.03 gives
    // 0.87.
    EXPECT_NEAR(wheel.forceAppPointDistance, (0.2f - -0.3f) + 0.4f - 0.03f, 1e-4f) << c.what;
    // The weight, 2943 N, over half the spring rate gives a travel of about 0.196 m, so the wheel
    // rests at its target position of 0.5.
    EXPECT_NEAR(wheel.suspensionDistance, 300 * g / (0.5f * spring), 1e-5f) << c.what;
  }
}

TEST(RoverAudioPitch, ClampsBetweenLowAndHigh) {
  struct Case {
    float speed, pitch;
  };
  // The pitch is the size of the speed times 0.1, held between 0.5 and 1.5. So -12 gives 1.2 as
  // reversing sounds like driving, 100 would give 10 and is cut to 1.5, and NaN falls to the low
  // end.
  for (const Case& c : {Case{0, 0.5f}, Case{10, 1.0f}, Case{-12, 1.2f}, Case{100, 1.5f}, Case{NAN, 0.5f}})
    EXPECT_FLOAT_EQ(RoverAudio::PitchAt(c.speed, 0.1f), c.pitch) << c.speed;
}

TEST_F(RoverWorld, VerticalAxisDrivesOnlyTheMotorAxles) {
  auto& input = engine::InputSystem::Install(runtime_);
  engine::GameObject& rover = runtime_.CreateObject("Rover");
  rover.SetActive(false);
  rover.AddComponent<engine::Rigidbody>().isKinematic = true;
  engine::WheelCollider* wheels[4] = {};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& at = runtime_.CreateObject("Wheel" + std::to_string(i), &rover.transform());
    // Wheels 0 and 1 form the front axle at z = 1, wheels 2 and 3 the rear one; even numbers sit
    // at x = -1.
    at.transform().SetLocalPosition({i % 2 ? 1.0f : -1.0f, 0, i < 2 ? 1.0f : -1.0f});
    wheels[i] = &at.AddComponent<engine::WheelCollider>();
    // A brake set beforehand shows which axles the drive writes to: it drops to 0 on the motor
    // axle and stays 7 on the other.
    wheels[i]->brakeTorque = 7;
  }
  RoverControler_A& drive = rover.AddComponent<RoverControler_A>();
  drive.maxMotorTorque = 250;
  drive.maxSteeringAngle = 25;
  // The two flags are motor first, steering second, so the front pair steers and the rear pair
  // drives.
  drive.axleInfos = {AxleInfo{wheels[0], wheels[1], false, true}, AxleInfo{wheels[2], wheels[3], true, false}};
  rover.SetActive(true);
  input.SetAxisOverride("Vertical", 1);
  input.SetAxisOverride("Horizontal", -1);
  runtime_.Step(runtime_.time().fixedDeltaTime());
  for (int i : {0, 1}) {
    EXPECT_EQ(wheels[i]->motorTorque, 0) << "steering axle";
    EXPECT_EQ(wheels[i]->brakeTorque, 7) << "steering axle keeps its brake";
    EXPECT_FLOAT_EQ(wheels[i]->steerAngle, -25);
  }
  for (int i : {2, 3}) {
    EXPECT_FLOAT_EQ(wheels[i]->motorTorque, 250) << "motor axle";
    EXPECT_EQ(wheels[i]->brakeTorque, 0) << "motor axle";
    EXPECT_EQ(wheels[i]->steerAngle, 0) << "motor axle does not steer";
  }
}

TEST_F(RoverWorld, PilotHeadSmoothingBelowOneCountsAsOne) {
  engine::GameObject& head = runtime_.CreateObject("Head");
  RoverPilotHead& look = head.AddComponent<RoverPilotHead>();
  look.smoothing = {0, 0.25f};
  look.sensitivity = {1, 1};
  runtime_.Step(kFrame);
  look.Look({10, 4});
  // With smoothing 1 the whole movement arrives at once, no more.
  EXPECT_FLOAT_EQ(look._mouseAbsolute.x, 10);
  EXPECT_FLOAT_EQ(look._mouseAbsolute.y, 4);
  // A NaN let into the accumulated angle would stay there through every later sum and spoil the
  // head's rotation, so it has to be stopped on entry.
  look.Look({NAN, 0});
  EXPECT_TRUE(std::isfinite(look._mouseAbsolute.x));
  EXPECT_TRUE(engine::math::IsFinite(head.transform().rotation()));
}

}  // namespace
}  // namespace borvek::test
