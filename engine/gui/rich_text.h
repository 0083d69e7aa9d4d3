#pragma once
// Rich text: <color=name>, <color=#rrggbb>, <color=#rrggbbaa> (also quoted), <b>, <i> and
// <size=n> runs. A tag that does not parse stays in the text as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;  // 0: the style's size
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, Color base);
std::string StripRichText(std::string_view text);
// "red", "lime", "#ff8800", "'#FF8800'", "#ff880080"; false when it is none of these.
bool ParseColorName(std::string_view name, Color& out);

}  // namespace engine
