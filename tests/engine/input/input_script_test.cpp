#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

TEST(InputScript, StepsRunAtTheirFrameOrTime) {
  Runtime runtime;
  runtime.log().SetCapture(true);
  runtime.log().SetEcho(false);
  auto& input = InputSystem::Install(runtime);
  auto script = ParseInputScript(R"({"steps": [
      {"frame": 2, "tap": "e"},
      {"at": 0.05, "axis": "Horizontal", "value": -1},
      {"at": 0.09, "clear": "Horizontal"},
      {"frame": 3, "touch": "Shoot"},
      {"frame": 1, "press": "nothing"},
      {"frame": 1, "jump": true}]})",
                                 runtime.log());
  ASSERT_TRUE(script);
  EXPECT_EQ(script->steps.size(), 4u);
  EXPECT_EQ(runtime.log().Count("is skipped"), 2);
  input.PlayScript(std::move(*script));

  runtime.Step(0.02f);  // frame 1
  EXPECT_FALSE(input.GetKeyDown(Key::E));
  runtime.Step(0.02f);  // frame 2
  EXPECT_TRUE(input.GetKeyDown(Key::E));
  EXPECT_TRUE(input.GetKeyUp(Key::E));
  runtime.Step(0.02f);  // frame 3, 0.06 s
  EXPECT_EQ(input.GetAxis("Horizontal"), -1.f);
  EXPECT_TRUE(input.touch().GetButton("Shoot"));
  runtime.Step(0.04f);  // 0.10 s
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.f);
  EXPECT_TRUE(input.scriptFinished());
}

TEST(InputScript, ClickAndTypedTextReachTheFrameEvents) {
  Runtime runtime;
  auto& input = InputSystem::Install(runtime);
  auto script = ParseInputScript(R"({"steps": [{"frame": 1, "click": [10, 20]}, {"frame": 1, "type": "hi"}]})",
                                 runtime.log());
  ASSERT_TRUE(script);
  input.PlayScript(std::move(*script));
  runtime.Step(0.02f);
  ASSERT_EQ(input.events().size(), 3u);
  EXPECT_EQ(input.events()[0].type, InputEventType::MouseDown);
  EXPECT_EQ(input.events()[1].type, InputEventType::MouseUp);
  EXPECT_EQ(input.events()[1].position, Vector2(10, 20));
  EXPECT_EQ(input.inputString(), "hi");
  EXPECT_TRUE(input.GetMouseButtonDown(0));
}

TEST(InputScript, AStepThatWaitsForFramesHoldsTheStepsAfterIt) {
  Runtime runtime;
  auto& input = InputSystem::Install(runtime);
  // Both due at once: the second waits three frames after the first, and the third (due long
  // before) waits behind it, as a script on a slow machine must.
  auto script = ParseInputScript(R"({"steps": [{"at": 0, "tap": "e"}, {"at": 0, "wait_frames": 3, "tap": "q"},
      {"at": 0.01, "tap": "r"}, {"at": 0.01, "wait_frames": -2, "tap": "t"}]})",
                                 runtime.log());
  ASSERT_TRUE(script);
  input.PlayScript(std::move(*script));
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 6; ++frame) {
    runtime.Step(0.02f);
    std::string keys;
    for (auto [key, name] : {std::pair{Key::E, "e"}, {Key::Q, "q"}, {Key::R, "r"}, {Key::T, "t"}})
      if (input.GetKeyDown(key)) keys += name;
    seen.push_back(keys);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"e", "", "", "qrt", "", ""}));
}

TEST(InputScript, AKeyHeldForSecondsAfterALatePressIsHeldThatLong) {
  Runtime runtime;
  auto& input = InputSystem::Install(runtime);
  // The press waits five frames (0.1 s) behind the tap; the release comes at the first frame
  // 0.09 s after the press, not at its own 0.06: five frames of 0.02 s held.
  auto script = ParseInputScript(R"({"steps": [{"at": 0, "tap": "e"}, {"at": 0, "wait_frames": 5, "press": "w"},
      {"at": 0.06, "after": 0.09, "release": "w"}]})",
                                 runtime.log());
  ASSERT_TRUE(script);
  input.PlayScript(std::move(*script));
  int held = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    runtime.Step(0.02f);
    held += input.GetKey(Key::W);
  }
  EXPECT_EQ(held, 5) << "frames with the key held";
  EXPECT_TRUE(input.scriptFinished());
}

TEST(InputScript, NotAScriptGivesNothing) {
  Log log;
  log.SetEcho(false);
  for (const char* text : {"", "{}", "{\"steps\": 3}", "[]"}) EXPECT_FALSE(ParseInputScript(text, log)) << text;
}

}  // namespace
}  // namespace engine
