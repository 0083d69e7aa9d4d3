#include <gtest/gtest.h>

#include "engine/gui/rich_text.h"

namespace engine {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kLime{0, 1, 0, 1};

struct RichCase {
  const char* text;
  std::vector<TextRun> runs;
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, SplitsIntoRuns) {
  const RichCase& c = GetParam();
  EXPECT_EQ(ParseRichText(c.text, kWhite), c.runs) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    ::testing::Values(
        RichCase{"plain", {{"plain", kWhite}}},
        RichCase{"<color=yellow>Ann : </color>hi", {{"Ann : ", kYellow}, {"hi", kWhite}}},
        RichCase{"Wood <color=lime>x 3</color>", {{"Wood ", kWhite}, {"x 3", kLime}}},
        RichCase{"<color='#FFFF00'>a</color>", {{"a", kYellow}}},
        RichCase{"<color=#00ff00>a</color>", {{"a", kLime}}},
        RichCase{"<color=#ffff0080>a", {{"a", Color{1, 1, 0, 128.f / 255.f}}}},
        RichCase{"<b>bold <color=red>red</color></b>",
                 {{"bold ", kWhite, true}, {"red", Color{1, 0, 0, 1}, true}}},
        RichCase{"<size=20>big</size>", {{"big", kWhite, false, false, 20}}},
        // Tags that do not parse stay as text.
        RichCase{"<color=nope>x</color>", {{"<color=nope>x", kWhite}}},
        RichCase{"a < b <", {{"a < b <", kWhite}}},
        RichCase{"</color></b>x", {{"x", kWhite}}}));

TEST(RichText, StripKeepsTheTextOnly) {
  EXPECT_EQ(StripRichText("<color=red>Need 2</color> <b>x</b>"), "Need 2 x");
}

TEST(RichText, ColorNames) {
  Color c;
  EXPECT_TRUE(ParseColorName("silver", c));
  EXPECT_NEAR(c.r, 192.f / 255.f, 1e-6);
  EXPECT_FALSE(ParseColorName("#12345", c));
  EXPECT_FALSE(ParseColorName("#gg0000", c));
  EXPECT_FALSE(ParseColorName("'#ff0000", c));
}

}  // namespace
}  // namespace engine
