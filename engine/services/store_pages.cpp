/*
 * Builds store page addresses and hands them to the application to open. The two builders return
 * an empty string when the ids they need are missing, and OpenStorePage answers that with a log
 * line and false, so a caller can pass a result straight on.
 */
#include "engine/services/store_pages.h"

#include <cctype>

#include "engine/runtime/runtime.h"

namespace engine {

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Plain char may be signed: a byte such as 0xD0 would turn negative, which isalnum must not be
    // given and which would index before kHex.
    auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      // High half first: '/' is 0x2F, so 2 and 15 give "%2F".
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

bool IsWebAddress(std::string_view address) {
  auto startsWith = [&](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

std::string RatePageAddress(std::string_view appId, std::string_view store, const StoreAddresses& addresses) {
  if (appId.empty() || store.empty()) return {};
  return (store == "gp" ? addresses.androidDetails : addresses.alternativeApp) + PercentEncode(appId);
}

std::string MoreGamesAddress(std::string_view appId, std::string_view developerId, const StoreAddresses& addresses) {
  // The developer id wins even when an app id is given too.
  if (!developerId.empty()) return addresses.androidDeveloper + PercentEncode(developerId);
  if (appId.empty()) return {};
  return addresses.alternativeApp + PercentEncode(appId) + "?showAll=true";
}

bool OpenStorePage(Runtime& runtime, const std::string& address) {
  if (address.empty()) {
    runtime.log().Info("Store page: no address to open");
    return false;
  }
  if (!IsWebAddress(address)) {
    runtime.log().Error("Store page: refused \"" + address + "\": only http and https addresses are opened");
    return false;
  }
  runtime.log().Info("Store page: " + address);
  runtime.application().OpenURL(address);
  return true;
}

}  // namespace engine
