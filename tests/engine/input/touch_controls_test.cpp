#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_components.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

class TouchControlsTest : public ::testing::Test {
 protected:
  TouchControlsTest() : input(InputSystem::Install(runtime)) {}
  TouchControls& touch() { return input.touch(); }
  Runtime runtime;
  InputSystem& input;
};

TEST_F(TouchControlsTest, StickDrivenByTheMouseReadsAsAxesAndKeepsThePressFromTheGame) {
  touch().AddStick({"Horizontal", "Vertical", Rect{0, 400, 200, 200}, TouchStickKind::Stick, 50, 0.1f});
  input.PressMouse(0, {100, 500});
  input.SetPointer({125, 475});  // right and up by half the radius
  runtime.Step(0.02f);
  EXPECT_NEAR(touch().GetAxis("Horizontal"), 0.5f, 1e-5);
  EXPECT_NEAR(touch().GetAxis("Vertical"), 0.5f, 1e-5);
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetButton("Fire1"));

  input.SetPointer({400, 500});  // far out: length stays 1
  runtime.Step(0.02f);
  EXPECT_NEAR(touch().GetAxis("Horizontal"), 1.f, 1e-5);
  EXPECT_NEAR(touch().GetAxis("Vertical"), 0.f, 1e-5);

  input.ReleaseMouse(0, {400, 500});
  runtime.Step(0.02f);
  EXPECT_EQ(touch().GetAxis("Horizontal"), 0.f);
}

TEST_F(TouchControlsTest, LookPadGivesMovementOfTheFrame) {
  touch().AddStick({"Mouse X touch", "Mouse Y touch", Rect{600, 0, 680, 720}, TouchStickKind::Pad, 60, 0.1f});
  input.PressMouse(0, {900, 300});
  input.SetPointer({920, 290});
  runtime.Step(0.02f);
  EXPECT_NEAR(touch().GetAxis("Mouse X touch"), 2.f, 1e-5);
  EXPECT_NEAR(touch().GetAxis("Mouse Y touch"), 1.f, 1e-5);
  runtime.Step(0.02f);  // finger resting
  EXPECT_EQ(touch().GetAxis("Mouse X touch"), 0.f);
}

TEST_F(TouchControlsTest, ButtonsSharingANameHoldItWhileAnyIsPressed) {
  auto left = touch().AddButton({"Shoot", Rect{0, 0, 50, 50}, ""});
  auto right = touch().AddButton({"Shoot", Rect{100, 0, 50, 50}, ""});
  touch().SetButtonPressed(left, true);
  touch().SetButtonPressed(right, true);
  EXPECT_TRUE(touch().GetButton("Shoot"));
  touch().SetButtonPressed(left, false);
  EXPECT_TRUE(touch().GetButton("Shoot"));
  // Taking a held button away releases it.
  touch().RemoveButton(right);
  EXPECT_FALSE(touch().GetButton("Shoot"));
  EXPECT_TRUE(touch().GetButtonUp("Shoot", false));
}

TEST_F(TouchControlsTest, ClickOnAButtonIsOneFramePressSeenOnceByPhysics) {
  touch().AddButton({"Jump", Rect{1000, 600, 80, 80}, ""});
  input.Click({1040, 640});
  int stepDowns = 0;
  struct StepReader : Component {
    int* downs = nullptr;
    void FixedUpdate() override { *downs += touch::GetButtonDown("Jump"); }
  };
  runtime.CreateObject("reader").AddComponent<StepReader>().downs = &stepDowns;
  runtime.Step(0.04f);  // two steps
  EXPECT_TRUE(touch().GetButtonDown("Jump", false));
  EXPECT_FALSE(touch().GetButton("Jump"));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  runtime.Step(0.02f);
  EXPECT_FALSE(touch().GetButtonDown("Jump", false));
  EXPECT_EQ(stepDowns, 1);
}

TEST_F(TouchControlsTest, ComponentsRegisterWhileEnabled) {
  auto& object = runtime.CreateObject("controls");
  auto& button = object.AddComponent<TouchButton>();
  button.buttonName = "Zoom";
  button.area = {0, 0, 10, 10};
  auto& stick = object.AddComponent<TouchStick>();
  stick.area = {0, 100, 10, 10};
  object.SetActive(false);
  object.SetActive(true);
  ASSERT_EQ(touch().buttons().size(), 1u);
  EXPECT_EQ(touch().buttons().begin()->second.layout.name, "Zoom");
  EXPECT_EQ(touch().sticks().size(), 1u);
  button.Press();
  EXPECT_TRUE(touch().GetButton("Zoom"));
  object.SetActive(false);
  EXPECT_TRUE(touch().buttons().empty());
  EXPECT_TRUE(touch().sticks().empty());
  EXPECT_FALSE(touch().GetButton("Zoom"));
}

class FakeCursor : public InputDevice {
 public:
  explicit FakeCursor(std::vector<std::string>* calls) : calls_(calls) {}
  void SetCursorLocked(bool locked) override { calls_->push_back(locked ? "lock" : "unlock"); }
  void SetCursorVisible(bool visible) override { calls_->push_back(visible ? "show" : "hide"); }
  void SetTextInput(bool) override {}

 private:
  std::vector<std::string>* calls_;
};

TEST_F(TouchControlsTest, CursorLockReachesTheWindow) {
  std::vector<std::string> calls;
  input.SetCursorLocked(true);  // before a window: remembered
  input.SetDevice(std::make_unique<FakeCursor>(&calls));
  EXPECT_EQ(calls, (std::vector<std::string>{"lock", "show"}));
  Runtime::Scope scope(runtime);
  input::SetCursorLocked(false);
  input::SetCursorVisible(false);
  EXPECT_FALSE(input::cursorLocked());
  EXPECT_EQ(calls, (std::vector<std::string>{"lock", "show", "unlock", "hide"}));
}

// Escape lets a captured cursor go without the game unlocking it; a click takes it back and
// is not also a press the game sees.
TEST_F(TouchControlsTest, EscapeFreesACapturedCursorUntilAClick) {
  std::vector<std::string> calls;
  input.SetDevice(std::make_unique<FakeCursor>(&calls));
  input.SetCursorLocked(true);
  calls.clear();

  input.TapKey(Key::Escape);
  input.QueueMouseMove({10, 0}, {10, 0});
  runtime.Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"unlock"}));
  EXPECT_TRUE(input.cursorLocked());
  EXPECT_FALSE(input.cursorCaptured());
  EXPECT_EQ(input.mouseDelta(), Vector2(0));  // a free pointer gives no look

  input.SetCursorLocked(true);  // asked again, as a look script does each frame: stays free
  EXPECT_FALSE(input.cursorCaptured());

  input.PressMouse(0, {10, 0});
  runtime.Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"unlock", "lock"}));
  EXPECT_TRUE(input.cursorCaptured());
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  input.ReleaseMouse(0, {10, 0});
  input.QueueMouseMove({14, 0}, {4, 0});
  runtime.Step(0.02f);
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.mouseDelta(), Vector2(4, 0));

  input.SetCursorLocked(false);  // the game's unlock also ends the freed state
  input.TapKey(Key::Escape);
  runtime.Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"unlock", "lock", "unlock"}));
}

}  // namespace
}  // namespace engine
