// The immediate-mode interface in recording mode: what was drawn where, and what synthetic
// clicks, keys and typed text do.
#include <gtest/gtest.h>

#include <functional>

#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Runs a test's drawing function inside OnGUI, so the gui calls happen where a game component
// would make them. Without a function it draws nothing.
class GuiProbe : public Component {
 public:
  std::function<void()> draw;
  void OnGUI() override {
    if (draw) draw();
  }
};

// Sets up a runtime with gui, input and one probe. The runtime member stands before the references
// obtained from it, because members are initialised in the order of declaration.
class ImmediateGuiTest : public ::testing::Test {
 protected:
  ImmediateGuiTest() : gui(GuiSystem::Install(runtime)), input(InputSystem::Install(runtime)) {
    probe = &runtime.CreateObject("probe").AddComponent<GuiProbe>();
  }
  // Replaces the drawing function, runs one step and hands back the list of that frame. Read the
  // list before calling Frame again, as the next step records anew. The function stays in the
  // probe afterwards, so whatever it captures by reference must outlive any later step.
  const DrawList& Frame(std::function<void()> draw) {
    probe->draw = std::move(draw);
    runtime.Step(0.02f);
    return gui.lastFrame();
  }
  Runtime runtime;
  GuiSystem& gui;
  InputSystem& input;
  GuiProbe* probe = nullptr;
};

TEST_F(ImmediateGuiTest, RecordsKindRectangleAndTextOfEachCall) {
  const DrawList& drawn = Frame([] {
    gui::Box({10, 20, 470, 370});
    gui::BeginGroup({100, 50, 450, 350});
    gui::Label({20, 35, 200, 30}, "Wood <color=lime>x 3</color>");
    gui::Button({340, 35, 50, 30}, "Use");
    gui::EndGroup();
    gui::SetNextControlName("Chattext");
    gui::TextField({10, 210, 200, 20}, "hi");
    gui::PasswordField({10, 240, 200, 20}, "пароль");
    gui::Toggle({10, 270, 100, 20}, true, "Sound");
  });
  struct Expected {
    DrawKind kind;
    Rect rect;
    const char* text;
  };
  // Rectangles are recorded in screen space: the label at (20, 35) in a group at (100, 50) becomes
  // (120, 85). Groups leave no entry of their own. The password has six letters of two bytes each
  // in UTF-8 and shows six stars, so characters are counted, not bytes.
  const Expected expected[] = {
      {DrawKind::Box, {10, 20, 470, 370}, ""},
      {DrawKind::Label, {120, 85, 200, 30}, "Wood <color=lime>x 3</color>"},
      {DrawKind::Button, {440, 85, 50, 30}, "Use"},
      {DrawKind::TextField, {10, 210, 200, 20}, "hi"},
      {DrawKind::PasswordField, {10, 240, 200, 20}, "******"},
      {DrawKind::Toggle, {10, 270, 100, 20}, "Sound"},
  };
  // Stops the test on a mismatch, since the loop and the checks after it index both lists.
  ASSERT_EQ(drawn.size(), std::size(expected));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn[i].kind, expected[i].kind);
    EXPECT_EQ(drawn[i].rect, expected[i].rect);
    EXPECT_EQ(drawn[i].text, expected[i].text);
    EXPECT_TRUE(drawn[i].visible());
  }
  // The name was set just before the text field, which is entry 3.
  EXPECT_EQ(drawn[3].name, "Chattext");
  // For a toggle, pressed holds its on state.
  EXPECT_TRUE(drawn[5].pressed);
}

TEST_F(ImmediateGuiTest, SkinChangesReachTheRecordAndResetEachFrame) {
  const DrawList& first = Frame([] {
    gui::skin().label.fontSize = 35;
    gui::skin().label.alignment = TextAnchor::MiddleLeft;
    gui::Label({0, 0, 100, 40}, "Items");
  });
  EXPECT_EQ(first[0].fontSize, 35);
  EXPECT_EQ(first[0].style.alignment, TextAnchor::MiddleLeft);
  GuiSkin custom = GuiSkin::Default();
  custom.fontSize = 19;
  const DrawList& second = Frame([&] {
    gui::SetSkin(custom);
    gui::Button({0, 0, 10, 10}, "a");
  });
  EXPECT_EQ(second[0].fontSize, 19);
  // Changes to the default skin last; a custom skin lasts one frame.
  const DrawList& third = Frame([] {
    gui::Label({0, 0, 100, 40}, "x");
    gui::Button({0, 0, 10, 10}, "a");
  });
  // The label size set through skin() two frames earlier is still there, while the button is back
  // to the default size after the custom skin.
  EXPECT_EQ(third[0].fontSize, 35);
  EXPECT_EQ(third[1].fontSize, GuiSkin::Default().fontSize);
}

TEST_F(ImmediateGuiTest, SyntheticClickPressesAButtonOnce) {
  int presses = 0, otherPresses = 0;
  auto draw = [&] {
    gui::BeginGroup({100, 100, 300, 300});
    if (gui::Button({10, 10, 100, 30}, "Craft")) ++presses;
    gui::EndGroup();
    if (gui::Button({500, 500, 50, 50}, "Other")) ++otherPresses;
  };
  // The group moves Craft to 110..210 by 110..140 on the screen, so (150, 120) hits it. Without
  // the group's offset the button would end at y = 40 and be missed.
  input.Click({150, 120});
  Frame(draw);
  EXPECT_EQ(presses, 1);
  // Drawing again without new input must not count the same click twice.
  Frame(draw);
  Frame(draw);
  EXPECT_EQ(presses, 1);

  input.Click({50, 50});  // outside both
  Frame(draw);
  // Pressed on the button, let go elsewhere: no click.
  input.PressMouse(0, {150, 120});
  Frame(draw);
  input.ReleaseMouse(0, {300, 300});
  Frame(draw);
  // Held over two frames on the button: one click at the release.
  input.PressMouse(0, {120, 115});
  Frame(draw);
  EXPECT_TRUE(gui.lastFrame()[0].pressed);
  // The release is at another point than the press but still on the button, which is enough for a
  // click.
  input.ReleaseMouse(0, {130, 125});
  Frame(draw);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(otherPresses, 0);
}

TEST_F(ImmediateGuiTest, OverlappingButtonsFirstDrawnTakesTheClick) {
  int first = 0, second = 0;
  input.Click({20, 20});
  Frame([&] {
    // The first button to be drawn uses up the click, so the second returns false. The retained
    // controls work the other way round, where the last sibling wins.
    first += gui::Button({0, 0, 100, 100}, "a");
    second += gui::Button({0, 0, 100, 100}, "b");
  });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(ImmediateGuiTest, NamedFieldTakesFocusTypedTextAndLeavesEnterToTheGame) {
  std::string text;
  bool enterSeen = false;
  auto draw = [&] {
    gui::SetNextControlName("Chattext");
    text = gui::TextField({10, 210, 200, 20}, text);
    if (gui::currentEvent().type == GuiEventType::KeyDown && gui::currentEvent().keyCode == Key::Return) enterSeen = true;
    // Focus is asked for after the field has been drawn, so it takes effect for typing only from
    // the next frame on. That is why the first typed text is dropped.
    gui::FocusControl("Chattext");
  };
  input.TypeText("lost");  // not focused yet in the first frame
  Frame(draw);
  EXPECT_EQ(text, "");
  {
    // Outside OnGUI no runtime is current, so the scope names the one that the gui call should
    // work on.
    Runtime::Scope scope(runtime);
    EXPECT_EQ(gui::GetNameOfFocusedControl(), "Chattext");
  }

  input.TypeText("Привет");
  Frame(draw);
  EXPECT_EQ(text, "Привет");
  EXPECT_TRUE(gui.lastFrame()[0].focused);
  // Backspace takes away a whole letter, here one that is two bytes long in UTF-8, and so leaves
  // valid text.
  input.TapKey(Key::Backspace);
  // The line break in typed text is neither inserted nor seen as the Return key. Only TapKey below
  // produces that key event.
  input.TypeText("!\n");
  Frame(draw);
  EXPECT_EQ(text, "Приве!");
  EXPECT_FALSE(enterSeen);
  input.TapKey(Key::Return);
  Frame(draw);
  EXPECT_TRUE(enterSeen);
  EXPECT_EQ(text, "Приве!");
}

TEST_F(ImmediateGuiTest, ClickFocusesAnUnnamedFieldAndAClickElsewhereTakesFocusAway) {
  std::string a = "a", b = "b";
  auto draw = [&] {
    // The last argument limits the length: a followed by 12345 stops at a12.
    a = gui::TextField({0, 0, 100, 20}, a, 3);
    b = gui::TextField({0, 30, 100, 20}, b);
  };
  input.Click({10, 40});
  Frame(draw);
  input.TypeText("xyz");
  Frame(draw);
  EXPECT_EQ(a, "a");
  EXPECT_EQ(b, "bxyz");
  input.Click({10, 10});
  Frame(draw);
  input.TypeText("12345");
  Frame(draw);
  EXPECT_EQ(a, "a12");  // at most 3 characters
  input.Click({500, 500});
  // Queued together with the click outside, yet the letter does not reach the field, as the focus
  // is already gone.
  input.TypeText("q");
  Frame(draw);
  Frame(draw);
  EXPECT_EQ(a, "a12");
  EXPECT_FALSE(gui.lastFrame()[0].focused);
}

TEST_F(ImmediateGuiTest, ScrollViewClipsRowsOutsideItsViewAndKeepsScrollInRange) {
  Vector2 scroll(0, 0);
  int hits[12] = {};
  auto draw = [&] {
    // The caller holds the scroll position and must store the returned value, or wheel movement
    // would be lost. The content is 12 rows of 35, or 420 high, in a view of 350.
    scroll = gui::BeginScrollView({0, 0, 450, 350}, scroll, {0, 0, 430, 35 * 12});
    for (int i = 0; i < 12; ++i)
      if (gui::Button({340, 35.f * i, 50, 30}, "Use")) ++hits[i];
    gui::EndScrollView();
  };
  const DrawList& drawn = Frame(draw);
  // One entry for the view itself and one for each of the 12 buttons. Rows outside the view are
  // still recorded, only marked as not visible, so row n is entry n + 1.
  ASSERT_EQ(drawn.size(), 13u);
  EXPECT_EQ(drawn[0].kind, DrawKind::ScrollView);
  EXPECT_TRUE(drawn[10].visible());   // row 9: 315..345
  EXPECT_FALSE(drawn[11].visible());  // row 10: 350..380, below the view
  EXPECT_EQ(drawn[11].rect.y, 350);

  // The point lies within row 10 but below the view's lower edge at 350, so the clipped button
  // must not react.
  input.Click({360, 360});
  Frame(draw);
  EXPECT_EQ(hits[10], 0);

  input.SetPointer({100, 100});
  input.QueueWheel(-10);  // far down: stops where the content ends
  Frame(draw);
  EXPECT_EQ(scroll, Vector2(0, 420 - 350));
  // Scrolled by 70, row 10 moves from 350 up to 280 and its button can be hit.
  input.Click({360, 290});  // row 10 now at 280..310
  Frame(draw);
  EXPECT_EQ(hits[10], 1);
}

TEST_F(ImmediateGuiTest, ScrolledContentIsClickableWhereItIsShown) {
  Vector2 scroll(0, 0);
  int hits[20] = {};
  auto draw = [&] {
    // The view does not start at the screen origin here, so both its position and the scroll enter
    // into where a row is shown.
    scroll = gui::BeginScrollView({100, 100, 200, 100}, scroll, {0, 0, 180, 30 * 20});
    for (int i = 0; i < 20; ++i)
      if (gui::Button({0, 30.f * i, 100, 30}, std::to_string(i))) ++hits[i];
    gui::EndScrollView();
  };
  const DrawList& before = Frame(draw);
  EXPECT_TRUE(before[1].visible());
  EXPECT_FALSE(before[5].visible());  // row 4 at 220..250 lies below the view (100..200)

  input.SetPointer({150, 150});
  input.QueueWheel(-3);  // down by three steps of 20
  const DrawList& after = Frame(draw);
  EXPECT_EQ(scroll, Vector2(0, 60));
  EXPECT_EQ(after[3].rect.y, 100 + 60 - 60);  // row 2 now at the top edge
  EXPECT_FALSE(after[1].visible());

  // Screen y 105 is 5 below the view's top; with the scroll of 60 that is 65 in the content,
  // inside row 2 at 60..90. If the scroll were ignored, row 0 would be hit.
  input.Click({120, 105});
  Frame(draw);
  EXPECT_EQ(hits[2], 1);
  EXPECT_EQ(hits[0], 0);

  input.QueueWheel(-1000);
  Frame(draw);
  EXPECT_EQ(scroll, Vector2(0, 600 - 100));
}

TEST_F(ImmediateGuiTest, SliderFollowsTheClickAndDepthAndColourAreRecorded) {
  float value = 0;
  // The thumb leaves 112 - 12 = 100 px of travel, starting half a thumb in. Adding 50 to 10 + 6 is
  // the middle, so the value becomes 5 on a range of 0 to 10.
  input.Click({10 + 6 + 50, 5});  // half way along a 112 px slider with a 12 px thumb
  const DrawList& drawn = Frame([&] {
    gui::SetDepth(-5);
    gui::SetColor({1, 1, 1, 0.5f});
    value = gui::HorizontalSlider({10, 0, 112, 10}, value, 0, 10);
  });
  EXPECT_NEAR(value, 5, 1e-4);
  EXPECT_EQ(drawn[0].depth, -5);
  EXPECT_EQ(drawn[0].tint.a, 0.5f);
}

TEST_F(ImmediateGuiTest, UnbalancedGroupsAreReportedNotFatal) {
  // Capture keeps the messages so that Contains can find them, and switching the echo off keeps
  // the expected complaints out of the test output.
  runtime.log().SetCapture(true);
  runtime.log().SetEcho(false);
  Frame([] {
    gui::EndGroup();
    gui::BeginGroup({0, 0, 10, 10});
  });
  EXPECT_TRUE(runtime.log().Contains("EndGroup without BeginGroup"));
  EXPECT_TRUE(runtime.log().Contains("was not closed"));
  const DrawList& next = Frame([] { gui::Label({1, 1, 5, 5}, "ok"); });
  EXPECT_EQ(next[0].rect, (Rect{1, 1, 5, 5}));
}

// A runtime without an interface (a headless test world, a dedicated host) still runs OnGUI
// code: its calls go nowhere, safely, and are not kept from frame to frame.
TEST(ImmediateGuiWithoutInterface, CallsAreSafeAndNotKept) {
  Runtime runtime;
  // Makes this runtime the current one for gui calls made directly from the test body.
  Runtime::Scope scope(runtime);
  for (int frame = 0; frame < 3; ++frame) {
    gui::BeginGroup(Rect{10, 10, 100, 100});
    gui::Label(Rect{0, 0, 50, 20}, "hidden");
    EXPECT_FALSE(gui::Button(Rect{0, 20, 50, 20}, "nothing"));
    gui::EndGroup();
    // The label and the button count, the group does not. If calls were kept, the second pass
    // would find 4.
    EXPECT_EQ(gui::Current().drawn().size(), 2u);
    runtime.Step(0.02f);
  }
}

}  // namespace
}  // namespace engine
