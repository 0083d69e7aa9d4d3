/*
 * Splits marked-up text into runs of uniform style in a single pass. ParseRichText() asks
 * ReadTag() at each '<'; a tag that parses changes the style state and is dropped, while anything
 * else is copied as ordinary text. Colors and sizes nest on stacks, bold and italic by counting,
 * so closing a tag brings back the enclosing style. StripRichText() reuses the same parser, so
 * both agree on what counts as a tag.
 */
#include "engine/gui/rich_text.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

struct NamedColor {
  std::string_view name;
  unsigned rgb;
};

// Names must be lower case here, because ParseColorName() lowers its input before comparing.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},      {"black", 0x000000}, {"blue", 0x0000ff},   {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},      {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},      {"gray", 0x808080},  {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff},   {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},
    {"orange", 0xffa500},    {"purple", 0x800080}, {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff}, {"yellow", 0xffff00},
};

// Red sits in the high byte: 0xffa500 gives 1, 165/255 and 0. Bits above the lowest 24 are masked
// away.
Color FromRgb(unsigned rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
          static_cast<float>(rgb & 0xff) / 255.f, alpha};
}

struct Tag {
  enum Kind { ColorOpen, ColorClose, BoldOpen, BoldClose, ItalicOpen, ItalicClose, SizeOpen, SizeClose } kind;
  Color color;
  int size = 0;
  std::size_t length = 0;  // characters the tag takes in the text
};

// The tag at text[at] (which is '<'), or false when there is none that parses.
bool ReadTag(std::string_view text, std::size_t at, Tag& tag) {
  // The nearest '>' ends the tag. In "a < b <b>" the first '<' yields the body " b <b", which
  // fails and stays as text; the scan then reaches the second '<' and finds the bold tag.
  std::size_t end = text.find('>', at);
  if (end == std::string_view::npos) return false;
  std::string_view body = text.substr(at + 1, end - at - 1);
  tag.length = end - at + 1;
  if (body == "b") return tag.kind = Tag::BoldOpen, true;
  if (body == "/b") return tag.kind = Tag::BoldClose, true;
  if (body == "i") return tag.kind = Tag::ItalicOpen, true;
  if (body == "/i") return tag.kind = Tag::ItalicClose, true;
  if (body == "/color") return tag.kind = Tag::ColorClose, true;
  if (body == "/size") return tag.kind = Tag::SizeClose, true;
  if (body.starts_with("color=")) {
    tag.kind = Tag::ColorOpen;
    return ParseColorName(body.substr(6), tag.color);
  }
  if (body.starts_with("size=")) {
    std::string_view number = body.substr(5);
    int size = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), size);
    // The whole value must be a number from 1 to 500: "12px" stops the parser early and is
    // refused, so the tag stays visible.
    if (ec != std::errc() || ptr != number.data() + number.size() || size <= 0 || size > 500) return false;
    tag.kind = Tag::SizeOpen;
    tag.size = size;
    return true;
  }
  return false;
}

}  // namespace

bool ParseColorName(std::string_view name, Color& out) {
  // Only a matching pair of quotes is removed; the length check keeps a lone quote from counting
  // as both ends.
  if (name.size() >= 2 && (name.front() == '\'' || name.front() == '"') && name.back() == name.front())
    name = name.substr(1, name.size() - 2);
  if (name.starts_with("#")) {
    std::string_view hex = name.substr(1);
    // Checking the length first also bounds the value: eight hex digits fit in 32 bits.
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (ec != std::errc() || ptr != hex.data() + hex.size()) return false;
    // With eight digits the last two are alpha: "#ff880080" splits into 0xff8800 and 128/255,
    // about half opaque.
    out = hex.size() == 6 ? FromRgb(value) : FromRgb(value >> 8, static_cast<float>(value & 0xff) / 255.f);
    return true;
  }
  std::string lower(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& named : kNamedColors)
    if (named.name == lower) {
      out = FromRgb(named.rgb);
      return true;
    }
  return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  // The bottom entries are the base color and size 0, the style's own size. They are never popped,
  // so a stray closing tag changes nothing.
  std::vector<Color> colors{base};
  std::vector<int> sizes{0};
  int bold = 0;
  int italic = 0;
  TextRun current{"", base};
  auto flush = [&] {
    if (!current.text.empty()) runs.push_back(current);
    current.text.clear();
    current.color = colors.back();
    current.size = sizes.back();
    current.bold = bold > 0;
    current.italic = italic > 0;
  };
  for (std::size_t i = 0; i < text.size();) {
    Tag tag;
    if (text[i] == '<' && ReadTag(text, i, tag)) {
      // This flush stores the text gathered under the old style; the one after the switch finds no
      // text and only loads the new style. "a<color=red>b</color>c" thus becomes three runs: base,
      // red, base.
      flush();
      switch (tag.kind) {
        case Tag::ColorOpen: colors.push_back(tag.color); break;
        case Tag::ColorClose: if (colors.size() > 1) colors.pop_back(); break;
        case Tag::SizeOpen: sizes.push_back(tag.size); break;
        case Tag::SizeClose: if (sizes.size() > 1) sizes.pop_back(); break;
        // Counting lets bold nest: in "<b><b>x</b>y</b>" the y is still bold.
        case Tag::BoldOpen: ++bold; break;
        case Tag::BoldClose: if (bold > 0) --bold; break;
        case Tag::ItalicOpen: ++italic; break;
        case Tag::ItalicClose: if (italic > 0) --italic; break;
      }
      flush();
      i += tag.length;
      continue;
    }
    // Copying byte by byte keeps UTF-8 intact, since '<' never occurs inside a multi-byte
    // character.
    current.text += text[i];
    ++i;
  }
  // Stores the text after the last tag; tags left open simply last to the end.
  flush();
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  for (const TextRun& run : ParseRichText(text, Color{})) plain += run.text;
  return plain;
}

}  // namespace engine
