// The character screen over saved lists of 0, 1 and 3 characters: the preselected one, the
// badges drawn, creating, deleting, and a badge that no longer shows what the list holds.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/gui/rect_transform.h"
#include "engine/store/settings.h"
#include "game/core/character_manager.h"
#include "game/save/player_save.h"
#include "game/ui/character_creator_canvas.h"
#include "game/ui/main_menu_manager.h"

using test::Peer;

namespace {

// Checks the canvas against what the save store holds, inside one peer. Make saves characters
// named C0, C1 and so on and remembers their keys; Load stores an index to preselect and has the
// canvas build its rows; Badges then reads those rows back from the canvas's children. The tests
// compare the rows, the roster's selected character and the stored settings after loading,
// creating and deleting.
class CharacterScreen : public ::testing::Test {
 protected:
  borvek::CharacterCreatorCanvas& screen() { return *game.rt.FindObjectOfType<borvek::CharacterCreatorCanvas>(true); }
  borvek::CharacterManager& roster() { return *game.With([] { return borvek::Borvek::Get().characterManager.get(); }); }
  borvek::PlayerSave& save() { return *game.With([] { return borvek::Borvek::Get().playerSave.get(); }); }
  void Make(int count) {
    game.With([&] {
      for (int i = 0; i < count; ++i) keys.push_back(save().CreateCharacter({"C" + std::to_string(i), "", 0}).CharacterKey);
      return 0;
    });
  }
  // Walks the children in their order in the canvas and skips those without a badge, so position i
  // of the result is the i-th row drawn.
  std::vector<borvek::CharacterBadge*> Badges() {
    std::vector<borvek::CharacterBadge*> out;
    for (engine::Transform* row : screen().Canvas->transform().children())
      if (auto* b = row->gameObject().GetComponent<borvek::CharacterBadge>()) out.push_back(b);
    return out;
  }
  void Load(int storedIndex) {
    // The index is stored and the old selection emptied before the canvas loads, so a character
    // selected afterwards comes from this load and not from an earlier table row.
    game.With([&] {
      engine::Settings(game.rt).SetInt("INDEX_CRE_CHAR", storedIndex);
      roster().SelectedCharacter = {};
      screen().Setup();
      screen().LoadCharacters();
      return 0;
    });
  }

  Peer game{"game"};
  std::vector<std::string> keys;
};

TEST_F(CharacterScreen, TheStoredIndexPreselectsInsideTheList) {
  struct Case {
    int characters, stored;
    std::string selected;  // "" for none
  };
  // The stored index is pulled into the list: with three characters -1 gives C0 and 99 gives C2.
  // With no characters nothing is selected, whatever was stored.
  const std::vector<Case> table = {{0, 0, ""},   {0, 99, ""},  {1, -1, "C0"}, {1, 0, "C0"}, {1, 2, "C0"},
                                   {3, -1, "C0"}, {3, 0, "C0"}, {3, 2, "C2"}, {3, 99, "C2"}};
  for (const Case& c : table) {
    SCOPED_TRACE(std::to_string(c.characters) + " characters, stored " + std::to_string(c.stored));
    // One peer serves the whole table, so the characters saved for the previous case have to go
    // first.
    game.With([&] {
      for (const auto& ch : save().LoadAllCharacters()) save().RemoveCharacter(ch);
      return 0;
    });
    keys.clear();
    Make(c.characters);
    Load(c.stored);
    EXPECT_EQ(roster().SelectedCharacter.PlayerName, c.selected);
    std::vector<borvek::CharacterBadge*> badges = Badges();
    ASSERT_EQ(badges.size(), static_cast<size_t>(c.characters));
    for (size_t i = 0; i < badges.size(); ++i) {
      EXPECT_EQ(badges[i]->Index, static_cast<int>(i));
      EXPECT_EQ(badges[i]->GUIName->text, "C" + std::to_string(i));
      EXPECT_EQ(badges[i]->gameObject().name(), "C" + std::to_string(i));
      // Rows hang 61 units apart downwards from the top: 0, -61, -122 for three characters.
      EXPECT_EQ(badges[i]->GetComponent<engine::RectTransform>()->anchoredPosition(),
                (engine::Vector2{5, -61.0f * static_cast<float>(i)}));
    }
  }
}

TEST_F(CharacterScreen, CreatingListsTheKeysInOrderAndKeepsBack) {
  game.With([&] {
    auto* menu = game.rt.FindObjectOfType<borvek::MainMenuManager>();
    menu->OpenPanelByName("LoadCharacter");
    // Taken before anything is created. Going to NewCharacter and back twice must not replace it,
    // or the back button would lead into the creation page.
    auto* before = menu->FindPage("LoadCharacter")->PanelBefore.get();
    for (const char* name : {"Ann", "Bo"}) {
      screen().SelectCreateCharacter(0);
      menu->OpenPanelByName("NewCharacter");
      EXPECT_TRUE(screen().CreateCharacter(name));
      keys.push_back(roster().characterCreate.CharacterKey);
      EXPECT_EQ(menu->currentPanel->gameObject().name(), "LoadCharacter");
      EXPECT_EQ(menu->currentPanel->PanelBefore.get(), before) << "back leads where it led";
    }
    EXPECT_FALSE(screen().CreateCharacter("^^^")) << "a name that cleans to nothing";
    // A comma stands before every key, so the stored text starts with one. The refused name has
    // added nothing to it.
    EXPECT_EQ(engine::Settings(game.rt).GetString("CHARACTERS"), "," + keys[0] + "," + keys[1]);
    return 0;
  });
  EXPECT_EQ(Badges().size(), 2u);
}

TEST_F(CharacterScreen, DeletingRedrawsAndAStaleBadgeDeletesNothing) {
  Make(3);
  Load(0);
  // Read before the first deletion, so badges[1] below belongs to the old drawing.
  std::vector<borvek::CharacterBadge*> badges = Badges();
  ASSERT_EQ(badges.size(), 3u);
  game.With([&] {
    badges[0]->Delete();
    EXPECT_EQ(Badges().size(), 2u) << "redrawn at once";
    // The old second badge still shows C1 at position 1, where the list now holds C2.
    badges[1]->Delete();
    screen().RemoveCharacter(7);  // out of range
    return 0;
  });
  std::vector<borvek::CharacterSaveData> left = game.With([&] { return save().LoadAllCharacters(); });
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].PlayerName, "C1");
  EXPECT_EQ(left[1].PlayerName, "C2");
  EXPECT_TRUE(game.rt.log().Contains("is no longer in the list"));
  EXPECT_TRUE(game.rt.log().Contains("No character at list position 7"));
}

TEST_F(CharacterScreen, EnteringWithoutAChoiceKeepsTheGameManagersCharacter) {
  game.With([&] {
    game.gm().UserName = "Kept";
    game.gm().CharacterKey = "K";
    // An empty selection must not overwrite the name and key the game manager already has.
    roster().SelectedCharacter = {};
    screen().SetCharacter();
    return 0;
  });
  EXPECT_EQ(game.gm().UserName, "Kept");
  EXPECT_EQ(game.gm().CharacterKey, "K");
}

}  // namespace
