// In a world: the pause button, the touch buttons, the info bubble, screenshots, the blur,
// skins and the frame counter.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/render/render_settings.h"
#include "game/services/ads_controller.h"
#include "game/ui/game_menus.h"
#include "game/ui/interface_effects.h"

using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

// Works the interface components one at a time and reads what they leave behind: the time scale,
// active objects, render settings and log lines. The fixture hosts a single-player world with the
// GUI system installed first, and its tests fetch the component they need with Find. The later
// tests need no world; they put bare objects into a peer or call plain functions. Where something
// ends by itself, a test steps the peer past the delay and looks again.
class InWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GuiSystem::Install(game.rt);
    game.Host("zombieland", borvek::BorvekGameType::Single, "Solo");
    ASSERT_TRUE(StepUntil({&game}, [&] { return game.playing() != nullptr; }));
  }
  template <class T>
  T* Find() {
    return game.rt.FindObjectOfType<T>(true);
  }
  Peer game{"game"};
};

TEST_F(InWorld, PausingTwiceNeedsOneResume) {
  auto* pause = Find<borvek::PauseMenu>();
  ASSERT_NE(pause, nullptr);
  game.With([&] {
    pause->OnBtnPause();
    // The second pause happens with time already stopped. If it took the current scale of 0 as the
    // one to return to, the single resume below would leave the game frozen.
    pause->OnBtnPause();
    EXPECT_FLOAT_EQ(game.rt.time().timeScale(), 0);
    EXPECT_TRUE(pause->paused());
    pause->OnBtnResume();
    return 0;
  });
  EXPECT_FLOAT_EQ(game.rt.time().timeScale(), 1);
  EXPECT_FALSE(pause->paused());
}

TEST_F(InWorld, TheSwitchButtonAsksForOneAdAndTogglesTheCompass) {
  auto* button = Find<borvek::SimpleButton2>();
  auto* ads = game.With([] { return borvek::AdsController::AdInstance(); });
  ASSERT_NE(button, nullptr);
  ASSERT_NE(ads, nullptr);
  game.With([&] {
    button->Press();
    EXPECT_TRUE(ads->bShowInterstitial);
    EXPECT_FALSE(button->Compass->activeSelf());
    return 0;
  });
  StepFor({&game}, 0.3f);  // the request's 0.1 s pass
  EXPECT_FALSE(ads->bShowInterstitial);
  // The flag is read straight after the press, before any step, because a request would clear it
  // again by itself within a few frames.
  game.With([&] {
    button->Press();
    EXPECT_FALSE(ads->bShowInterstitial) << "the second press asks for none";
    EXPECT_TRUE(button->Compass->activeSelf());
    return 0;
  });
}

TEST_F(InWorld, TheBubbleHidesInRealTimeWhilePaused) {
  game.With([&] {
    // With the scale at 0 a timer running on game time would never end, so the bubble can only go
    // if it counts real time. The scale stays at 0 for the coins below as well.
    game.rt.time().SetTimeScale(0);
    borvek::BubbleInfoUGUI::s_ShowText("The video is not ready!");
    return 0;
  });
  borvek::BubbleInfoUGUI* bubble = game.With([] { return borvek::BubbleInfoUGUI::Instance(); });
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->m_Text->gameObject().activeSelf());
  EXPECT_EQ(bubble->m_Text->text, "The video is not ready!");
  StepFor({&game}, 1.0f);
  EXPECT_TRUE(bubble->m_Text->gameObject().activeSelf());
  StepFor({&game}, 0.1f);
  EXPECT_FALSE(bubble->m_Text->gameObject().activeSelf());
  // The world's coin elements: an amount of 0 shows nothing, one past the elements is skipped.
  ASSERT_EQ(bubble->m_TextAndIcons.size(), 3u);
  game.With([&] {
    // Three elements meet four amounts: 5 and 9 light the first and third, 0 keeps the second
    // dark, and the 4 has no element to go to.
    bubble->ShowTextAndIcon({5, 0, 9, 4});
    return 0;
  });
  std::vector<engine::GameObject*> coins;
  for (const auto& coin : bubble->m_TextAndIcons) coins.push_back(coin.get());
  EXPECT_TRUE(coins[0]->activeSelf());
  EXPECT_FALSE(coins[1]->activeSelf());
  EXPECT_TRUE(coins[2]->activeSelf());
  EXPECT_EQ(coins[2]->GetComponentInChildren<engine::Text>(true)->text, "+9");
  // The coins outlast the text, which was gone after 1.1 s; they are checked once 2.1 s have
  // passed.
  StepFor({&game}, 2.1f);
  for (engine::GameObject* coin : coins) EXPECT_FALSE(coin->activeSelf());
}

TEST_F(InWorld, TheBlurFollowsTheFullScreens) {
  auto* blur = Find<borvek::BlurMaster>();
  ASSERT_NE(blur, nullptr);
  for (const char* name : {"Inventory", "PauseMenu", "Settings", "InventoryTrade", "CraftTrade", "FoodTrade", "GenTrade",
                           "ShipTrade", "UtilizerTrade"}) {
    SCOPED_TRACE(name);
    engine::GameObject* screen = game.With([&] { return &game.rt.CreateObject(std::string(name) + "Probe"); });
    // The probe gets the name under test only here, so the blur has to go by the name the object
    // has now and not by the one it was created with.
    game.With([&] {
      screen->SetName(name);
      return 0;
    });
    StepFor({&game}, 1.1f);  // a page that comes later is found within a second
    EXPECT_TRUE(engine::RenderSettings::Of(game.rt).interfaceBlur);
    EXPECT_FALSE(blur->fps->activeSelf());
    // Each probe is destroyed before the next name is tried, so a blur that stays on fails here
    // and is not hidden by the next screen. One short step is enough for the screen's end, unlike
    // its arrival.
    game.With([&] {
      game.rt.DestroyImmediate(*screen);
      return 0;
    });
    StepFor({&game}, 0.05f);
    EXPECT_FALSE(engine::RenderSettings::Of(game.rt).interfaceBlur);
    EXPECT_TRUE(blur->fps->activeSelf());
  }
}

TEST_F(InWorld, ScreenshotsWithoutAWindowLogAndEnd) {
  auto* cap = Find<borvek::CapScreen>();
  ASSERT_NE(cap, nullptr);
  StepFor({&game}, 0.3f);
  // Cleared so that the count at the end covers only the two key presses below.
  game.rt.log().ClearCapture();
  auto& input = engine::InputSystem::Install(game.rt);
  input.TapKey(engine::Key::C);
  game.rt.Step(1.0f / 60);
  input.TapKey(engine::Key::C);  // within 0.2 s: ignored
  StepFor({&game}, 0.1f);
  EXPECT_FALSE(cap->isCapturing);
  // Two presses one frame apart leave one message, and the capture has ended although there was
  // nothing to capture.
  EXPECT_EQ(game.rt.log().Count("No window to capture"), 1);
}

TEST(Skins, GetSkinByIndex) {
  borvek::StyleManager styles;
  auto second = std::make_shared<engine::GuiSkin>();
  // The manager starts with a skin of its own, so this one lands at index 1. Negative indices fall
  // back to the first skin, while an index past the end gives null.
  styles.Skins.push_back(second);
  EXPECT_EQ(styles.GetSkin(-1), styles.Skins[0]);
  EXPECT_EQ(styles.GetSkin(0), styles.Skins[0]);
  EXPECT_EQ(styles.GetSkin(1), second);
  EXPECT_EQ(styles.GetSkin(2), nullptr);
}

TEST(FrameCounter, ReadsRoundedFramesAndNeverDividesByZero) {
  EXPECT_EQ(borvek::bl_FramesPerSecondsPro::FpsText(0), "0 FPS");
  // The argument is the length of a frame in seconds: 1 / 0.0333 is 30.03 and reads as 30. A
  // length of 0 reads as 0 frames and is never divided by.
  EXPECT_EQ(borvek::bl_FramesPerSecondsPro::FpsText(1.0f / 60), "60 FPS");
  EXPECT_EQ(borvek::bl_FramesPerSecondsPro::FpsText(0.0333f), "30 FPS");
}

}  // namespace

namespace {

TEST(Drawer, OpensAndClosesWhenUsed) {
  test::Peer p("p");
  borvek::OpenDraw* drawer = p.With([&] {
    engine::GameObject& cabinet = p.rt.CreateObject("Cabinet");
    return &cabinet.AddComponent<borvek::OpenDraw>();
  });
  test::StepFor({&p}, 0.1f);
  EXPECT_TRUE(drawer->Drawernone);
  p.With([&] {
    // The cast gives the null argument the pointer type that goes with the message. The drawer
    // opens without knowing who used it, and the direct Pick call then closes it again.
    drawer->gameObject().SendMessage("Pickup", static_cast<borvek::CharacterLink*>(nullptr), true);
    EXPECT_EQ(drawer->isOpen, 1);
    EXPECT_FLOAT_EQ(drawer->sec, 0);
    drawer->Pick();
    EXPECT_EQ(drawer->isOpen, 0);
    drawer->gameObject().SendMessage("GetInfo", true);  // no head-up display here: nothing, no crash
    return 0;
  });
}

TEST(TouchButtons, ShowAndHideTheirObjects) {
  test::Peer p("p");
  p.With([&] {
    auto object = [&](const char* name) { return engine::Ref<engine::GameObject>(&p.rt.CreateObject(name)); };
    auto& inv = p.rt.CreateObject("Inv").AddComponent<borvek::MenuInv>();
    inv.ButtonName = "Inventory";
    inv.True = object("True");
    inv.False = object("False");
    inv.False6 = object("False6");
    inv.antuBOT3 = object("antuBOT3");
    // Objects start switched on, so this one is turned off first; otherwise the check after the
    // press would hold without the press doing anything.
    inv.True->SetActive(false);
    inv.Press();
    EXPECT_TRUE(inv.True->activeSelf());
    EXPECT_FALSE(inv.False->activeSelf());
    EXPECT_FALSE(inv.False6->activeSelf());
    EXPECT_FALSE(inv.antuBOT3->activeSelf());
    auto& zone = p.rt.CreateObject("Zone").AddComponent<borvek::Falseinv>();
    zone.FalseZone = object("FalseZone");
    zone.Press();
    EXPECT_FALSE(zone.FalseZone->activeSelf());
    return 0;
  });
}

// Two on-screen buttons feeding one name (the scenes give several buttons "Jump"): each press
// acts on its own objects, and the name stays held while any of them is held.
TEST(TouchButtons, ButtonsSharingANameAllAct) {
  test::Peer p("p");
  engine::InputSystem& input = engine::InputSystem::Install(p.rt);
  borvek::MenuInv* a = nullptr;
  borvek::MenuInv* b = nullptr;
  p.With([&] {
    auto make = [&](const char* name) {
      auto& button = p.rt.CreateObject(name).AddComponent<borvek::MenuInv>();
      button.ButtonName = "Shared";
      button.True = &p.rt.CreateObject(std::string(name) + "True");
      button.True->SetActive(false);
      return &button;
    };
    a = make("A");
    b = make("B");
    return 0;
  });
  p.rt.Step(1.0f / 60);
  engine::PointerEventData up;
  struct Step {
    const char* what;
    bool held;
  };
  // Carries out one named action and then runs a frame, so the shared name is read with the action
  // already taken in.
  auto act = [&](const std::string& what) {
    p.With([&] {
      if (what == "press a") a->Press();
      if (what == "press b") b->Press();
      if (what == "release a") a->OnPointerUp(up);
      if (what == "release b") b->OnPointerUp(up);
      if (what == "switch off b") b->gameObject().SetActive(false);
      if (what == "switch on b") b->gameObject().SetActive(true);
      return 0;
    });
    p.rt.Step(1.0f / 60);
  };
  // The name is held while at least one button is: a, then a and b, then b alone, then none. In
  // the second round switching b off counts as letting go, which leaves a alone; switching b back
  // on does not restore its hold, and only a new press does.
  for (const Step& s : {Step{"press a", true}, Step{"press b", true}, Step{"release a", true},
                        Step{"release b", false}, Step{"press a", true}, Step{"press b", true},
                        Step{"switch off b", true}, Step{"release a", false}, Step{"switch on b", false},
                        Step{"press b", true}}) {
    act(s.what);
    EXPECT_EQ(input.touch().GetButton("Shared"), s.held) << "after " << s.what;
  }
  EXPECT_TRUE(a->True->activeSelf());
  EXPECT_TRUE(b->True->activeSelf());
}

}  // namespace
