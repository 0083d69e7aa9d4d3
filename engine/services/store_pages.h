#pragma once
// Store page addresses built from an app id and a store, opened through the application's
// opener. Only http and https addresses are opened; the ids are percent-encoded, so an id can
// never add a parameter or a path of its own.
#include <string>
#include <string_view>

namespace engine {

class Runtime;

// Each address is the prefix followed by the encoded id.
struct StoreAddresses {
  std::string androidDetails = "https://play.google.com/store/apps/details?id=";
  std::string androidDeveloper = "https://play.google.com/store/apps/dev?id=";
  std::string alternativeApp = "https://apps.rustore.ru/app/";
};

// Every byte but letters, digits, '-', '.', '_' and '~' as %XX.
std::string PercentEncode(std::string_view text);
// An http:// or https:// address (the scheme in any case) with something after it.
bool IsWebAddress(std::string_view address);

// Empty when either is empty. "gp" is the Android store; any other store name the alternative store.
std::string RatePageAddress(std::string_view appId, std::string_view store, const StoreAddresses& addresses = {});
// With a developer id, the Android store's developer page; else the alternative store's page
// of the app with every game shown (empty without an app id).
std::string MoreGamesAddress(std::string_view appId, std::string_view developerId,
                             const StoreAddresses& addresses = {});
// Logs the address and opens it. False, with a log line, for an empty address or one that is
// not a web address.
bool OpenStorePage(Runtime& runtime, const std::string& address);

}  // namespace engine
