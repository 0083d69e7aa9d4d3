// Graphics level, resolution, sensitivity and music settings: what a first run, a stored
// choice and a reset do, and in a match each player's step reaching only its own view.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../core/match_peer.h"
#include "engine/render/screen.h"
#include "engine/terrain/terrain.h"
#include "game/control/fps_controller.h"
#include "game/services/quality_settings.h"
#include "game/services/sens_master.h"
#include "game/services/service_links.h"
#include "service_world.h"

using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

// A settings page made by code: the level marks of both sets and the resolution marks.
struct Page {
  // Binds the twelve marks by index: 0 to 3 are the level marks of the first set, 4 to 7 those of
  // the second, 8 and 10 the native marks, 9 and 11 the low ones. It runs through With, so the
  // objects and components are made in the scope of this world's runtime.
  explicit Page(test::ServiceWorld& w, bool withTerrain = true) : world(w) {
    world.With([&] {
      if (withTerrain) terrain = &world.Object("Terrain").AddComponent<engine::Terrain>();
      engine::GameObject& holder = world.Object("Settings");
      for (int i = 0; i < 12; ++i) marks.push_back(&world.Object("Mark" + std::to_string(i), &holder));
      pref = &holder.AddComponent<borvek::QualityManagerPref>();
      // The index sums in the checks rest on this order. Mark l of a set is marks[set * 4 + l], so
      // set 1 with l = 2 is marks[6], which is block30 and reads as "3".
      engine::Ref<engine::GameObject>* fields[12] = {&pref->block1,   &pref->block2,   &pref->block3,    &pref->block4,
                                                     &pref->block10,  &pref->block20,  &pref->block30,   &pref->block40,
                                                     &pref->blocknat, &pref->blocklow, &pref->blocknat2, &pref->blocklow2};
      for (int i = 0; i < 12; ++i) *fields[i] = marks[i];
      return 0;
    });
  }
  // "1234" for the shown level marks of the first set, "-" for none; the same for the second.
  std::string LevelMarks(int set) const {
    // The answer can hold several digits: new marks are active, so a page that nothing has touched
    // reads "1234", while a chosen level leaves a single digit.
    std::string shown;
    for (int l = 0; l < 4; ++l)
      if (marks[set * 4 + l]->activeSelf()) shown += std::to_string(l + 1);
    return shown.empty() ? "-" : shown;
  }
  // Both sets have to agree, low shown and native hidden, so a page with only one set updated
  // counts as neither low nor native.
  bool LowMarked() const {
    return marks[9]->activeSelf() && marks[11]->activeSelf() && !marks[8]->activeSelf() && !marks[10]->activeSelf();
  }
  bool NativeMarked() const {
    return !marks[9]->activeSelf() && !marks[11]->activeSelf() && marks[8]->activeSelf() && marks[10]->activeSelf();
  }

  // The page holds a reference and raw pointers into this world, so the world has to outlive it.
  test::ServiceWorld& world;
  // Stays null when the page is made without a terrain.
  engine::Terrain* terrain = nullptr;
  std::vector<engine::GameObject*> marks;
  borvek::QualityManagerPref* pref = nullptr;
};

TEST(QualitySettings, FirstRunOnAFullHdDisplayStartsAtTwoThirdsAndASecondStartStaysThere) {
  test::ServiceWorld world;
  engine::Screen& screen = engine::Screen::Of(world.rt);
  // Set before the page exists, because the first run derives its reduced size from the display:
  // 1920 * 2 / 3 = 1280 and 1080 * 2 / 3 = 720.
  screen.SetNative({1920, 1080, 60});
  const int levelBefore = engine::QualitySettings::Of(world.rt).GetQualityLevel();
  {
    // The end of this block ends only the Page struct. It has no destructor that removes objects,
    // so the first page's objects stay in the world beside those of the second.
    Page page(world);
    world.Frames(2);
    EXPECT_EQ(screen.width(), 1280);
    EXPECT_EQ(screen.height(), 720);
    EXPECT_FALSE(screen.fullScreen()) << "a window stays a window";
    EXPECT_TRUE(world.store().HasKey("VolumeRes"));
    EXPECT_TRUE(world.store().HasKey("first-play-game"));
    // The first run stores a resolution but no level. The marks still show "3", so a shown level
    // mark does not prove that a level was stored or set in the engine.
    EXPECT_FALSE(world.store().HasKey("VolumeQuality"));
    EXPECT_EQ(page.LevelMarks(0), "3");
    EXPECT_EQ(page.LevelMarks(1), "3");
    EXPECT_TRUE(page.LowMarked());
    EXPECT_EQ(engine::QualitySettings::Of(world.rt).GetQualityLevel(), levelBefore) << "no level set";
    EXPECT_TRUE(world.rt.log().Contains("LowResolution"));
    EXPECT_FALSE(world.rt.log().Contains("ignore"));
  }
  // The next scene start: the size is measured on the display, not on the shrunk screen.
  world.rt.log().ClearCapture();
  // Made after the log is cleared, so "ignore" can come only from this second start. Measured on
  // the shrunk screen, the width would be 1280 and a further cut to two thirds would give about
  // 853; the checks for 1920 and 1280 rule that out.
  Page again(world);
  world.Frames(2);
  EXPECT_TRUE(world.rt.log().Contains("ignore"));
  EXPECT_EQ(again.pref->width, 1920);
  EXPECT_EQ(screen.width(), 1280);
  EXPECT_EQ(screen.height(), 720);
  world.With([&] {
    again.pref->NativeResol();
    return 0;
  });
  EXPECT_EQ(screen.width(), 1920);
  EXPECT_EQ(screen.height(), 1080);
  // Native is kept as the absence of the key, not as a value of its own, so choosing it has to
  // erase what the first run stored.
  EXPECT_FALSE(world.store().HasKey("VolumeRes"));
  EXPECT_TRUE(again.NativeMarked());
  EXPECT_TRUE(world.rt.log().Contains("Удален ключ"));
}

TEST(QualitySettings, WithNoDisplayNothingIsSet) {
  test::ServiceWorld world;
  engine::Screen& screen = engine::Screen::Of(world.rt);
  screen.SetNative({0, 0, 60});
  // The sizes are read after the display is set to zero, so the checks compare with whatever the
  // screen reports then and assume no default.
  const int w = screen.width(), h = screen.height();
  Page page(world);
  world.Frames(2);
  // The start has had its frames by now; the two buttons are called as well, since each is a
  // separate way to ask for a size.
  world.With([&] {
    page.pref->NativeResol();
    page.pref->LowResol();
    return 0;
  });
  EXPECT_EQ(screen.width(), w);
  EXPECT_EQ(screen.height(), h);
  // The size checks alone would miss a request for the size already in use, so the request itself
  // is ruled out too.
  EXPECT_FALSE(screen.resolutionRequested());
  EXPECT_FALSE(world.rt.log().Contains("ignored"));
}

TEST(QualitySettings, AStoredLevelSetsTheEngineLevelTheGrassAndTheMarks) {
  struct Case {
    float stored;
    int level;       // engine quality level afterwards (-1: unchanged)
    float density;   // grass density (-1: unchanged)
    const char* marks;  // "1234": left as the page had them
    const char* log;
  };
  // The water effect is the world's: a recording stand-in takes its place here.
  static std::vector<borvek::WaterMode> water;
  // The links are shared beyond this test's worlds, so the old function is kept here and put back
  // after the last case.
  auto* before = borvek::Links().setWaterMode;
  // The link is a plain function pointer, so the lambda can capture nothing. It reaches the list
  // because that is a static local.
  borvek::Links().setWaterMode = [](engine::Runtime&, borvek::WaterMode mode) {
    water.push_back(mode);
    return true;
  };
  // The engine level is one below the stored step: 3 gives level 2, density 0.2 and mark "3". A
  // stored 0 or 2.5 matches no step and must change nothing, so 2.5 is not rounded to a neighbour.
  for (const Case& c : {Case{1, 0, 0.06f, "1", "Записан 1"}, Case{2, 1, 0.13f, "2", "Записан 2"},
                        Case{3, 2, 0.2f, "3", "Записан 3"}, Case{4, 3, 0.25f, "4", nullptr},
                        Case{0, -1, -1, "1234", nullptr}, Case{2.5f, -1, -1, "1234", nullptr}}) {
    SCOPED_TRACE(c.stored);
    test::ServiceWorld world;
    // Without this key the start would count as a first run and not as a later one with a stored
    // choice.
    world.store().SetInt("first-play-game", 1);
    world.store().SetFloat("VolumeQuality", c.stored);
    // The four steps give engine levels 0 to 3, so a 4 that is still there afterwards shows that
    // no level was set. The density of 0.9 below serves the same purpose, as no step uses it.
    engine::QualitySettings::Of(world.rt).SetQualityLevel(4);
    Page page(world);
    // Set after the page is made but before the first frame, so the density expected below can
    // only come from work done while the frames run.
    page.terrain->SetDetailObjectDensity(0.9f);
    world.Frames(2);
    EXPECT_EQ(engine::QualitySettings::Of(world.rt).GetQualityLevel(), c.level < 0 ? 4 : c.level);
    EXPECT_FLOAT_EQ(page.terrain->detailObjectDensity(), c.density < 0 ? 0.9f : c.density);
    EXPECT_EQ(page.LevelMarks(0), c.marks);
    EXPECT_EQ(page.LevelMarks(1), c.marks);
    if (c.log) {
      EXPECT_TRUE(world.rt.log().Contains(c.log));
    }
    // Holds for each case, the stored 4 included: that step sets its level without such a line.
    EXPECT_FALSE(world.rt.log().Contains("Записан 4"));
    if (c.level < 0) {
      EXPECT_TRUE(water.empty());
    } else {
      // Stops here on an empty list, because calling back() on an empty vector is undefined.
      ASSERT_FALSE(water.empty());
      EXPECT_EQ(water.back(), c.stored == 4 ? borvek::WaterMode::Ultra : borvek::WaterMode::Low);
    }
    // The list outlives a case. Left full, it would make the later cases 0 and 2.5 fail their
    // check that no water mode was set.
    water.clear();
  }
  borvek::Links().setWaterMode = before;
}

TEST(QualitySettings, TheLevelButtonsStoreTheirChoiceAndTheSecondSetIsOptional) {
  test::ServiceWorld world;
  Page page(world, false);
  world.With([&] {
    // Only one mark of the second set is cleared, and there is no terrain either, so the level
    // methods have to get past both gaps and still store and set the level.
    page.pref->block20 = nullptr;  // a page with only one set of marks
    page.pref->SetMedium();
    return 0;
  });
  world.Frames(1);
  EXPECT_FLOAT_EQ(world.store().GetFloat("VolumeQuality"), 2);
  EXPECT_EQ(engine::QualitySettings::Of(world.rt).GetQualityLevel(), 1);
  // Only this mark is checked, not the whole string; the full reading of the first set follows
  // after the Ultra press.
  EXPECT_TRUE(page.marks[1]->activeSelf());
  world.With([&] {
    page.pref->SetUltra();
    return 0;
  });
  world.Frames(1);
  EXPECT_EQ(page.LevelMarks(0), "4");
  EXPECT_EQ(engine::QualitySettings::Of(world.rt).GetQualityLevel(), 3);
}

// ---------------------------------------------------------------- sensitivity and music

struct Look {
  explicit Look(test::ServiceWorld& world) {
    world.With([&] {
      controller = &world.Object("Player").AddComponent<borvek::FPSController>();
      // No step gives 7, so a controller that still has it was not written to.
      controller->sensitivityX = controller->sensitivityY = 7;
      engine::GameObject& page = world.Object("Settings");
      sens = &page.AddComponent<borvek::SensMaster>();
      sens->slider = &world.Object("Slider", &page).AddComponent<engine::Slider>();
      sens->slider2 = &world.Object("Slider2", &page).AddComponent<engine::Slider>();
      // The range matches the five steps. It is set before the first frame, so a stored step up to
      // 5 fits when the page shows it.
      for (auto* s : {sens->slider.get(), sens->slider2.get()}) {
        s->minValue = 1;
        s->maxValue = 5;
      }
      sens->player = controller;
      return 0;
    });
  }
  borvek::FPSController* controller = nullptr;
  borvek::SensMaster* sens = nullptr;
};

TEST(Sensitivity, TheStoredStepReachesTheController) {
  struct Case {
    std::optional<float> stored;
    float sensitivity;  // 7: unchanged
  };
  // An absent key acts as step 3 and gives 0.3. A stored 0, 6 or 2.5 is no step, and the
  // controller keeps its 7 instead of taking the default or the nearest step.
  for (const Case& c : {Case{1, 0.12f}, Case{2, 0.2f}, Case{3, 0.3f}, Case{4, 0.35f}, Case{5, 0.4f}, Case{2.5f, 7},
                        Case{std::nullopt, 0.3f}, Case{0, 7}, Case{6, 7}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    test::ServiceWorld world;
    if (c.stored) world.store().SetFloat("sensdata", *c.stored);
    Look look(world);
    world.Frames(2);
    EXPECT_FLOAT_EQ(look.controller->sensitivityX, c.sensitivity);
    EXPECT_FLOAT_EQ(look.controller->sensitivityY, c.sensitivity);
    // This also lets 2.5 through: the sliders show the stored 2.5 although the controller is left
    // unchanged.
    if (c.stored && *c.stored >= 1 && *c.stored <= 5) {
      EXPECT_FLOAT_EQ(look.sens->slider->value(), *c.stored);
      EXPECT_FLOAT_EQ(look.sens->slider2->value(), *c.stored);
    }
  }
}

TEST(Sensitivity, TheSliderStoresItsStepAndTheOtherSliderFollows) {
  test::ServiceWorld world;
  Look look(world);
  world.Frames(1);
  world.With([&] {
    look.sens->slider->SetValue(5);
    return 0;
  });
  world.Frames(1);
  EXPECT_FLOAT_EQ(world.store().GetFloat("sensdata"), 5);
  EXPECT_FLOAT_EQ(look.sens->slider2->value(), 5);
  EXPECT_FLOAT_EQ(look.controller->sensitivityX, 0.4f);
  // The same in the other direction. The sliders drive each other, so a stale 5 sent back by the
  // first one would show up in the store or the controller.
  world.With([&] {
    look.sens->slider2->SetValue(1);
    return 0;
  });
  world.Frames(1);
  EXPECT_FLOAT_EQ(world.store().GetFloat("sensdata"), 1);
  EXPECT_FLOAT_EQ(look.controller->sensitivityY, 0.12f);
}

TEST(MenuSettings, TheMusicSwitchTwiceAndAResetMakesTheNextStartAFirstRun) {
  Peer game("menu");
  // Kept as a pointer from the start, because Find returns null for a hidden object and the music
  // is about to be switched off.
  engine::GameObject* music = game.rt.Find("Music");
  auto* sens = game.rt.FindObjectOfType<borvek::SensMaster>();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(sens, nullptr);
  EXPECT_TRUE(music->activeSelf());
  // The first call must switch the music off and the second on again. The key means off by being
  // present: stored while the music is silent, gone when it plays.
  for (bool off : {true, false}) {
    game.With([&] {
      sens->Showfps();
      return 0;
    });
    StepFor({&game}, 0.05f);
    EXPECT_EQ(engine::Settings(game.rt).HasKey("showfps"), off);
    EXPECT_EQ(music->activeSelf(), !off);
    EXPECT_EQ(game.rt.Find("MenuCanvas/Settings/Panel/Music/Off") != nullptr, false) << "the page is closed";
  }
  // Through the page, as a player: settings, reset, yes.
  ASSERT_TRUE(test::ClickControl(game.rt, "MenuCanvas/Start/Panel/Settings"));
  // Gives the reset a stored level to remove; without it the check for a missing key further down
  // would prove nothing.
  ASSERT_TRUE(test::ClickControl(game.rt, "MenuCanvas/Settings/Panel/High"));
  EXPECT_FLOAT_EQ(engine::Settings(game.rt).GetFloat("VolumeQuality"), 3);
  ASSERT_TRUE(test::ClickControl(game.rt, "MenuCanvas/Settings/Panel/Reset"));
  ASSERT_TRUE(test::ClickControl(game.rt, "MenuCanvas/ResetConfirm/Panel/Yes"));
  EXPECT_FALSE(engine::Settings(game.rt).HasKey("first-play-game"));
  EXPECT_FALSE(engine::Settings(game.rt).HasKey("VolumeQuality"));
  // A start that is not a first run logs "ignore", so after this clearing its absence shows that
  // the reloaded menu took the first-run path.
  game.rt.log().ClearCapture();
  game.With([&] { return game.rt.LoadScene("mainmenu"); });
  StepFor({&game}, 0.05f);
  EXPECT_TRUE(engine::Settings(game.rt).HasKey("first-play-game"));
  EXPECT_FALSE(game.rt.log().Contains("ignore"));
}

// Settings chosen in the menu hold after the game restarts (a file store in a folder).
TEST(MenuSettings, ChoicesHoldAcrossARestart) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  std::string folder = (std::filesystem::temp_directory_path() / ("borvek-settings-" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(folder);
  {
    // The block ends the first game before the second opens the same folder, as a real restart
    // would.
    Peer game("first", folder);
    ASSERT_TRUE(test::ClickControl(game.rt, "MenuCanvas/Start/Panel/Settings"));
    ASSERT_TRUE(test::ClickControl(game.rt, "MenuCanvas/Settings/Panel/Ultra"));
    ASSERT_TRUE(test::ClickControl(game.rt, "MenuCanvas/Settings/Panel/Native"));
    game.With([&] {
      // No frame is stepped between this and the end of the block, yet the next game has to find
      // the 5.
      game.rt.FindObjectOfType<borvek::SensMaster>()->slider->SetValue(5);
      return 0;
    });
  }
  Peer again("again", folder);
  StepFor({&again}, 0.05f);
  // The fourth button stores step 4, which is engine level 3.
  EXPECT_EQ(engine::QualitySettings::Of(again.rt).GetQualityLevel(), 3);
  // Native: nothing stored, the native marks shown, no reduced size asked for.
  EXPECT_FALSE(engine::Settings(again.rt).HasKey("VolumeRes"));
  EXPECT_FALSE(engine::Screen::Of(again.rt).resolutionRequested());
  auto* pref = again.rt.FindObjectOfType<borvek::QualityManagerPref>();
  ASSERT_NE(pref, nullptr);
  EXPECT_TRUE(pref->blocknat->activeSelf());
  EXPECT_FALSE(pref->blocklow->activeSelf());
  EXPECT_TRUE(pref->block4->activeSelf());
  auto* sens = again.rt.FindObjectOfType<borvek::SensMaster>();
  ASSERT_NE(sens, nullptr);
  EXPECT_FLOAT_EQ(sens->sensx, 5);
  EXPECT_FLOAT_EQ(sens->slider->value(), 5);
  std::filesystem::remove_all(folder);
}

// Host and client: each player's step reaches its own character's view and no other copy.
TEST(SensitivityMatch, EachPlayersStepReachesOnlyItsOwnController) {
  Peer host("host"), client("client");
  host.Host("zombieland", borvek::BorvekGameType::HostLan, "Hana");
  ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
  client.Join(host.With([&] { return host.net().listeningPort(); }), "Cato");
  // Waits for two characters on both sides, because the loop at the end looks only at copies that
  // exist by then.
  ASSERT_TRUE(StepUntil({&host, &client}, [&] {
    return client.playing() != nullptr && host.characters().size() == 2 && client.characters().size() == 2;
  }));
  auto settingsOf = [](Peer& p) { return p.rt.FindObjectOfType<borvek::SensMaster>(); };
  ASSERT_NE(settingsOf(host), nullptr);
  ASSERT_NE(settingsOf(client), nullptr);
  host.With([&] {
    // The host takes step 1 and the client step 5, which give 0.12 and 0.4, so a step that reached
    // the wrong copy can be told by its value.
    settingsOf(host)->Sensitivity2(1);
    return 0;
  });
  client.With([&] {
    settingsOf(client)->Sensitivity2(5);
    return 0;
  });
  StepFor({&host, &client}, 0.2f);
  auto look = [](borvek::CharacterSystem* c) { return c->GetComponent<borvek::FPSController>()->sensitivityX; };
  for (Peer* p : {&host, &client}) {
    const float own = p == &host ? 0.12f : 0.4f;
    // Four copies are looked at, two in each game. The player's own must have its own step, and
    // the other must have neither, which catches a leak within one game as well as one over the
    // network.
    for (borvek::CharacterSystem* c : p->characters()) {
      SCOPED_TRACE(p == &host ? "host" : "client");
      if (c == p->playing()) EXPECT_FLOAT_EQ(look(c), own);
      else {
        EXPECT_NE(look(c), 0.12f);
        EXPECT_NE(look(c), 0.4f);
      }
    }
  }
}

// In a world the settings page opens from the pause page and sets the same keys.
TEST(WorldSettings, ThePausePageLeadsToTheSettingsPage) {
  Peer game("world");
  engine::GuiSystem::Install(game.rt);
  game.Host("zombieland", borvek::BorvekGameType::Single, "Solo");
  ASSERT_TRUE(StepUntil({&game}, [&] { return game.playing() != nullptr; }));
  ASSERT_TRUE(test::ClickControl(game.rt, "HUDCanvas/PauseButton"));
  ASSERT_NE(game.rt.Find("HUDCanvas/PauseMenu"), nullptr);
  ASSERT_TRUE(test::ClickControl(game.rt, "HUDCanvas/PauseMenu/Panel/Settings"));
  EXPECT_NE(game.rt.Find("HUDCanvas/SettingsPages/Settings"), nullptr);
  ASSERT_TRUE(test::ClickControl(game.rt, "HUDCanvas/SettingsPages/Settings/Panel/Low"));
  EXPECT_FLOAT_EQ(engine::Settings(game.rt).GetFloat("VolumeQuality"), 1);
  EXPECT_EQ(engine::QualitySettings::Of(game.rt).GetQualityLevel(), 0);
  auto* pref = game.rt.FindObjectOfType<borvek::QualityManagerPref>();
  ASSERT_NE(pref, nullptr);
  EXPECT_TRUE(pref->block1->activeSelf());
  ASSERT_TRUE(test::ClickControl(game.rt, "HUDCanvas/SettingsPages/Settings/Panel/Back"));
  // Gives the page time to close; Find then returns null for it because it is hidden.
  StepFor({&game}, 0.5f);
  EXPECT_EQ(game.rt.Find("HUDCanvas/SettingsPages/Settings"), nullptr);
  EXPECT_NE(game.rt.Find("HUDCanvas/PauseMenu"), nullptr) << "back on the pause page";
}

}  // namespace
