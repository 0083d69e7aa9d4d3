/*
 * Fills the service settings from JSON over their built-in defaults. Of reads the file on a
 * runtime's first request and then hands out the same mutable object; LoadFile copies the known
 * keys of the "store" and "ads" sections through the Take helpers.
 */
#include "engine/services/service_settings.h"

#include <nlohmann/json.hpp>

#include "engine/data/json_file.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"

namespace engine {
namespace {

struct Loaded {
  ServiceSettings settings;
  bool read = false;
};
RuntimeLocal<Loaded> loaded;

// Copies only a value that is present and of the right type; otherwise the target keeps what it
// had. A boolean written as the string "true" is therefore ignored.
void Take(const data::Json& from, const char* key, std::string& to) {
  if (from.contains(key) && from[key].is_string()) to = from[key].get<std::string>();
}
void Take(const data::Json& from, const char* key, bool& to) {
  if (from.contains(key) && from[key].is_boolean()) to = from[key].get<bool>();
}

}  // namespace

ServiceSettings& ServiceSettings::Of(Runtime& runtime) {
  Loaded& l = loaded.Get(runtime);
  if (!l.read) {
    // Set before loading, so a missing or broken file is tried and logged once, not on every call.
    l.read = true;
    l.settings.LoadFile(runtime, runtime.application().contentFolder() + "/services.json");
  }
  return l.settings;
}

bool ServiceSettings::LoadFile(Runtime& runtime, const std::string& path) {
  data::JsonFile file = data::ReadJsonFile(path);
  if (!file.ok || !file.value.is_object()) {
    runtime.log().Info("Service settings: " + path + (file.missing ? " is missing" : " is unusable: " + file.error) +
                       "; the stand-ins use their defaults");
    return false;
  }
  const data::Json& root = file.value;
  // Both sections are optional; an object with neither still counts as read and returns true.
  if (root.contains("store") && root["store"].is_object()) {
    const data::Json& store = root["store"];
    Take(store, "appId", appId);
    Take(store, "storeName", storeName);
    Take(store, "developerId", developerId);
    Take(store, "androidDetails", addresses.androidDetails);
    Take(store, "androidDeveloper", addresses.androidDeveloper);
    Take(store, "alternativeApp", addresses.alternativeApp);
  }
  if (root.contains("ads") && root["ads"].is_object()) {
    const data::Json& a = root["ads"];
    // The same key as in "store", but kept in a separate field.
    Take(a, "appId", ads.appId);
    Take(a, "adBarUnitId", ads.bannerUnit);
    Take(a, "adInterstitialUnitId", ads.interstitialUnit);
    Take(a, "adRewardVideoUnitId", ads.rewardedVideoUnit);
    Take(a, "gameId", adGameId);
    Take(a, "interstitialLoads", ads.interstitialLoads);
    Take(a, "rewardedVideoLoads", ads.rewardedVideoLoads);
    Take(a, "bannerLoads", ads.bannerLoads);
    Take(a, "rewardedVideoWatched", ads.rewardedVideoWatched);
  }
  return true;
}

}  // namespace engine
