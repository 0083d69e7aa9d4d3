/*
 * Turns a user id into three hex groups joined by dashes, each built from four digest bytes with
 * the first byte highest; an empty id stays empty.
 */
#include "game/shared/user_id.h"

#include <sodium.h>

#include <cstdint>
#include <cstdio>

namespace borvek {

std::string PublicUserID(const std::string& userID) {
  if (userID.empty()) return "";
  unsigned char digest[12];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(userID.data()), userID.size(),
                     nullptr, 0);
  std::string out;
  for (int part = 0; part < 3; ++part) {
    std::uint32_t v = 0;
    for (int b = 0; b < 4; ++b) v = (v << 8) | digest[part * 4 + b];
    char text[16];
    // No padding: bytes 00 00 01 AB print as "1AB".
    std::snprintf(text, sizeof text, "%X", v);
    if (part) out += "-";
    out += text;
  }
  return out;
}

}  // namespace borvek
