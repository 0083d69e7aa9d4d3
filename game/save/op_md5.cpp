/*
 * Computes MD5 over bytes and builds the salted variant from it. Both MD5Sum overloads hand their
 * bytes to Digest, which pads a copy and folds it block by block into four words. MD5Encode adds
 * the reversed text and the salt first; Reverse goes through UTF-16 and back, so its result
 * depends on UTF-16 units and not on bytes. No state is kept between calls.
 */
#include "game/save/op_md5.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/runtime/utf8.h"

namespace borvek {

namespace {

// Part of the input of MD5Encode: changing it changes the digests, and those made earlier no
// longer match.
constexpr std::string_view kSalt = "bRv3k!s4lt";

// ---- RFC 1321 ----

constexpr std::array<std::uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr std::array<int, 16> kShift = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// n must lie between 1 and 31, since a shift by 32 is undefined; kShift holds 4 to 23.
std::uint32_t Rotate(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

std::string Digest(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> message(data, data + size);
  const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
  // The marker byte is added even when the size already fits, and the length needs eight more
  // bytes. 55 bytes end up as one block of 64, 56 bytes as two.
  message.push_back(0x80);
  while (message.size() % 64 != 56) message.push_back(0);
  for (int i = 0; i < 8; ++i) message.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  std::uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  for (std::size_t block = 0; block < message.size(); block += 64) {
    std::uint32_t w[16];
    for (int i = 0; i < 16; ++i) {
      const std::uint8_t* p = &message[block + static_cast<std::size_t>(i) * 4];
      w[i] = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; ++i) {
      std::uint32_t f;
      int g;
      if (i < 16) {
        f = (b & c) | (~b & d);
        g = i;
      } else if (i < 32) {
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      const std::uint32_t next = d;
      d = c;
      c = b;
      // Each round of 16 steps cycles through its own four shifts: step 17 takes index 1 * 4 + 1 =
      // 5, a shift by 9.
      b = b + Rotate(a + f + kSine[static_cast<std::size_t>(i)] + w[g], kShift[static_cast<std::size_t>((i / 16) * 4 + i % 4)]);
      a = next;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
  }
  std::string hex;
  for (std::uint32_t word : h)
    for (int i = 0; i < 4; ++i) {
      char two[3];
      // Lowest byte first, as MD5 prescribes: the word 0x67452301 prints as 01234567.
      std::snprintf(two, sizeof two, "%02x", (word >> (8 * i)) & 0xff);
      hex += two;
    }
  return hex;
}

// ---- UTF-8 and UTF-16 (malformed input becomes U+FFFD) ----

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const engine::utf8::CodePoint c = engine::utf8::DecodeAt(text, i);
    i += c.length;
    if (c.value >= 0x10000) {
      // U+1F600 leaves the offset 0xF600, which splits into 0xD83D and 0xDE00.
      const char32_t offset = c.value - 0x10000;
      out += static_cast<char16_t>(0xD800 + (offset >> 10));
      out += static_cast<char16_t>(0xDC00 + (offset & 0x3ff));
    } else {
      out += static_cast<char16_t>(c.value);
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    engine::utf8::Append(out, code);  // a lone surrogate becomes U+FFFD
  }
  return out;
}

}  // namespace

std::string OpMD5::MD5Sum(std::string_view text) {
  return Digest(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string OpMD5::MD5Sum(const std::vector<std::uint8_t>& bytes) { return Digest(bytes.data(), bytes.size()); }

std::string OpMD5::Reverse(std::string_view text) {
  std::u16string units = ToUtf16(text);
  std::reverse(units.begin(), units.end());
  return ToUtf8(units);
}

// For "ab" the digest covers "abba" followed by the salt.
std::string OpMD5::MD5Encode(std::string_view s) {
  return MD5Sum(std::string(s) + Reverse(s) + std::string(kSalt));
}

}  // namespace borvek
