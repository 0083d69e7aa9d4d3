// Cars on their own (no network): the engine, gearbox and brakes of CarControl on real wheel
// colliders, ramming, the anti-roll bar, the visible wheels and the two movers.
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "car_maker.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_world.h"
#include "game/characters/damage_manager.h"
#include "game/world/movers.h"

namespace borvek::test {
namespace {

using engine::Vector3;

// Each fixture test gets its own runtime with a flat floor, builds a car through the car maker,
// and then feeds it input and fixed frames before reading the wheels, body and control. Some tests
// call Controller, ShiftGears or Update directly, so that no physics step changes the numbers
// between setting and checking them. The ramming fixture builds on the same world but strips the
// car down to a hull pushed at a set velocity into a damageable barrel. The movers use the world
// without a car, so the shared car pointers stay null there.
constexpr float kFrame = 1.0f / 60.0f;

class CarWorld : public ::testing::Test {
 protected:
  CarWorld() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("Road");
    engine::GameObject& floor = runtime_.CreateObject("Floor");
    // The box is 1 high and centred at -0.5, so its top is the ground at y = 0 that the car
    // maker's heights assume.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {400, 1, 400};
  }
  // A car without the network or the Car part: its engine runs when told.
  CarControl& Control(bool engineOn = true) {
    // Overwrites parts_ without removing an earlier car, so a test that calls this twice must
    // destroy the first one itself.
    parts_ = MakeCar(runtime_, "Car", {0, 1, 0}, false, false);
    parts_.control->StartEngine(engineOn);
    Frames(30);  // settle on the springs
    return *parts_.control;
  }
  // Hands the input over again before each step. With no control part, as in the ramming and mover
  // tests, it just steps the world.
  void Frames(int n, engine::Vector2 input = {0, 0}, bool brake = false) {
    for (int i = 0; i < n; ++i) {
      if (parts_.control) parts_.control->Controller(input, brake);
      runtime_.Step(kFrame);
    }
  }
  // Must stay declared before scope_, which is built from it: members are constructed in this
  // order and destroyed in reverse, so the runtime outlives its scope.
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
  CarParts parts_;
};

TEST_F(CarWorld, ThrottleDrivesForwardWithTheEngineTurning) {
  CarControl& car = Control();
  Frames(120, {0, 1});
  EXPECT_GT(parts_.root->transform().position().z, 1.0f);
  EXPECT_GT(car.EngineRPM, 0);
  EXPECT_GT(car.Speed, 5);
  EXPECT_GT(car.audiopitch, 1) << "the engine sound rises with the revs";
  EXPECT_LE(car.audiopitch, 2);
}

TEST_F(CarWorld, NoDriveTorqueAboveTopSpeed) {
  CarControl& car = Control();
  // Well under the 36 km/h set next, so the first frame of full throttle already finds the car too
  // fast.
  car.maxSpeed = 20;
  parts_.body->SetVelocity({0, 0, 10});  // 36 km/h
  Frames(1, {0, 1});
  for (auto* wheel : parts_.wheels) EXPECT_EQ(wheel->motorTorque, 0);
  EXPECT_GT(car.Speed, car.maxSpeed);
}

TEST_F(CarWorld, ReleasedControlsCoastWithoutBrakes) {
  CarControl& car = Control();
  Frames(90, {0, 1});
  // Copied now because car is a reference, and its Speed goes on changing during the coasting
  // frames.
  const float driven = car.Speed;
  Frames(30);
  EXPECT_EQ(parts_.wheels[2]->brakeTorque, 0);
  EXPECT_EQ(parts_.wheels[3]->brakeTorque, 0);
  for (auto* wheel : parts_.wheels) EXPECT_EQ(wheel->motorTorque, 0);
  EXPECT_GT(car.Speed, driven * 0.5f) << "coasting on drag, not stopping";
}

TEST_F(CarWorld, EngineOffBrakesTheRearLightly) {
  CarControl& car = Control(false);
  // Full throttle comes with the half steering, so the zero motor torque below shows that a
  // stopped engine ignores the pedal.
  Frames(2, {0.5f, 1});
  EXPECT_EQ(car.EngineRPM, 0);
  EXPECT_EQ(parts_.wheels[0]->brakeTorque, 0);
  EXPECT_EQ(parts_.wheels[1]->brakeTorque, 0);
  EXPECT_EQ(parts_.wheels[2]->brakeTorque, 1);
  EXPECT_EQ(parts_.wheels[3]->brakeTorque, 1);
  for (auto* wheel : parts_.wheels) EXPECT_EQ(wheel->motorTorque, 0);
  EXPECT_NEAR(parts_.wheels[0]->steerAngle, 5, 1e-4f) << "steering still turns the front wheels";
}

TEST_F(CarWorld, DrivenWheelsFollowTheMotorType) {
  struct Case {
    MortorType type;
    bool front, rear;
  };
  for (const Case& c : {Case{MortorType::Rear, false, true}, Case{MortorType::Front, true, false},
                        Case{MortorType::FourWheel, true, true}}) {
    CarControl& car = Control();
    car.Type = c.type;
    // Clears what the settling frames left, so a torque seen below was set by the single Update
    // that follows.
    for (auto* wheel : parts_.wheels) wheel->motorTorque = 0;
    car.Controller({0, 1}, false);
    // Called directly instead of through a step, so the gear and torque read next belong to the
    // same update. In gear 0, for example, the ratio 3.0 makes the wheel torque a third of
    // EngineTorque.
    car.Update();
    const float torque = car.EngineTorque / car.GearRatio[static_cast<std::size_t>(car.CurrentGear)];
    EXPECT_EQ(parts_.wheels[0]->motorTorque, c.front ? torque : 0) << static_cast<int>(c.type);
    EXPECT_EQ(parts_.wheels[1]->motorTorque, c.front ? torque : 0) << static_cast<int>(c.type);
    EXPECT_EQ(parts_.wheels[2]->motorTorque, c.rear ? torque : 0) << static_cast<int>(c.type);
    EXPECT_EQ(parts_.wheels[3]->motorTorque, c.rear ? torque : 0) << static_cast<int>(c.type);
    runtime_.DestroyImmediate(*parts_.root);
    // Drops the pointers into the destroyed car. Destroying it first also keeps the next car from
    // being made inside it, since both start at the same spot.
    parts_ = CarParts{};
  }
}

TEST_F(CarWorld, GearsShiftUpDownOrStay) {
  // Ratios 3.0 2.2 1.7 1.3 1.0 0.8; shifts at 3000 and 1000 engine revolutions.
  struct Case {
    const char* what;
    float engineRpm, wheelRpm;
    int from, to;
  };
  // The wheel revolutions times a ratio decide the gear. Going up, 1500 * 2.2 = 3300 is still too
  // high and 1500 * 1.7 = 2550 fits, so gear 2. Going down from the top gear, 400 * 2.2 = 880 is
  // too low and 400 * 3.0 = 1200 fits, so gear 0. When no gear fits (5000 * 0.8 = 4000, or 100 *
  // 3.0 = 300), the current one stays.
  const Case cases[] = {
      {"up to the first gear under the top", 3000, 1500, 0, 2},
      {"down to the first gear over the bottom, counted from the top", 900, 400, 5, 0},
      {"between the thresholds", 2000, 800, 2, 2},
      {"no gear low enough", 3200, 5000, 1, 1},
      {"no gear high enough", 500, 100, 3, 3},
  };
  CarControl& car = Control();
  for (const Case& c : cases) {
    car.CurrentGear = c.from;
    car.EngineRPM = c.engineRpm;
    // Written straight into the wheel's state, with no step before ShiftGears that could replace
    // it with a simulated value.
    parts_.wheels[0]->state().rpm = c.wheelRpm;
    car.ShiftGears();
    EXPECT_EQ(car.CurrentGear, c.to) << c.what;
  }
}

TEST_F(CarWorld, NoUsableGearGivesNoTorqueAndNoRevs) {
  struct Case {
    const char* what;
    std::vector<float> ratios;
    int gear;
  };
  // None of these offers a ratio to divide by: the index lies outside the list, or the ratio
  // itself is 0.
  const Case cases[] = {{"an empty gear list", {}, 0}, {"a gear past the list", {3, 2}, 7}, {"a ratio of 0", {0, 2}, 0},
                        {"a negative gear", {3, 2}, -1}};
  CarControl& car = Control();
  // Gets the car rolling under power first, so the zero revs below are a result and not left over
  // from standing still.
  Frames(30, {0, 1});
  for (const Case& c : cases) {
    car.GearRatio = c.ratios;
    car.CurrentGear = c.gear;
    Frames(3, {0, 1});
    EXPECT_EQ(car.EngineRPM, 0) << c.what;
    for (auto* wheel : parts_.wheels) {
      EXPECT_EQ(wheel->motorTorque, 0) << c.what;
      // A torque divided by 0 would be infinite and spread through the wheel into the body, so
      // both wheel speed and position are checked.
      EXPECT_TRUE(std::isfinite(wheel->rpm())) << c.what;
    }
    EXPECT_TRUE(engine::math::IsFinite(parts_.root->transform().position())) << c.what;
  }
}

TEST_F(CarWorld, AntiRollPushesTheLowSideUp) {
  Control();
  AntiRoll* bar = parts_.root->GetComponent<AntiRoll>();
  ASSERT_NE(bar, nullptr);
  // Settled on flat ground both sides hang out alike: no force.
  EXPECT_NEAR(AntiRoll::Travel(*parts_.wheels[0]), AntiRoll::Travel(*parts_.wheels[1]), 0.02f);
  const float rest = AntiRoll::Travel(*parts_.wheels[0]);
  EXPECT_GT(rest, 0);
  EXPECT_LT(rest, 1);
  // A wheel with no travel stands fully out, and so does one in the air.
  const float travel = parts_.wheels[0]->suspensionDistance;
  parts_.wheels[0]->suspensionDistance = 0;
  EXPECT_EQ(AntiRoll::Travel(*parts_.wheels[0]), 1);
  // Put back because the roll measurements below need a working spring on this wheel.
  parts_.wheels[0]->suspensionDistance = travel;

  // Rolled by 4 degrees the left side is down (its wheels pressed in): the bar lifts the left
  // and presses the right, so the car rolls back toward upright faster than without it.
  auto rollRate = [&](float antiRoll) {
    // Sets the front and rear bars alike, so 0 gives a car with no anti-roll at all. Pose and
    // velocities are reset as well, which leaves the bar's strength as the difference between two
    // calls.
    for (AntiRoll* b : parts_.root->GetComponents<AntiRoll>()) b->antiRoll = antiRoll;
    parts_.root->transform().SetPositionAndRotation({0, 0.95f, 0}, engine::math::Euler(0, 0, 4));
    parts_.body->SetVelocity({0, 0, 0});
    parts_.body->SetAngularVelocity({0, 0, 0});
    // This step brings the wheels' travel in line with the tilted pose; the second one lets the
    // bars act on that travel before the roll rate is read.
    runtime_.Step(runtime_.time().fixedDeltaTime());
    const float left = AntiRoll::Travel(*parts_.wheels[0]), right = AntiRoll::Travel(*parts_.wheels[1]);
    EXPECT_LT(left, right) << "the low side's wheel is pressed in";
    runtime_.Step(runtime_.time().fixedDeltaTime());
    return parts_.body->angularVelocity().z;
  };
  const float loose = rollRate(0);
  const float stiff = rollRate(20000);
  EXPECT_LT(stiff, loose - 0.01f) << "righting turns against the positive roll";
}

TEST_F(CarWorld, VisibleWheelSitsOnTheGroundAndSpinsWithRpm) {
  Control();
  engine::GameObject& shown = runtime_.CreateObject("WheelShown");
  auto& align = shown.AddComponent<WheelAlignment>();
  align.CorrespondingCollider = parts_.wheels[2];
  runtime_.Step(kFrame);
  EXPECT_NEAR(shown.transform().position().y, parts_.wheels[2]->radius, 0.03f) << "resting on the ground";
  // Clears the spin gathered in the step above. One revolution a minute is 6 degrees a second, so
  // 50 rpm over a frame of 1/60 second adds 5 degrees.
  align.RotationValue = 0;
  parts_.wheels[2]->state().rpm = 50;
  align.Update();
  EXPECT_NEAR(align.RotationValue, 50 * 6 * runtime_.time().deltaTime(), 1e-4f);
  // Lifted clear of the ground it hangs at full travel.
  parts_.root->transform().SetPosition({0, 5, 0});
  // Keeps the car from falling during the step, so the wheel is measured at a fixed height.
  parts_.body->isKinematic = true;
  runtime_.Step(kFrame);
  const Vector3 centre = parts_.wheels[2]->worldCenter();
  align.Update();
  EXPECT_NEAR(shown.transform().position().y, centre.y - parts_.wheels[2]->suspensionDistance, 0.02f);
}

// ---- ramming ----

class RamWorld : public CarWorld {
 protected:
  void SetUp() override {
    auto recorder = std::make_unique<engine::RecordingAudioOutput>();
    // Keeps a plain pointer before ownership moves into the audio system; it is valid as long as
    // the runtime keeps that system.
    recorder_ = recorder.get();
    runtime_.AddSystem<engine::AudioSystem>(runtime_, std::move(recorder));
    engine::GameObject& barrel = runtime_.CreateObject("Barrel");
    barrel.transform().SetPosition({0, 1, 8});
    barrel.AddComponent<engine::BoxCollider>().size = {0.8f, 1.2f, 0.8f};
    target_ = &barrel.AddComponent<DamageManager>();
    // Far more than the 20 points of the hardest ram here, so the barrel survives and HP can be
    // compared before and after.
    target_->HP = target_->HPmax = 1000;
    parts_ = MakeCar(runtime_, "Car", {0, 1, 0}, false);
    parts_.body->useGravity = false;
    parts_.body->drag = 0;
    parts_.bumper->ClashSound = engine::AudioClip::Tone("clash", 200, 0.2f);
    // Only the hull moves here, at a set speed.
    runtime_.Destroy(*parts_.control);
    // Cleared along with the removal, since Frames would otherwise call Controller through it.
    parts_.control = nullptr;
    for (auto* wheel : parts_.wheels) wheel->SetEnabled(false);
    runtime_.Step(kFrame);
  }
  int Ram(float speed) {
    const int before = target_->HP;
    parts_.body->SetVelocity({0, 0, speed});
    // Ends at the first loss of HP, so one hit is measured, and returns 0 if none comes. The
    // bumper has 5.1 to cover to the barrel: about 31 frames at speed 10 and 153 at speed 2, well
    // inside the limit of 600.
    for (int i = 0; i < 600 && target_->HP == before; ++i) {
      // Repeated each frame so that contact with the barrel cannot slow the hull.
      parts_.body->SetVelocity({0, 0, speed});
      runtime_.Step(kFrame);
    }
    return before - target_->HP;
  }
  int ClashSounds() const {
    int n = 0;
    for (const auto& s : recorder_->played())
      if (s.clip == "clash") ++n;
    return n;
  }
  engine::RecordingAudioOutput* recorder_ = nullptr;
  DamageManager* target_ = nullptr;
};

TEST_F(RamWorld, DamageGrowsWithSpeedAndOnlyFastHitsSound) {
  // The car maker's ClashDamage of 2 times the speed of 10.
  EXPECT_EQ(Ram(10), 20);
  EXPECT_EQ(ClashSounds(), 1);
  EXPECT_EQ(target_->LastHitByID, "") << "nobody in the driver's seat";
  EXPECT_GE(runtime_.log().Count("Hit Barrel"), 1);
}

TEST_F(RamWorld, SlowHitStillDamagesWithoutSound) {
  EXPECT_EQ(Ram(2), 4);
  EXPECT_EQ(ClashSounds(), 0);
}

TEST(RamDamage, TruncatesAndSaturates) {
  struct Case {
    int clash;
    float speed;
    int damage;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // 2 * 2.9 = 5.8 is cut to 5. Speeds that are not finite give 0, while a finite product such as
  // 1e12 is held at the int limits, because converting an out-of-range float to int is undefined
  // in C++.
  const Case cases[] = {{2, 10, 20},       {2, 2.9f, 5},        {3, 0, 0},
                        {2, NAN, 0},       {2, inf, 0},         {1000000, 1e6f, std::numeric_limits<int>::max()},
                        {-1000000, 1e6f, std::numeric_limits<int>::min()}};
  for (const Case& c : cases) EXPECT_EQ(CarDamage::DamageAt(c.clash, c.speed), c.damage) << c.clash << " " << c.speed;
}

// ---- movers ----

TEST_F(CarWorld, BoatBobsAndRollsOnItsWaves) {
  engine::GameObject& hull = runtime_.CreateObject("Boat");
  hull.transform().SetPosition({3, 2, 4});
  Boat& boat = hull.AddComponent<Boat>();
  boat.waveSpeed = 1.5f;
  boat.moveDis = 0.4f;
  for (int i = 0; i < 47; ++i) runtime_.Step(kFrame);
  const float t = static_cast<float>(runtime_.time().time());
  EXPECT_FLOAT_EQ(boat.orgY, 2);
  // At t = 0.783, for example, the wave angle is 1.175, so the height is 2 + 0.4 * 0.923 = 2.369.
  EXPECT_NEAR(hull.transform().position().y, 2 + 0.4f * std::sin(t * 1.5f), 1e-4f);
  EXPECT_NEAR(hull.transform().position().x, 3, 1e-5f);
  EXPECT_NEAR(hull.transform().position().z, 4, 1e-5f);
  // Euler angles may read 358 for a roll of -2; DeltaAngle brings them back to a signed angle that
  // can be compared with the sine.
  const float roll = engine::math::DeltaAngle(0, hull.transform().eulerAngles().z);
  EXPECT_NEAR(roll, 3 * std::sin(t * 1.5f + 1.5f), 1e-2f);
}

TEST_F(CarWorld, TurnMoveSpinsAndDriftsInItsAxes) {
  for (bool world : {true, false}) {
    engine::GameObject& mill = runtime_.CreateObject("Windmill");
    // A quarter turn about Y sets the object's own X and Z axes apart from the world's, so the two
    // modes give different paths.
    const engine::Quaternion start = engine::math::Euler(0, 90, 0);
    mill.transform().SetRotation(start);
    Turn_Move& mover = mill.AddComponent<Turn_Move>();
    mover.TurnZ = 30;
    mover.MoveX = 2;
    mover.World = world;
    // The closed form of 60 frames: turn, then move along the axis as it then stands.
    engine::Quaternion rotation = start;
    Vector3 expected{0};
    for (int i = 0; i < 60; ++i) {
      const engine::Quaternion turn = engine::math::Euler(0, 0, 30 * kFrame);
      // Multiplying on the left turns about the world's axis, on the right about the object's own.
      // Sixty turns of half a degree make the 30 degrees checked below.
      rotation = world ? turn * rotation : rotation * turn;
      expected += (world ? Vector3(1, 0, 0) : rotation * Vector3(1, 0, 0)) * (2 * kFrame);
      runtime_.Step(kFrame);
    }
    EXPECT_NEAR(engine::math::Angle(start, mill.transform().rotation()), 30, 0.05f) << world;
    EXPECT_NEAR(engine::math::Magnitude(mill.transform().position() - expected), 0, 1e-3f) << world;
    runtime_.DestroyImmediate(mill);
  }
}

}  // namespace
}  // namespace borvek::test
