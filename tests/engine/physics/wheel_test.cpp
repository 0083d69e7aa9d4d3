/*
 * Drives a four-wheeled car on a flat floor and checks its springs, drive, brakes, steering and
 * tyre slip. The Car helper builds the floor, body, hull and wheels and lets them settle, so a
 * test starts from rest. Tests then set torque, brake or angle on the wheels, run steps and read
 * the results from the body and the wheels. The settings stay in force until they are changed.
 */
#include <cmath>

#include "engine/physics/wheel_collider.h"
#include "world_fixture.h"

namespace engine::testing {
namespace {

// A 1000 kg box of a car on four wheels, facing +Z, resting on a floor.
struct Car {
  explicit Car(TestWorld& w) {
    w.Floor();
    GameObject& car = w.runtime.CreateObject("Car");
    car.transform().SetPosition({0, 1, 0});
    body = &car.AddComponent<Rigidbody>();
    body->mass = 1000;
    body->SetCenterOfMass({0, -0.3f, 0});
    w.Box("Hull", {0, 1, 0}, {1.8f, 0.5f, 4}, &car.transform());
    // World positions: wheels 0 and 1 are in front, 2 and 3 behind, with the even ones on the
    // left. Steer relies on this order and turns just the first two.
    const Vector3 corners[4] = {{-0.9f, 0.7f, 1.4f}, {0.9f, 0.7f, 1.4f}, {-0.9f, 0.7f, -1.4f}, {0.9f, 0.7f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      GameObject& o = w.runtime.CreateObject("Wheel" + std::to_string(i), &car.transform());
      o.transform().SetPosition(corners[i]);
      wheels[i] = &o.AddComponent<WheelCollider>();
      wheels[i]->radius = 0.35f;
      wheels[i]->suspensionDistance = 0.3f;
    }
    // Lets the car come to rest on its springs before a test measures or drives it.
    w.Steps(60);
  }
  void Torque(float t) {
    for (auto* wheel : wheels) wheel->motorTorque = t;
  }
  void Brake(float t) {
    for (auto* wheel : wheels) wheel->brakeTorque = t;
  }
  void Steer(float degrees) {
    wheels[0]->steerAngle = degrees;
    wheels[1]->steerAngle = degrees;
  }
  // Takes in sideways and vertical motion as well as forward speed.
  float speed() const { return glm::length(body->velocity()); }

  Rigidbody* body = nullptr;
  WheelCollider* wheels[4] = {};
};

TEST(Wheels, RestOnTheirSprings) {
  TestWorld w;
  Car car(w);
  for (auto* wheel : car.wheels) {
    EXPECT_TRUE(wheel->isGrounded());
    EXPECT_NEAR(wheel->sprungMass(), 250, 1e-3f);
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    // The wheels stand evenly around the centre, so each bears 1000 / 4 = 250 kg, about 2452 N,
    // with a tenth allowed either way.
    EXPECT_NEAR(hit.force, 250 * 9.81f, 250 * 9.81f * 0.1f) << "each wheel carries its share";
    Vector3 p;
    Quaternion r;
    wheel->GetWorldPose(p, r);
    EXPECT_NEAR(p.y, 0.35f, 0.02f) << "the visible wheel sits on the ground";
  }
  EXPECT_NEAR(glm::length(car.body->velocity()), 0, 0.05f);
}

TEST(Wheels, TorqueDrivesForwardWithPositiveRpmAndBrakesSlow) {
  TestWorld w;
  Car car(w);
  car.Torque(400);
  w.Steps(100);
  Vector3 p = car.body->transform().position();
  EXPECT_GT(p.z, 2);
  EXPECT_NEAR(p.x, 0, 0.1f);
  EXPECT_GT(car.body->velocity().z, 2);
  for (auto* wheel : car.wheels) {
    EXPECT_GT(wheel->rpm(), 0);
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_NEAR(hit.sidewaysSlip, 0, 0.05f) << "no sideways slip going straight";
  }
  float v = car.body->velocity().z;
  // Speed over radius gives radians per second, and 60 / 2π turns that into revolutions per
  // minute: 7 m/s gives 20 rad/s, or about 191 rpm.
  float expectedRpm = v / 0.35f * 60 / 6.2831853f;
  EXPECT_NEAR(car.wheels[2]->rpm(), expectedRpm, expectedRpm * 0.1f) << "rpm follows the rolling";

  // Coast and brake from the same speed in two copies of the run.
  car.Torque(0);
  float before = car.speed();
  car.Brake(1);
  w.Steps(25);
  float lightly = car.speed();
  EXPECT_GT(lightly, before * 0.9f) << "brake torque 1 is only a light drag";
  // The strong brake starts from the speed the light one left, so its limit is a share of that
  // value and not of the first.
  car.Brake(3000);
  w.Steps(25);
  EXPECT_LT(car.speed(), lightly * 0.6f) << "a strong brake slows";
}

TEST(Wheels, SteeringTurnsTheWheelAndTheCar) {
  TestWorld w;
  Car car(w);
  car.Steer(20);
  Vector3 p;
  Quaternion r;
  // No step runs after steering, so the pose has to show the new angle at once.
  car.wheels[0]->GetWorldPose(p, r);
  Vector3 forward = r * math::kForward;
  EXPECT_NEAR(forward.x, std::sin(glm::radians(20.0f)), 0.02f) << "the visible wheel turns right";
  car.wheels[2]->GetWorldPose(p, r);
  EXPECT_NEAR((r * math::kForward).x, 0, 0.02f) << "rear wheels do not steer";

  car.Torque(400);
  w.Steps(150);
  EXPECT_GT(car.body->transform().position().x, 0.5f) << "drives to the right";
  EXPECT_GT(car.body->transform().forward().x, 0.2f);
}

TEST(Wheels, HardTurnAtSpeedSlipsSideways) {
  TestWorld w;
  Car car(w);
  car.Torque(1500);
  w.Steps(150);
  // Without enough speed the slip check below would prove nothing, so the test ends here.
  ASSERT_GT(car.speed(), 10);
  car.Torque(0);
  car.Steer(35);
  float most = 0;
  for (int i = 0; i < 10; ++i) {
    w.Steps(1);
    WheelHit hit;
    // Keeps the largest slip to either side and passes over steps where the wheel is off the
    // ground. If it never touched, the peak would stay 0 and the last check would fail.
    if (car.wheels[0]->GetGroundHit(hit)) most = std::max(most, std::abs(hit.sidewaysSlip));
  }
  EXPECT_GT(most, 1) << "the front tyres cannot hold a hard turn at speed";
}

}  // namespace
}  // namespace engine::testing
