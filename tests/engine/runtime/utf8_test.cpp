// The one UTF-8 reader and writer every text path uses (interface, saves, lobby names).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/utf8.h"

namespace engine::utf8 {
namespace {

// Decodes the whole text: each unit's value, or -1 for a malformed byte.
std::vector<long> Units(std::string_view text) {
  std::vector<long> out;
  // The loop header has no increment: the step comes from the decoded length at the bottom of the
  // body.
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint c = DecodeAt(text, i);
    // Even a malformed byte must report a length of at least 1, because i moves on by that length
    // alone.
    EXPECT_GE(c.length, 1u);
    // A sequence cut off by the end of the text must not claim the bytes it lacks.
    EXPECT_LE(i + c.length, text.size());
    // No code point is negative, so -1 tells a malformed byte from a genuine U+FFFD in the text.
    out.push_back(c.valid ? static_cast<long>(c.value) : -1);
    if (!c.valid) {
      EXPECT_EQ(c.value, kReplacement);
    }
    i += c.length;
  }
  return out;
}

// A failed lead uses up one byte and decoding resumes at the next, so E2 82 followed by 'b' gives
// -1, -1, 'b'.
TEST(Utf8, DecodesWellFormedAndMarksEachMalformedByte) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<long> units;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: "\x80b" would
  // be a single escape. As an example of a value, D0 AF gives (0x10 << 6) | 0x2F = 0x42F.
  const Case cases[] = {
      {"ASCII", "az\x7f", {'a', 'z', 0x7f}},
      {"2 bytes", "\xC2\x80\xD0\xAF\xDF\xBF", {0x80, 0x42F, 0x7FF}},
      {"3 bytes", "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF", {0x800, 0x20AC, 0xFFFF}},
      {"4 bytes", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", {0x10000, 0x1F600, 0x10FFFF}},
      {"stray continuation", "a\x80" "b", {'a', -1, 'b'}},
      {"bad leads", "\xF8\x88\x80\x80\x80\xFF", {-1, -1, -1, -1, -1, -1}},
      {"continuation missing", "\xC3" "a\xE2\x82" "b", {-1, 'a', -1, -1, 'b'}},
      {"overlong", "\xC0\xAF\xC1\xBF\xE0\x80\xAF\xF0\x80\x80\xAF", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
      {"surrogates", "\xED\xA0\x80\xED\xBF\xBF", {-1, -1, -1, -1, -1, -1}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {-1, -1, -1, -1}},
      {"truncated at the end", "\xF0\x9F\x98", {-1, -1, -1}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Units(c.text), c.units);
    // Count has to agree with the decoder on broken text too, one unit for each malformed byte.
    EXPECT_EQ(Count(c.text), c.units.size());
  }
}

TEST(Utf8, EncodesEveryRangeAndReplacesWhatIsNoCharacter) {
  struct Case {
    char32_t code;
    std::string bytes;
  };
  // The rows sit at the edges where the encoded length changes, such as 0x7F and 0x80. Surrogates
  // and values above 0x10FFFF come out as EF BF BD.
  const Case cases[] = {
      {'a', "a"},
      {0x7F, "\x7f"},
      {0x80, "\xC2\x80"},
      {0x42F, "\xD0\xAF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    std::string out;
    Append(out, c.code);
    EXPECT_EQ(out, c.bytes) << std::hex << static_cast<unsigned long>(c.code);
    const CodePoint back = DecodeAt(out, 0);
    // This holds for the replaced codes as well, since U+FFFD is itself a well-formed character of
    // three bytes.
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(back.length, out.size());
  }
}

TEST(Utf8, PopBackRemovesOneWholeCodePointOrOneBrokenByte) {
  struct Case {
    std::string text, left;
  };
  // In "a\xE2\x82" the lead promises three bytes and two are there, so just the last byte goes.
  // Empty text stays empty.
  const Case cases[] = {
      {"ab", "a"},
      {"a\xD0\xAF", "a"},
      {"a\xE2\x82\xAC", "a"},
      {"a\xF0\x9F\x98\x80", "a"},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"a\x80", "a"},                  // a stray continuation byte
      {"a\xE2\x82", "a\xE2"},          // cut short: byte by byte
      {"\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},
      {"x", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    PopBack(text);
    EXPECT_EQ(text, c.left) << c.text;
  }
}

}  // namespace
}  // namespace engine::utf8
