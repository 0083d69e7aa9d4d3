#pragma once
// The settings of the build that the platform stand-ins read: the store's app id, store name
// and developer id, the page addresses, the five ad identifiers and which ad kinds load. Read
// once per runtime from "<content>/services.json"; a missing or broken file leaves the
// defaults, with a log line. Tests may change them through Of().
#include <string>

#include "engine/services/ads_service.h"
#include "engine/services/store_pages.h"

namespace engine {

class Runtime;

struct ServiceSettings {
  std::string appId;        // the application's store identifier
  std::string storeName;    // "gp" for the Android store, anything else the alternative store
  std::string developerId;  // empty: "more games" shows the app's page with every game
  StoreAddresses addresses;
  AdsConfig ads;            // ad identifiers and the kinds that load
  std::string adGameId;     // the fifth ad identifier

  static ServiceSettings& Of(Runtime& runtime);
  // Reads the file into these settings; false (and a log line) when it is missing or broken.
  bool LoadFile(Runtime& runtime, const std::string& path);
};

}  // namespace engine
