#include "apps/borvek-lobby/name_filter.h"

#include <algorithm>
#include <string>

#include "engine/runtime/utf8.h"

namespace borvek::lobby {
namespace {

// A byte that does not start a well-formed sequence stands for itself, shifted out of the code
// point range so it never equals a real letter.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const engine::utf8::CodePoint c = engine::utf8::DecodeAt(text, i);
    out.push_back(c.valid ? c.value : 0x110000u + static_cast<unsigned char>(text[i]));
    i += c.length;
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

bool DisplayableName(std::string_view name) {
  for (std::size_t i = 0; i < name.size();) {
    const engine::utf8::CodePoint c = engine::utf8::DecodeAt(name, i);
    i += c.length;
    if (!c.valid) continue;  // compared as a byte by the filter; the JSON reader refuses it anyway
    const char32_t v = c.value;
    const bool control = v < 0x20 || (v >= 0x7F && v <= 0x9F);
    const bool direction = v == 0x200E || v == 0x200F || (v >= 0x202A && v <= 0x202E) || (v >= 0x2066 && v <= 0x2069);
    if (control || direction) return false;
  }
  return true;
}

bool NameMatchesFilter(std::string_view name, std::string_view filter) {
  if (filter.empty()) return true;
  return Folded(name).find(Folded(filter)) != std::u32string::npos;
}

std::string FoldedForSearch(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const engine::utf8::CodePoint c = engine::utf8::DecodeAt(text, i);
    if (c.valid) {
      engine::utf8::Append(out, Fold(c.value));
    } else {
      // A byte that starts no sequence becomes four bytes UTF-8 never holds (0xF8 first, then
      // 0xF9-0xFF), so it matches only itself and never half of a real letter.
      const unsigned b = static_cast<unsigned char>(text[i]);
      out.push_back(static_cast<char>(0xF8));
      out.push_back(static_cast<char>(0xF9 + b / 49));
      out.push_back(static_cast<char>(0xF9 + b / 7 % 7));
      out.push_back(static_cast<char>(0xF9 + b % 7));
    }
    i += c.length;
  }
  return out;
}

}  // namespace borvek::lobby
