// The immediate-mode character screen played by pointer: a type, a hostile name, the list,
// and deleting with "Yes".
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "game/save/player_save.h"
#include "game/ui/character_creator.h"

using test::Peer;
using test::StepFor;

namespace {

TEST(ImmediateCharacterScreen, CreateChooseAndDelete) {
  Peer menu("menu");
  engine::GuiSystem::Install(menu.rt);
  auto& input = engine::InputSystem::Install(menu.rt);
  borvek::CharacterCreator* screen =
      menu.With([&] { return &menu.rt.CreateObject("Creator").AddComponent<borvek::CharacterCreator>(); });
  using C = borvek::CharacterCreator;
  // Rows as they stand once the slide-in has settled; `dx`, `width` pick a part of the row.
  auto click = [&](int row, float dx = 0, float width = C::kWidth) {
    StepFor({&menu}, 1.0f);
    engine::Rect r = menu.With([&] { return screen->Row(row, width); });
    input.Click({r.x + dx + width / 2, r.y + r.height / 2});
    StepFor({&menu}, 0.05f);
  };
  click(1);  // "Create"
  EXPECT_EQ(screen->State, 1);
  click(1);  // "Farmer"
  EXPECT_EQ(screen->State, 2);
  EXPECT_EQ(screen->characterCreate.CharacterIndex, 1);
  click(0);
  input.TypeText("  Zed^|  ");
  click(2);  // "Create"
  EXPECT_EQ(screen->State, 3);
  ASSERT_EQ(screen->Characters.size(), 1u);
  EXPECT_EQ(screen->Characters[0].PlayerName, "Zed");
  EXPECT_EQ(screen->Characters[0].CharacterIndex, 1);
  // Choosing it plays it.
  click(0, 0, C::kWidth - 50);
  EXPECT_EQ(screen->State, 0);
  EXPECT_EQ(menu.gm().UserName, "Zed");
  // The list again; X, then "Yes".
  click(2);  // "Characters"
  EXPECT_EQ(screen->State, 3);
  click(0, C::kWidth - 40, 40);
  EXPECT_EQ(screen->indexDelete, 0);
  click(7, 0, C::kWidth / 2 - 5);  // "Yes"
  EXPECT_EQ(screen->indexDelete, -1);
  EXPECT_TRUE(screen->Characters.empty());
  EXPECT_TRUE(menu.With([] { return borvek::Borvek::Get().playerSave->LoadAllCharacters(); }).empty());
}

}  // namespace
