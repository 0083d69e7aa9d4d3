#include "apps/borvek-lobby/name_filter.h"

#include <algorithm>
#include <string>

namespace borvek::lobby {
namespace {

// Decodes UTF-8 leniently: a byte that does not start a well-formed sequence stands for itself
// (shifted out of the code point range so it never equals a real letter).
std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next >> 6) != 0x2) ok = false;
      code = (code << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(0x110000u + lead);
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // А..Я
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Ѐ..Џ, Ё among them
  return c;
}

std::u32string Folded(std::string_view text) {
  std::u32string out = Decode(text);
  std::transform(out.begin(), out.end(), out.begin(), Fold);
  return out;
}

}  // namespace

bool NameMatchesFilter(std::string_view name, std::string_view filter) {
  if (filter.empty()) return true;
  return Folded(name).find(Folded(filter)) != std::u32string::npos;
}

}  // namespace borvek::lobby
