#pragma once
// MD5 digests as 32 lower-case hexadecimal digits. Not a protection of anything: a checksum.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace borvek {

class OpMD5 {
 public:
  // Of the UTF-8 bytes of the text.
  static std::string MD5Sum(std::string_view text);
  static std::string MD5Sum(const std::vector<std::uint8_t>& bytes);
  // The text with its UTF-16 units in reverse order (a pair split by the reversal becomes U+FFFD).
  static std::string Reverse(std::string_view text);
  // MD5Sum(s + Reverse(s) + a fixed salt of ten characters).
  static std::string MD5Encode(std::string_view s);
};

}  // namespace borvek
