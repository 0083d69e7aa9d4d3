// A press is seen exactly once by the frame it happened in and exactly once by the physics
// steps, however many steps the frames run.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

struct Counts {
  int frameDown = 0, frameUp = 0, stepDown = 0, stepUp = 0;
  int frameButtonDown = 0, stepButtonDown = 0;
};

class PressCounter : public Component {
 public:
  Counts* counts = nullptr;
  void Update() override {
    counts->frameDown += input::GetKeyDown(Key::Space);
    counts->frameUp += input::GetKeyUp(Key::Space);
    counts->frameButtonDown += input::GetButtonDown("Jump");
  }
  void FixedUpdate() override {
    counts->stepDown += input::GetKeyDown(Key::Space);
    counts->stepUp += input::GetKeyUp(Key::Space);
    counts->stepButtonDown += input::GetButtonDown("Jump");
  }
};

struct LatchCase {
  const char* name;
  std::vector<float> frames;  // frame deltas; the fixed step is 0.02 s
  int pressFrame;
  int releaseFrame;           // equal to pressFrame: pressed and released within one frame
};

class InputLatchTest : public ::testing::TestWithParam<LatchCase> {};

TEST_P(InputLatchTest, PressSeenOnceByFramesAndOnceBySteps) {
  const LatchCase& c = GetParam();
  Runtime runtime;
  runtime.time().SetFixedDeltaTime(0.02f);
  auto& input = InputSystem::Install(runtime);
  Counts counts;
  runtime.CreateObject("counter").AddComponent<PressCounter>().counts = &counts;

  for (int frame = 0; frame < static_cast<int>(c.frames.size()); ++frame) {
    if (frame == c.pressFrame) input.PressKey(Key::Space);
    if (frame == c.releaseFrame) input.ReleaseKey(Key::Space);
    runtime.Step(c.frames[frame]);
  }
  EXPECT_EQ(counts.frameDown, 1);
  EXPECT_EQ(counts.stepDown, 1);
  EXPECT_EQ(counts.frameUp, 1);
  EXPECT_EQ(counts.stepUp, 1);
  EXPECT_EQ(counts.frameButtonDown, 1);
  EXPECT_EQ(counts.stepButtonDown, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, InputLatchTest,
    ::testing::Values(LatchCase{"OneStepEachFrame", {0.02f, 0.02f, 0.02f, 0.02f}, 1, 2},
                      LatchCase{"NoStepInPressFrame", {0.02f, 0.005f, 0.02f, 0.02f, 0.02f}, 1, 3},
                      LatchCase{"TwoStepsInPressFrame", {0.02f, 0.04f, 0.04f, 0.02f}, 1, 2},
                      LatchCase{"PressAndReleaseInOneFrameOfTwoSteps", {0.02f, 0.04f, 0.02f}, 1, 1},
                      LatchCase{"PressAndReleaseInFramesWithoutSteps", {0.02f, 0.004f, 0.004f, 0.02f, 0.02f}, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputLatch, HeldKeyReadsHeldInFramesAndSteps) {
  Runtime runtime;
  auto& input = InputSystem::Install(runtime);
  input.PressKey(Key::Mouse0);
  runtime.Step(0.02f);
  EXPECT_TRUE(input.GetKey(Key::Mouse0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetButton("Fire1"));
  runtime.Step(0.02f);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetButton("Fire1"));
}

TEST(InputLatch, ButtonWithTwoKeysStaysHeldUntilBothAreUp) {
  Runtime runtime;
  auto& input = InputSystem::Install(runtime);
  input.PressKey(Key::Return);
  input.PressKey(Key::Space);  // both bound to "Submit"
  runtime.Step(0.02f);
  EXPECT_TRUE(input.GetButtonDown("Submit"));
  input.ReleaseKey(Key::Return);
  runtime.Step(0.02f);
  EXPECT_TRUE(input.GetButton("Submit"));
  EXPECT_FALSE(input.GetButtonUp("Submit"));
  input.ReleaseKey(Key::Space);
  runtime.Step(0.02f);
  EXPECT_TRUE(input.GetButtonUp("Submit"));
}

TEST(InputLatch, WithoutInputSystemEverythingReadsReleased) {
  Runtime runtime;
  Runtime::Scope scope(runtime);
  EXPECT_FALSE(input::GetButton("Fire1"));
  EXPECT_EQ(input::GetAxis("Horizontal"), 0.f);
  EXPECT_FALSE(touch::GetButtonDown("Shoot"));
}

}  // namespace
}  // namespace engine
