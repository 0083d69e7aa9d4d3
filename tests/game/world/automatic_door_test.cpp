// Local double doors in a small physics world: boxes moved in and out of the trigger volume.
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/runtime/runtime.h"
#include "game/world/door_double_rotate.h"
#include "game/world/door_double_slide.h"

namespace borvek {
namespace {

using engine::Vector3;

// Checks that a two-leaf door, sliding or turning, opens while a box is in its trigger and closes
// once the last one is out. MakeDoor builds the frame, trigger and leaves, and Visitor makes a box
// that waits at kAway. The tests place the box by setting its position, then let StepFor run fixed
// frames for the door to notice it and the leaves to travel. The left and right members refer to
// the door made last, so a test handles one door at a time.
constexpr float kFrame = 1.0f / 60;
// Level with the doorway but 30 units along z, far outside a trigger that reaches 1.5 from its
// centre.
const Vector3 kAway{0, 1, 30};

class AutomaticDoorTest : public ::testing::Test {
 protected:
  AutomaticDoorTest() : scope(runtime) { runtime.CreateScene("doors"); }

  // A trigger volume with two leaf children, at the origin.
  template <class Door>
  Door& MakeDoor() {
    engine::GameObject& frame = runtime.CreateObject("Door");
    frame.transform().SetPosition({0, 1, 0});
    auto& volume = frame.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    // With the frame at height 1, the volume spans -1.5 to 1.5 in x and z and 0 to 2 in y.
    volume.size = {3, 2, 3};
    left = &runtime.CreateObject("Left", &frame.transform());
    left->transform().SetLocalPosition({-0.5f, 0, 0});
    right = &runtime.CreateObject("Right", &frame.transform());
    right->transform().SetLocalPosition({0.5f, 0, 0});
    Door& door = frame.AddComponent<Door>();
    door.doorL = left;
    door.doorR = right;
    return door;
  }
  engine::GameObject& Visitor(const std::string& name) {
    engine::GameObject& o = runtime.CreateObject(name);
    o.transform().SetPosition(kAway);
    o.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    return o;
  }
  // Runs whole frames and drops any fraction: 0.2 s is 12 steps, and less than a frame is none.
  void StepFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) runtime.Step(kFrame);
  }
  static void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }

  engine::Runtime runtime;
  // Must stay declared after runtime, which it is built from: members are constructed in this
  // order and destroyed in reverse.
  engine::Runtime::Scope scope;
  engine::GameObject* left = nullptr;
  engine::GameObject* right = nullptr;
};

TEST_F(AutomaticDoorTest, SlidingLeavesPartAlongTheirAxisWhileSomethingIsInside) {
  struct Case {
    Direction direction;
    Vector3 way;
  };
  const Case cases[] = {{Direction::X, {1, 0, 0}}, {Direction::Y, {0, 1, 0}}, {Direction::Z, {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    DoorDoubleSlide& door = MakeDoor<DoorDoubleSlide>();
    door.directionType = c.direction;
    door.openDistance = 2;
    engine::GameObject& visitor = Visitor("Visitor");
    StepFor(0.1f);
    ExpectNear(left->transform().localPosition(), {-0.5f, 0, 0});

    visitor.transform().SetPosition({0, 1, 0});
    StepFor(6);
    EXPECT_TRUE(door.opening);
    EXPECT_NEAR(door.point, 1, 1e-3f);
    // The leaves move by the same distance in opposite directions. For X, the left one goes from
    // -0.5 to 1.5 and the right one from 0.5 to -1.5.
    ExpectNear(left->transform().localPosition(), Vector3(-0.5f, 0, 0) + c.way * 2.0f);
    ExpectNear(right->transform().localPosition(), Vector3(0.5f, 0, 0) - c.way * 2.0f);

    visitor.transform().SetPosition(kAway);
    StepFor(6);
    EXPECT_FALSE(door.opening);
    ExpectNear(left->transform().localPosition(), {-0.5f, 0, 0});
    ExpectNear(right->transform().localPosition(), {0.5f, 0, 0});
    // The next case builds its door at the same spot, so this door and its visitor must be gone
    // first. Until then left and right point at destroyed leaves.
    runtime.Destroy(door.gameObject());
    runtime.Destroy(visitor);
    StepFor(0.1f);
  }
}

TEST_F(AutomaticDoorTest, OneLeavingDoesNotShutTheDoorOnAnotherStillInside) {
  DoorDoubleSlide& door = MakeDoor<DoorDoubleSlide>();
  engine::GameObject& ann = Visitor("Ann");
  engine::GameObject& bo = Visitor("Bo");
  // The boxes are 0.5 wide, so they span -0.75 to -0.25 and 0.25 to 0.75: both inside the trigger
  // without touching each other.
  ann.transform().SetPosition({-0.5f, 1, 0});
  bo.transform().SetPosition({0.5f, 1, 0});
  StepFor(1);
  ann.transform().SetPosition(kAway);
  StepFor(1);
  EXPECT_TRUE(door.opening) << "Bo is still in the doorway";
  bo.transform().SetPosition(kAway);
  // Long enough for the flag to drop; the leaves' way back is not checked here.
  StepFor(0.2f);
  EXPECT_FALSE(door.opening);
}

TEST_F(AutomaticDoorTest, TurningLeavesSwingOppositeWaysAndBack) {
  DoorDoubleRotate& door = MakeDoor<DoorDoubleRotate>();
  door.directionType = Direction::X;
  door.doorOpenAngle = 80;
  engine::GameObject& visitor = Visitor("Visitor");
  visitor.transform().SetPosition({0, 1, 0});
  StepFor(6);
  const Vector3 axis{1, 0, 0};
  EXPECT_LT(engine::math::Angle(left->transform().localRotation(), engine::math::AngleAxis(80, axis)), 0.5f);
  EXPECT_LT(engine::math::Angle(right->transform().localRotation(), engine::math::AngleAxis(-80, axis)), 0.5f);

  visitor.transform().SetPosition(kAway);
  StepFor(6);
  EXPECT_LT(engine::math::Angle(left->transform().localRotation(), engine::math::kIdentity), 0.5f);
  EXPECT_LT(engine::math::Angle(right->transform().localRotation(), engine::math::kIdentity), 0.5f);
}

}  // namespace
}  // namespace borvek
