/*
 * Checks the text forms that saves use. A record is written as fields joined by carets and read
 * back; a text with the wrong number of fields or too great a length is refused whole, while a bad
 * number inside a well-formed text reads as 0. Positions, the key suffix and the device identifier
 * have text forms of their own, tested separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/save/device_id.h"
#include "game/shared/player_save_data.h"

using borvek::PlayerSaveData;
using borvek::ReadSaveText;
using borvek::WriteSaveText;

namespace {

// The item and equipment texts carry commas and bars of their own, which must pass through
// unchanged because the caret alone separates fields.
PlayerSaveData Sample() {
  PlayerSaveData d;
  d.UID = "5F3A-1B2-3E8";
  d.PlayerName = "Ann";
  d.ItemData = "BK3,BK7,|5,1,|-1,30,|0,-1,";
  d.EquipData = "-1,5,-1,";
  d.FPSItemIndex = 1;
  d.CharacterKey = "K1";
  d.Position = "1.5,-2,3.25";
  d.LevelName = "zombieland";
  d.Food = 40;
  d.Water = 55;
  d.Health = 90;
  return d;
}

}  // namespace

TEST(SaveText, FieldsTravelInTheirOrderAndComeBack) {
  const PlayerSaveData d = Sample();
  const std::string text = WriteSaveText(d);
  EXPECT_EQ(text, "5F3A-1B2-3E8^Ann^BK3,BK7,|5,1,|-1,30,|0,-1,^-1,5,-1,^1^1.5,-2,3.25^zombieland^40^55^90^K1");
  ASSERT_TRUE(ReadSaveText(text).has_value());
  EXPECT_EQ(*ReadSaveText(text), d);
}

TEST(SaveText, AnEmptyRecordIsElevenEmptyOrZeroFields) {
  const std::string text = WriteSaveText(PlayerSaveData{});
  // Ten carets make eleven fields; the four numeric ones are written as 0 rather than left empty.
  EXPECT_EQ(text, "^^^^0^^^0^0^0^");
  EXPECT_EQ(*ReadSaveText(text), PlayerSaveData{});
}

TEST(SaveText, ACaretInsideAFieldIsDroppedSoTheFieldsStayInPlace) {
  PlayerSaveData d = Sample();
  // Kept as they are, the two carets would make thirteen fields and the reader would refuse the
  // text.
  d.PlayerName = "A^n^n";
  std::optional<PlayerSaveData> back = ReadSaveText(WriteSaveText(d));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->PlayerName, "Ann");
  EXPECT_EQ(back->CharacterKey, "K1");
}

TEST(SaveText, BrokenTextsAreNotSaves) {
  const std::string good = WriteSaveText(Sample());
  const std::string cases[] = {
      "",
      good.substr(0, good.size() / 2),  // truncated
      "a^b^c^d^1^p^l^1^1^1",            // ten fields
      good + "^extra",                  // twelve fields
      std::string(borvek::kMaxSaveTextLength + 1, '^'),
  };
  for (const std::string& text : cases) EXPECT_FALSE(ReadSaveText(text).has_value()) << text.substr(0, 40);
}

TEST(SaveText, NumbersThatDoNotParseReadAsZero) {
  // A number must parse to its end: "12abc" gives Food 0, not 12. The empty Water also reads as 0,
  // while a negative Health is kept.
  std::optional<PlayerSaveData> d = ReadSaveText("U^N^|||^^x^^w^12abc^^-7^K");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->FPSItemIndex, 0);
  EXPECT_EQ(d->Food, 0);
  EXPECT_EQ(d->Water, 0);
  EXPECT_EQ(d->Health, -7);
}

TEST(SaveText, PositionText) {
  EXPECT_EQ(borvek::WritePositionText({1.5f, -2, 0.1f}), "1.5,-2,0.1");
  struct Case {
    const char* text;
    bool usable;
    engine::Vector3 position;
  } cases[] = {
      {"1.5,-2,0.1", true, {1.5f, -2, 0.1f}},
      {"1,2,3,4", true, {1, 2, 3}},
      {"x,2,3", true, {0, 2, 3}},
      {"nan,inf,-inf", true, {0, 0, 0}},  // never a position that is not finite
      {"1e40,2,3", true, {0, 2, 3}},      // out of range for a float
      {"1,2", false, {}},
      {"", false, {}},
  };
  // Fewer than three parts give no position at all, but a part that is present and bad becomes 0
  // and leaves its neighbours alone; a fourth part is ignored.
  for (const Case& c : cases) {
    std::optional<engine::Vector3> p = borvek::ReadPositionText(c.text);
    ASSERT_EQ(p.has_value(), c.usable) << c.text;
    if (p) {
      EXPECT_EQ(p->x, c.position.x) << c.text;
      EXPECT_EQ(p->y, c.position.y) << c.text;
      EXPECT_EQ(p->z, c.position.z) << c.text;
    }
  }
  // These values need enough digits to read back bit for bit; six fixed decimals, for instance,
  // would turn 1e-7 into 0.
  const engine::Vector3 odd{0.1f + 0.2f, 1e-7f, 123456.789f};
  std::optional<engine::Vector3> back = borvek::ReadPositionText(borvek::WritePositionText(odd));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->x, odd.x);
  EXPECT_EQ(back->y, odd.y);
  EXPECT_EQ(back->z, odd.z);
}

TEST(SaveText, TheSuffixJoinsItsPartsWithUnderscores) {
  EXPECT_EQ(borvek::SaveSuffix("U", "zombieland", "K", "Ann"), "U_zombieland_K_Ann");
  EXPECT_EQ(borvek::SaveSuffix("U", "zombieland", "", "Ann"), "U_zombieland__Ann");
}

TEST(DeviceIdentifier, ThreeUpperCaseHexNumbersWithoutLeadingZeros) {
  // 08:00:01 UTC on 1970-01-02: one day and one second after the identifier's clock starts.
  const std::string id = borvek::MakeDeviceIdentifier(86400 + 8 * 3600 + 1, 2.5);
  // Cuts off the random last part. 0x15181 is 86401 seconds, and 0x2625A0 is 2500000, the 2.5
  // seconds of running time in microseconds.
  EXPECT_EQ(id.substr(0, id.find('-', id.find('-') + 1)), "15181-2625A0");
  EXPECT_TRUE(borvek::IsDeviceIdentifier(id)) << id;
  // Long running times still give a signed 32-bit middle part.
  const std::string late = borvek::MakeDeviceIdentifier(1.7e9, 1e6);
  const std::string middle = late.substr(late.find('-') + 1, late.rfind('-') - late.find('-') - 1);
  // A million seconds is 1e12 microseconds, far more than 32 bits hold, so the middle part has to
  // be brought into range without its sign bit set.
  EXPECT_LE(std::stoull(middle, nullptr, 16), 0x7FFFFFFFull) << late;
  EXPECT_NE(borvek::MakeDeviceIdentifier(1.7e9, 1), borvek::MakeDeviceIdentifier(1.7e9, 1)) << "random part";
  for (const char* bad : {"", "A-B", "A-B-C-D", "a-b-c", "A--C", "A-B-", "A_B-C", "A-B-C\n"})
    EXPECT_FALSE(borvek::IsDeviceIdentifier(bad)) << bad;
}
