#include "game/save/device_id.h"

#include <sodium.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace borvek {

namespace {

// 1970-01-01 08:00:00 UTC, where the identifier's clock starts.
constexpr double kEpochOffsetSeconds = 8 * 3600;

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
  return text;
}

std::uint64_t NonNegativeRounded(double value) {
  if (!std::isfinite(value) || value <= 0) return 0;
  return static_cast<std::uint64_t>(std::llround(value));
}

}  // namespace

std::string MakeDeviceIdentifier(double utcSecondsSince1970, double secondsSinceStartup) {
  const std::uint64_t seconds = NonNegativeRounded(utcSecondsSince1970 - kEpochOffsetSeconds);
  // Stays a signed 32-bit value however long the application has run.
  const std::uint64_t micros = NonNegativeRounded(secondsSinceStartup * 1e6) % 0x80000000ull;
  // The identifier keys a player's saves on every host: its random part must not be guessable.
  if (sodium_init() < 0) return Hex(seconds) + "-" + Hex(micros) + "-0";
  const std::uint32_t random = randombytes_uniform(1000000000u);
  return Hex(seconds) + "-" + Hex(micros) + "-" + Hex(random);
}

bool IsDeviceIdentifier(std::string_view text) {
  if (text.size() > 64) return false;
  int parts = 1;
  bool digit = false;
  for (char c : text) {
    if (c == '-') {
      if (!digit) return false;
      ++parts;
      digit = false;
    } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) {
      digit = true;
    } else {
      return false;
    }
  }
  return parts == 3 && digit;
}

}  // namespace borvek
