// Choosing the world in the menu: one row per world of the scene, a chosen row hands its scene
// to the main menu (and keeps it for the next start), and the host then plays that world.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/gui/graphic.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/rect_transform.h"
#include "engine/input/input_system.h"
#include "engine/store/settings.h"
#include "game/core/scene_manager.h"
#include "game/ui/gui_level_preset_selector.h"
#include "game/ui/gui_level_presets_loader.h"
#include "game/ui/main_menu_manager.h"

using borvek::BorvekGameType;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

// Has to stay equal to the height of the LevelPresetRow prefab. With the gap of 5 between rows,
// one row takes 95: row 1 lies at y = -95 and row 2 at -190.
constexpr float kRowHeight = 90;  // the row template's

// The menu scene with a world list in a container at the top of the screen.
class WorldSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GuiSystem::Install(menu.rt);
    menu.With([&] {
      engine::GameObject& canvas = menu.rt.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::RectTransform>();
      engine::GameObject& list = menu.rt.CreateObject("Worlds", &canvas.transform());
      container = &list.AddComponent<engine::RectTransform>();
      // Anchors and pivot all sit at the top middle, so the container grows downwards when its
      // height changes and rows get negative y values.
      container->anchorMin = container->anchorMax = container->pivot = engine::Vector2(0.5f, 1);
      // The height of 40 is only a start value. The loader replaces it when it draws, while the
      // width of 600 must survive.
      container->sizeDelta = {600, 40};
      container->SetAnchoredPosition({0, 0});
      manager = menu.rt.FindObjectOfType<borvek::MainMenuManager>();  // the menu scene's own
      loader = &menu.rt.CreateObject("WorldList").AddComponent<borvek::GUILevelPresetsLoader>();
      // Prefab and container are set in the same call that adds the loader, before the step below
      // starts it; its first draw needs both.
      loader->LevelPrefab.SetName("LevelPresetRow");
      loader->Canvas = container;
      return 0;
    });
    StepFor({&menu}, 0.1f);  // the loader draws when it starts
  }
  // Reads the container's direct children in sibling order, so index i can be compared with preset
  // i. Rows that have left the container are not seen.
  std::vector<borvek::GUILevelPresetSelector*> Rows() {
    std::vector<borvek::GUILevelPresetSelector*> rows;
    for (engine::Transform* child : container->transform().children())
      if (auto* row = child->gameObject().GetComponent<borvek::GUILevelPresetSelector>()) rows.push_back(row);
    return rows;
  }
  // Gives a reference to the live list of the scene manager, so a test can change the worlds
  // before the next draw.
  std::vector<borvek::LevelPreset>& Presets() {
    return menu.With([] { return borvek::Borvek::Get().sceneManager.get(); })->LevelPresets;
  }

  Peer menu{"menu"};
  engine::RectTransform* container = nullptr;
  borvek::MainMenuManager* manager = nullptr;
  borvek::GUILevelPresetsLoader* loader = nullptr;
};

TEST_F(WorldSelection, OneRowPerWorldStackedFromTheTop) {
  const std::vector<borvek::LevelPreset>& presets = Presets();
  // At least two worlds are needed, otherwise the distance between rows would never be checked.
  ASSERT_GE(presets.size(), 2u);
  // Drawn twice, in the same frame too: still one row per world.
  menu.With([&] {
    loader->DrawGameLobby();
    return 0;
  });
  // Counted before any step, so the rows of the first draw must leave the container during the
  // redraw itself and not at the end of the frame.
  EXPECT_EQ(Rows().size(), presets.size());
  StepFor({&menu}, 0.1f);
  std::vector<borvek::GUILevelPresetSelector*> rows = Rows();
  ASSERT_EQ(rows.size(), presets.size());
  // Searches the whole runtime, unlike Rows, and so shows that the replaced rows are gone from the
  // world and not merely detached from the container.
  EXPECT_EQ(menu.rt.FindObjectsOfType<borvek::GUILevelPresetSelector>().size(), presets.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    // Level is optional and is dereferenced in the next check, so this has to stop the test when
    // it is empty.
    ASSERT_TRUE(rows[i]->Level.has_value());
    EXPECT_EQ(rows[i]->Level->SceneName, presets[i].SceneName);
    EXPECT_EQ(rows[i]->Name->text, presets[i].LevelName);
    EXPECT_EQ(rows[i]->Detail->text, presets[i].Detail);
    auto* rect = rows[i]->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{0, -(kRowHeight + 5) * static_cast<float>(i)}));
  }
  // The gap is counted after the last row too: three worlds would give 3 * 95 = 285, not 280.
  EXPECT_EQ(container->size(), (engine::Vector2{600, (kRowHeight + 5) * static_cast<float>(presets.size())}));
}

TEST_F(WorldSelection, NoWorldsGiveAnEmptyList) {
  // SetUp has already drawn the full list, so the redraw must both remove existing rows and shrink
  // the container to nothing.
  Presets().clear();
  menu.With([&] {
    loader->DrawGameLobby();
    return 0;
  });
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(container->size(), (engine::Vector2{600, 0}));
}

TEST_F(WorldSelection, TheChosenWorldIsHostedAndJoined) {
  std::vector<borvek::GUILevelPresetSelector*> rows = Rows();
  // Found by scene name, so the order of the worlds may change without breaking the test.
  auto chosen = std::find_if(rows.begin(), rows.end(),
                             [](auto* row) { return row->Level && row->Level->SceneName == "deathmatch"; });
  ASSERT_NE(chosen, rows.end());
  const engine::Rect at = (*chosen)->GetComponent<engine::RectTransform>()->ScreenRect();
  // A click at the centre of the row's screen rectangle takes the whole way through input and hit
  // testing, where the last test calls Select directly.
  engine::InputSystem::Install(menu.rt).Click({at.x + at.width / 2, at.y + at.height / 2});
  StepFor({&menu}, 0.1f);
  EXPECT_EQ(manager->SceneStart, "deathmatch");
  // Read from the settings and not from the manager: this is the value that outlives the menu.
  EXPECT_EQ(menu.With([&] { return engine::Settings(menu.rt).GetString("StartScene", ""); }), "deathmatch");
  // A menu made later (the next start) begins with the kept choice.
  borvek::MainMenuManager* next =
      menu.With([&] { return &menu.rt.CreateObject("NextMenu").AddComponent<borvek::MainMenuManager>(); });
  // The new menu takes up the kept choice when it starts, so it needs a step before SceneStart is
  // read.
  StepFor({&menu}, 0.1f);
  EXPECT_EQ(next->SceneStart, "deathmatch");

  // The scene comes from the manager, so a click that did not reach it would host the wrong world
  // and fail the wait below.
  menu.Host(manager->SceneStart, BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(StepUntil({&menu}, [&] { return menu.rt.activeSceneName() == "deathmatch" && menu.table(); }));
  Peer guest("guest");
  engine::GuiSystem::Install(guest.rt);  // the deathmatch world draws its team window
  guest.Join(menu.net().listeningPort(), "Guest");
  // Both peers are stepped, since the guest can only load the world while the host goes on
  // answering.
  ASSERT_TRUE(StepUntil({&menu, &guest}, [&] { return guest.rt.activeSceneName() == "deathmatch" && guest.table(); }));
}

TEST_F(WorldSelection, ChoosingWithoutAMenuDoesNothing) {
  menu.With([&] {
    // The menu is destroyed and a step is run before the selection, so the row really finds no
    // menu. The rows belong to the canvas and outlive it.
    menu.rt.Destroy(*manager);
    return 0;
  });
  StepFor({&menu}, 0.05f);
  menu.With([&] {
    Rows().back()->Select();
    return 0;
  });
  // Without a menu the choice must not be stored either; the lookup still gives the fallback
  // passed here.
  EXPECT_EQ(menu.With([&] { return engine::Settings(menu.rt).GetString("StartScene", ""); }), "");
}

}  // namespace
