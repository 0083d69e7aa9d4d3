#include "engine/services/store_pages.h"

#include <algorithm>
#include <cctype>

#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

bool PlainId(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

bool Check(std::string_view id, const char* what) {
  if (PlainId(id)) return true;
  LogError(std::string("Store page: unusable ") + what + " \"" + std::string(id) + "\"");
  return false;
}

}  // namespace

std::string RatePageAddress(std::string_view appId, std::string_view store, const StoreAddresses& addresses) {
  if (appId.empty() || store.empty() || !Check(appId, "app id")) return {};
  return (store == "gp" ? addresses.androidDetails : addresses.alternativeApp) + std::string(appId);
}

std::string MoreGamesAddress(std::string_view appId, std::string_view developerId, const StoreAddresses& addresses) {
  if (!developerId.empty()) return Check(developerId, "developer id") ? addresses.androidDeveloper + std::string(developerId) : std::string();
  if (!Check(appId, "app id")) return {};
  return addresses.alternativeApp + std::string(appId) + "?showAll=true";
}

bool OpenStorePage(Runtime& runtime, const std::string& address) {
  if (address.empty()) return false;
  runtime.log().Info("Store page: " + address);
  runtime.application().OpenURL(address);
  return true;
}

}  // namespace engine
