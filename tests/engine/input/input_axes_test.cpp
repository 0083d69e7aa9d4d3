#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

class InputAxesTest : public ::testing::Test {
 protected:
  InputAxesTest() : input(InputSystem::Install(runtime)) { runtime.log().SetCapture(true); }
  Runtime runtime;
  InputSystem& input;
};

TEST_F(InputAxesTest, KeyAxisRampsAndSnapsOnReversal) {
  input.PressKey(Key::D);
  runtime.Step(0.1f);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-4);  // sensitivity 3 per second
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.f);
  for (int i = 0; i < 5; ++i) runtime.Step(0.1f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1.f);

  input.ReleaseKey(Key::D);
  input.PressKey(Key::LeftArrow);
  runtime.Step(0.1f);
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-4);  // started again from 0

  input.ReleaseKey(Key::LeftArrow);
  for (int i = 0; i < 5; ++i) runtime.Step(0.1f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.f);
}

TEST_F(InputAxesTest, OppositeKeysCancel) {
  input.PressKey(Key::W);
  input.PressKey(Key::S);
  runtime.Step(0.1f);
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.f);
}

TEST_F(InputAxesTest, MouseAxesFollowMovementOfTheFrameUpIsPositive) {
  input.MoveMouse({10, -5});
  input.QueueWheel(2);
  runtime.Step(0.02f);
  EXPECT_NEAR(input.GetAxis("Mouse X"), 1.0f, 1e-5);
  EXPECT_NEAR(input.GetAxis("Mouse Y"), 0.5f, 1e-5);
  EXPECT_NEAR(input.GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5);
  runtime.Step(0.02f);
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.f);
  EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.f);
}

TEST_F(InputAxesTest, OverrideWinsUntilCleared) {
  input.SetAxisOverride("Vertical", 0.5f);
  runtime.Step(0.02f);
  EXPECT_EQ(input.GetAxis("Vertical"), 0.5f);
  input.ClearAxisOverride("Vertical");
  EXPECT_EQ(input.GetAxis("Vertical"), 0.f);
}

TEST_F(InputAxesTest, UnknownNamesReadZeroAndAreReportedOnce) {
  EXPECT_EQ(input.GetAxis("Nope"), 0.f);
  EXPECT_EQ(input.GetAxis("Nope"), 0.f);
  EXPECT_FALSE(input.GetButton("Nope"));
  EXPECT_EQ(runtime.log().Count("Input axis \"Nope\" is not set up"), 1);
  EXPECT_EQ(runtime.log().Count("Input button \"Nope\" is not set up"), 1);
}

TEST(InputBindings, BadEntriesAreSkippedWithALine) {
  Log log;
  log.SetCapture(true);
  log.SetEcho(false);
  auto bindings = ParseInputBindings(
      R"({"axes": [{"name": "Turn", "negative": "q", "positive": ["e", "warp"]}, {"negative": "a"},
                   {"name": "Odd", "source": "joystick"}],
          "buttons": [{"name": "Use", "keys": "f"}, 7]})",
      log);
  ASSERT_TRUE(bindings);
  ASSERT_EQ(bindings->axes.size(), 1u);
  EXPECT_EQ(bindings->axes[0].negative, std::vector<Key>{Key::Q});
  EXPECT_EQ(bindings->axes[0].positive, std::vector<Key>{Key::E});
  ASSERT_NE(bindings->FindButton("Use"), nullptr);
  EXPECT_TRUE(log.Contains("unknown key \"warp\""));
  EXPECT_TRUE(log.Contains("unknown source"));
  EXPECT_TRUE(log.Contains("without a name"));
  for (const char* text : {"", "[1, 2]", "{\"axes\": ", "\xff\xfe"})
    EXPECT_FALSE(ParseInputBindings(text, log)) << text;
}

TEST(InputBindings, ShippedFileNamesTheGameAxesAndButtons) {
  Log log;
  auto bindings = LoadInputBindings(std::string(BORVEK_CONTENT_DIR) + "/input/bindings.json", log);
  ASSERT_TRUE(bindings);
  for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"})
    EXPECT_NE(bindings->FindAxis(axis), nullptr) << axis;
  for (const char* button : {"Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel"})
    EXPECT_NE(bindings->FindButton(button), nullptr) << button;
}

}  // namespace
}  // namespace engine
