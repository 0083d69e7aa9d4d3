// The saved characters: names cleaned before they reach the joined save texts and the
// screens, the chosen type kept inside the roster, and the list kept across restarts.
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/match_peer.h"
#include "game/core/character_manager.h"
#include "game/save/player_save.h"

namespace {

// Follows a character name from raw input to the saved list. CleanName is checked alone first,
// then through CreateCharacter, which refuses a name that cleans to nothing, and finally through a
// second peer reading the folder that a first one wrote. Between these, SetupCharacter and
// SetCharacter are checked for how they treat an index outside the roster or a missing choice.
TEST(CharacterNames, CleanedForSavesAndScreens) {
  const std::string longName(200, 'x');
  const std::vector<std::pair<std::string, std::string>> table = {
      {"Ann", "Ann"},
      {"", ""},
      {"   ", ""},
      {"a^b", "ab"},
      {"a,b|c", "abc"},
      {"<color=red>Evil</color>", "color=redEvil/color"},
      {"  Bob  ", "Bob"},
      {"tab\tand\nnew line\x7f", "tabandnew line"},
      {longName, std::string(24, 'x')},
      {"Анна Каренина", "Анна Каренина"},
      {"Ёжик в тумане и ещё много слов", "Ёжик в тумане и ещё мног"},  // 24 letters, not bytes
      {"bad\xff\xfe byte", "bad byte"},
      {"\xc2\x85next", "next"},  // a C1 control character
      {"twenty-three characters x", "twenty-three characters"},  // no space left at the cut
  };
  for (const auto& [given, expected] : table) {
    SCOPED_TRACE(given);
    EXPECT_EQ(borvek::CharacterManager::CleanName(given), expected);
  }
}

class Roster : public ::testing::Test {
 protected:
  // The manager is fetched anew on each call, inside the peer's own context, so the tests hold no
  // pointer to it.
  borvek::CharacterManager& cm() {
    return *menu->With([] { return borvek::Borvek::Get().characterManager.get(); });
  }
  // GoogleTest builds a new fixture for each test, so a test may empty the roster without
  // affecting the next one.
  std::unique_ptr<test::Peer> menu = std::make_unique<test::Peer>("menu");
};

TEST_F(Roster, TheChosenTypeStaysInsideTheRoster) {
  ASSERT_FALSE(cm().CharacterPresets.empty());
  const int count = static_cast<int>(cm().CharacterPresets.size());
  // An index is clamped to the ends of the roster. With three presets, -1 would become 0, while 3
  // and 99 would both become 2.
  const std::vector<std::pair<int, int>> table = {{-1, 0}, {0, 0}, {count, count - 1}, {99, count - 1}};
  for (const auto& [stored, used] : table) {
    SCOPED_TRACE(stored);
    menu->With([&] {
      cm().SetupCharacter({"Ann", "K1", stored});
      return 0;
    });
    EXPECT_EQ(cm().CharacterIndex, used);
    EXPECT_NE(cm().CharacterSelected.get(), nullptr);
    EXPECT_EQ(cm().SelectedCharacter.PlayerName, "Ann");
  }
}

TEST_F(Roster, AnEmptyRosterSelectsNothing) {
  menu->rt.log().ClearCapture();
  menu->With([&] {
    cm().CharacterPresets.clear();
    cm().SetupCharacter({"Ann", "K1", 1});
    return 0;
  });
  EXPECT_EQ(cm().CharacterSelected.get(), nullptr);
  // The requested index was 1, but with no presets to clamp to it falls back to 0.
  EXPECT_EQ(cm().CharacterIndex, 0);
  EXPECT_TRUE(menu->rt.log().Contains("No character presets"));
  // Applying again with no roster changes nothing either.
  menu->With([&] {
    cm().CharacterIndex = 5;
    cm().SetCharacter();
    return 0;
  });
  // SetCharacter leaves the index at 5 here, whereas SetupCharacter above reset it to 0.
  EXPECT_EQ(cm().CharacterIndex, 5);
}

TEST_F(Roster, SetCharacterWithoutAChoiceChangesNothing) {
  menu->With([&] {
    cm().CharacterIndex = 0;
    // An empty choice stands for a player who has not picked a character yet.
    cm().SelectedCharacter = {};
    cm().SetCharacter();
    return 0;
  });
  EXPECT_EQ(cm().CharacterIndex, 0);
}

TEST_F(Roster, HostileNamesAreSavedCleanAndEmptyOnesFail) {
  std::vector<borvek::CharacterSaveData> listed = menu->With([&] {
    cm().SelectCreateCharacter(0);
    EXPECT_FALSE(cm().CreateCharacter("  "));
    // Every character of this name is stripped, so it ends up empty and is refused just like the
    // blank one before it.
    EXPECT_FALSE(cm().CreateCharacter("^|,<>"));
    cm().SelectCreateCharacter(0);
    EXPECT_TRUE(cm().CreateCharacter("Eve^1|2,3"));
    EXPECT_EQ(menu->gm().UserName, "Eve123");
    // The key given to the match must be the one of the character just created, since the name
    // alone does not identify a save.
    EXPECT_EQ(menu->gm().CharacterKey, cm().characterCreate.CharacterKey);
    return borvek::Borvek::Get().playerSave->LoadAllCharacters();
  });
  // One entry means that the two refused names left no save behind. The assert also guards the
  // index below.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].PlayerName, "Eve123");
}

TEST(RosterStore, CreatedCharactersAreListedAgainAfterARestart) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("borvek-roster-" + std::to_string(::getpid()))).string();
  // A folder left by an earlier process with the same id would add its characters to the count, so
  // it is removed first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Declared outside the block because the keys must outlive the first peer, which is destroyed at
  // the closing brace before the second one opens the folder.
  std::vector<std::string> keys;
  {
    test::Peer first("first", folder);
    first.With([&] {
      auto* cm = borvek::Borvek::Get().characterManager.get();
      for (const char* name : {"Ann", "Борис", "Cy"}) {
        cm->SelectCreateCharacter(0);
        EXPECT_TRUE(cm->CreateCharacter(name));
        keys.push_back(cm->characterCreate.CharacterKey);
      }
      return 0;
    });
  }
  test::Peer again("again", folder);
  std::vector<borvek::CharacterSaveData> listed =
      again.With([] { return borvek::Borvek::Get().playerSave->LoadAllCharacters(); });
  // The characters must come back in the order they were created, and the loop below relies on
  // that to match keys by position.
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].PlayerName, "Ann");
  EXPECT_EQ(listed[1].PlayerName, "Борис");
  EXPECT_EQ(listed[2].PlayerName, "Cy");
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(listed[i].CharacterKey, keys[i]);
  std::filesystem::remove_all(folder);
}

}  // namespace
