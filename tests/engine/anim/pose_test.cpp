// States that pose named children: a bool parameter picks the state, and the child moves from
// where it is to the state's pose over the state's length.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace engine {
namespace {

// Child names are paths from the animator's object, so "Hinge/Bolt" is the bolt under the hinge,
// and poses are local to the parent. Each state moves the hinge by rotation alone and the bolt by
// position alone. "Missing" has no object in the rig on purpose.
constexpr const char* kDoor = R"({
  "format": 1, "defaultState": "Closed",
  "parameters": [{"name": "IsOpen", "type": "bool"}],
  "states": [
    {"name": "Closed", "length": 1, "poses": [{"child": "Hinge", "rotation": [0, 0, 0]},
                                              {"child": "Hinge/Bolt", "position": [0, 0, 0]}]},
    {"name": "Open", "length": 1, "poses": [{"child": "Hinge", "rotation": [0, 90, 0]},
                                            {"child": "Hinge/Bolt", "position": [0, 1, 0]},
                                            {"child": "Missing", "rotation": [0, 10, 0]}]}
  ],
  "transitions": [
    {"from": "Closed", "to": "Open", "conditions": [{"parameter": "IsOpen", "mode": "if"}]},
    {"from": "Open", "to": "Closed", "conditions": [{"parameter": "IsOpen", "mode": "ifnot"}]}
  ]})";

// Door, Hinge and Bolt form a chain matching the paths in the JSON, with the animator on the door.
// Tests call Advance on it directly instead of stepping the runtime.
struct DoorRig {
  DoorRig() : scope(runtime) {
    runtime.log().SetCapture(true);
    runtime.log().SetEcho(false);
    runtime.CreateScene("rig");
    GameObject& door = runtime.CreateObject("Door");
    hinge = &runtime.CreateObject("Hinge", &door.transform()).transform();
    bolt = &runtime.CreateObject("Bolt", hinge).transform();
    animator = &door.AddComponent<Animator>();
    auto controller = ParseAnimatorController(kDoor, "door", runtime.log());
    animator->SetController(std::make_shared<AnimatorController>(*controller));
  }
  float Yaw() const { return math::EulerAngles(hinge->localRotation()).y; }

  // The runtime must stay declared before the scope: members are built in this order and destroyed
  // in reverse, so the scope never outlives the runtime it was given.
  Runtime runtime;
  Runtime::Scope scope;
  Transform* hinge = nullptr;
  Transform* bolt = nullptr;
  Animator* animator = nullptr;
};

TEST(AnimatorPoses, TheBoolPicksTheStateAndTheChildMovesOverItsLength) {
  DoorRig rig;
  rig.animator->Advance(0.5f);
  EXPECT_NEAR(rig.Yaw(), 0, 1e-3f);
  rig.animator->SetBool("IsOpen", true);
  struct Step {
    float seconds, yaw, bolt;
  };
  // Each row gives the seconds to add, then the totals expected: 0.25 s of 1 s is a quarter of 90
  // degrees, 22.5. The last row runs past the length and must hold the pose, not overshoot it.
  for (Step s : {Step{0.25f, 22.5f, 0.25f}, Step{0.25f, 45, 0.5f}, Step{0.5f, 90, 1}, Step{1, 90, 1}}) {
    rig.animator->Advance(s.seconds);
    EXPECT_NEAR(rig.Yaw(), s.yaw, 0.05f);
    EXPECT_NEAR(rig.bolt->localPosition().y, s.bolt, 1e-3f);
  }
  EXPECT_EQ(rig.runtime.log().Count("no child \"Missing\""), 1) << "a missing child is named once";
}

TEST(AnimatorPoses, ClosingHalfWayOpenStartsFromWhereTheLeafIs) {
  DoorRig rig;
  rig.animator->Advance(0);
  rig.animator->SetBool("IsOpen", true);
  rig.animator->Advance(0.5f);
  ASSERT_NEAR(rig.Yaw(), 45, 0.05f);
  rig.animator->SetBool("IsOpen", false);
  rig.animator->Advance(0.5f);
  // The blend starts from the pose at the moment of the change and still takes the full length of
  // Closed, so 0.5 s covers half of the 45 degrees.
  EXPECT_NEAR(rig.Yaw(), 22.5f, 0.05f) << "half of the way from 45 back to 0";
  rig.animator->Advance(1);
  EXPECT_NEAR(rig.Yaw(), 0, 0.05f);
}

TEST(AnimatorPoses, BadPosesAreLeftOutWithALogLine) {
  Runtime runtime;
  Runtime::Scope scope(runtime);
  runtime.log().SetCapture(true);
  runtime.log().SetEcho(false);
  auto controller = ParseAnimatorController(R"({"states": [{"name": "A", "poses": [
      {"rotation": [0, 1, 0]}, {"child": "X", "rotation": [0, 1]}, {"child": "Y", "position": ["a", 0, 0]},
      {"child": "Z", "position": [1, 2, 3]}]}]})", "bad", runtime.log());
  ASSERT_TRUE(controller);
  const auto& poses = controller->states.front().poses;
  // Only the pose without a child is dropped. X and Y stay in the list with their malformed part
  // switched off, so the indexes below are X, Y and Z.
  ASSERT_EQ(poses.size(), 3u);
  EXPECT_FALSE(poses[0].movesRotation);
  EXPECT_FALSE(poses[1].movesPosition);
  EXPECT_TRUE(poses[2].movesPosition);
  // One line for each fault: the absent child, the rotation with two numbers and the position
  // holding a string.
  EXPECT_EQ(runtime.log().Count("Animator controller bad"), 3);
}

}  // namespace
}  // namespace engine
