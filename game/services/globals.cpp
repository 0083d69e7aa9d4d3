/*
 * Provides the Base64 coding and the build's identifiers. Decoding and encoding work in groups of
 * four characters and three bytes through a 24-bit number. The application values are read from
 * the service settings at each call, while the ad identifiers are copied once per runtime and then
 * shared by reference.
 */
#include "game/services/globals.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "engine/services/platform.h"
#include "engine/services/service_settings.h"

namespace borvek {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a character, or -1 outside the alphabet; '=' also gives -1, so padding
// has to be handled before this call.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

struct AdConfSlot {
  bool made = false;
  AdConf conf;
};
engine::RuntimeLocal<AdConfSlot> adConfs;

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view base64) {
  // Text without padding is refused unless its length is a multiple of four; empty text passes and
  // decodes to an empty string.
  if (base64.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(base64.size() / 4 * 3);
  for (size_t i = 0; i < base64.size(); i += 4) {
    bool last = i + 4 == base64.size();
    int pad = 0;
    int v[4];
    for (int k = 0; k < 4; ++k) {
      char c = base64[i + k];
      // Padding counts only in the last two places of the final group: "TQ==" is accepted, "T==="
      // is not.
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return std::nullopt;  // data after padding
      v[k] = Sextet(c);
      if (v[k] < 0) return std::nullopt;
    }
    // "TWFu" has the values 19, 22, 5 and 46, which join to 0x4D616E, the bytes of "Man". In
    // "TWE=" the one pad drops the last byte and leaves "Ma".
    unsigned bits = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
    out += static_cast<char>((bits >> 16) & 0xFF);
    if (pad < 2) out += static_cast<char>((bits >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(bits & 0xFF);
  }
  return out;
}

std::string Globals::Base64ToString(std::string_view base64) {
  if (std::optional<std::string> text = DecodeBase64(base64)) return *text;
  // The log belongs to a runtime, so without a current one the failure shows only as the empty
  // result.
  if (engine::Runtime* runtime = engine::Runtime::Current())
    runtime->log().Error("Globals: \"" + std::string(base64.substr(0, 64)) + "\" is not Base64 text");
  return {};
}

std::string Globals::StringToBase64(std::string_view text) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((text.size() + 2) / 3 * 4);
  for (size_t i = 0; i < text.size(); i += 3) {
    size_t n = std::min<size_t>(3, text.size() - i);
    // The step through unsigned char keeps bytes above 127 from sign-extending into the higher
    // bits.
    unsigned bits = unsigned(static_cast<unsigned char>(text[i])) << 16;
    if (n > 1) bits |= unsigned(static_cast<unsigned char>(text[i + 1])) << 8;
    if (n > 2) bits |= unsigned(static_cast<unsigned char>(text[i + 2]));
    out += kAlphabet[(bits >> 18) & 63];
    out += kAlphabet[(bits >> 12) & 63];
    // A single leftover byte fills two characters and takes two pads: "M" becomes "TQ==".
    out += n > 1 ? kAlphabet[(bits >> 6) & 63] : '=';
    out += n > 2 ? kAlphabet[bits & 63] : '=';
  }
  return out;
}

std::string Globals::GetLocalDataPath(engine::Runtime& runtime) { return engine::LocalDataPath(runtime); }

std::string Globals::AppId(engine::Runtime& runtime) { return engine::ServiceSettings::Of(runtime).appId; }

std::string Globals::StorePageAddress(engine::Runtime& runtime) {
  const engine::ServiceSettings& s = engine::ServiceSettings::Of(runtime);
  return engine::RatePageAddress(s.appId, s.storeName, s.addresses);
}

AdConf& AdConf::Instance(engine::Runtime& runtime) {
  AdConfSlot& slot = adConfs.Get(runtime);
  // Copied only on the first call, so later changes to the settings do not reach this object,
  // while changes made through the returned reference stay.
  if (!slot.made) {
    slot.made = true;
    const engine::ServiceSettings& s = engine::ServiceSettings::Of(runtime);
    slot.conf.appId = s.ads.appId;
    slot.conf.adBarUnitId = s.ads.bannerUnit;
    slot.conf.adInterstitialUnitId = s.ads.interstitialUnit;
    slot.conf.adRewardVideoUnitId = s.ads.rewardedVideoUnit;
    slot.conf.gameId = s.adGameId;
  }
  return slot.conf;
}

}  // namespace borvek
