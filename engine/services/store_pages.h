#pragma once
// Store page addresses built from an app id and a store, opened through the application's
// opener (which takes only http and https addresses and starts no shell).
#include <string>
#include <string_view>

namespace engine {

class Runtime;

struct StoreAddresses {
  std::string androidDetails = "https://play.google.com/store/apps/details?id=";
  std::string androidDeveloper = "https://play.google.com/store/apps/dev?id=";
  std::string alternativeApp = "https://apps.rustore.ru/app/";
};

// Empty when an id holds anything but letters, digits, '.', '_' and '-' (with a log line).
// "gp" is the Android store; any other store name the alternative store.
std::string RatePageAddress(std::string_view appId, std::string_view store, const StoreAddresses& addresses = {});
// With a developer id, the Android store's developer page; else the alternative store's page
// of the app with every game shown.
std::string MoreGamesAddress(std::string_view appId, std::string_view developerId,
                             const StoreAddresses& addresses = {});
// Logs the address and opens it; false for an empty one.
bool OpenStorePage(Runtime& runtime, const std::string& address);

}  // namespace engine
