/*
 * Checks the player table's text form in both directions, and the cleaning that keeps names from
 * breaking it. The text has six sections split by "|": ids, teams, scores, Dead values, names, and
 * then the separate team list, with a "," after each entry. WritePlayerTable builds it, and
 * ReadPlayerTable fills a list of rows and a list of teams from it.
 */
#include <gtest/gtest.h>

#include "game/shared/player_data.h"

using borvek::CleanTableText;
using borvek::PlayerData;
using borvek::ReadPlayerTable;
using borvek::WritePlayerTable;

TEST(PlayerTable, WritesTheDocumentedExamples) {
  struct Case {
    std::vector<PlayerData> rows;
    std::vector<std::string> teams;
    std::string text;
  };
  std::vector<Case> cases = {
      {{{"12", 3, "PUPPY", 1, "Ann"}, {"15", 0, "KITTY", 2, "Bo"}},
       {"PUPPY", "KITTY"},
       "12,15,|PUPPY,KITTY,|3,0,|1,2,|Ann,Bo,|PUPPY,KITTY,"},
      {{{"7", 0, "", 0, "Cy"}}, {""}, "7,|,|0,|0,|Cy,|,"},
      {{}, {}, "|||||"},
      {{{"", 5, "x", 1, "ghost"}}, {}, "|||||"},  // a row without an id is never written
  };
  for (const Case& c : cases) EXPECT_EQ(WritePlayerTable(c.rows, c.teams), c.text);
}

TEST(PlayerTable, ReadsBackWhatItWrites) {
  std::vector<PlayerData> rows;
  std::vector<std::string> teams;
  ReadPlayerTable("12,15,|PUPPY,KITTY,|3,0,|1,2,|Ann,Bo,|PUPPY,KITTY,", rows, teams);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (PlayerData{"12", 3, "PUPPY", 1, "Ann"}));
  EXPECT_EQ(rows[1], (PlayerData{"15", 0, "KITTY", 2, "Bo"}));
  // The empty entry after the last "," is a team too.
  EXPECT_EQ(teams, (std::vector<std::string>{"PUPPY", "KITTY", ""}));

  // Both lists still hold the earlier result, so this read must replace them rather than append.
  ReadPlayerTable("|||||", rows, teams);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(teams, (std::vector<std::string>{""}));
}

// The ids set the number of rows, but only when the sections are complete: "1,2,|||" has four
// sections and gives none, while the three ids with all six sections give three.
TEST(PlayerTable, BrokenTextNeverReadsPastAShortList) {
  struct Case {
    std::string text;
    size_t rows;
  };
  std::vector<std::string> teams;
  std::vector<PlayerData> rows;
  for (Case c : {Case{"", 0}, Case{"1,2,|||", 0}, Case{"1,2,3,|a,|x,|,|Ann,|", 3}, Case{"1,|,|zz,|9x,|A,|,", 1}}) {
    ReadPlayerTable(c.text, rows, teams);
    EXPECT_EQ(rows.size(), c.rows) << c.text;
  }
  ReadPlayerTable("1,2,3,|a,|x,|,|Ann,|", rows, teams);
  // The third id has no partner in the shorter sections, so its fields stay at their defaults.
  EXPECT_EQ(rows[2], (PlayerData{"3", 0, "", 0, ""}));
  ReadPlayerTable("1,|,|zz,|9x,|A,|,", rows, teams);
  EXPECT_EQ(rows[0].Score, 0) << "numbers that do not parse count as 0";
  EXPECT_EQ(rows[0].Dead, 0);
}

// Separators, angle brackets and control characters go, invalid UTF-8 bytes are dropped, valid
// Cyrillic stays, and 100 letters are cut to 24.
TEST(PlayerTable, HostileNamesCannotBreakTheTable) {
  struct Case {
    std::string in, out;
  };
  for (Case c : {Case{"Ann", "Ann"}, Case{"a,b|c", "abc"}, Case{"<color=red>x</color>", "color=redx/color"},
                 Case{"tab\tnew\nline", "tabnewline"}, Case{"Иван", "Иван"}, Case{"\xff\xfe" "ok", "ok"},
                 Case{std::string(100, 'x'), std::string(24, 'x')}}) {
    EXPECT_EQ(CleanTableText(c.in), c.out);
  }
  std::vector<PlayerData> rows{{"1", 0, CleanTableText("red,|team"), 0, CleanTableText("Bob,|,")}};
  std::vector<PlayerData> back;
  std::vector<std::string> teams;
  ReadPlayerTable(WritePlayerTable(rows, {}), back, teams);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], rows[0]);
}
