#pragma once
// UTF-8, read strictly: a byte that does not begin a well-formed sequence (a stray continuation
// byte, a bad lead, a sequence cut short, an overlong form, a surrogate, a value beyond
// U+10FFFF) is one malformed unit of one byte. Decoding always moves on and never reads past
// the end.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct CodePoint {
  char32_t value = kReplacement;  // kReplacement when malformed
  std::size_t length = 1;         // bytes taken: 1 for a malformed byte
  bool valid = false;
};

// The code point that starts at text[at]; at must be below text.size().
CodePoint DecodeAt(std::string_view text, std::size_t at);
// Appends `code` encoded; a surrogate or a value beyond U+10FFFF is written as U+FFFD.
void Append(std::string& out, char32_t code);
// Code points in `text`, a malformed byte counting as one.
std::size_t Count(std::string_view text);
// Removes the last code point, or the last byte when the text ends malformed.
void PopBack(std::string& text);

}  // namespace engine::utf8
