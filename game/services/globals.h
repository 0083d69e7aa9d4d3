#pragma once
// Global values of the build: the version, the title, the store identifiers (from the
// stand-in's settings in content/services.json), Base64 both ways and the local data folder.
// AdConf holds the five ad identifiers, taken as plain settings of the build.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace borvek {

class Globals {
 public:
  static constexpr const char* version = "1.0";
  static std::string GameTitle() { return "Orvanta"; }

  // The application's store identifier and its store page.
  static std::string AppId(engine::Runtime& runtime);
  static std::string StorePageAddress(engine::Runtime& runtime);

  // Invalid Base64 (a character outside the alphabet, bad padding) gives "" and a log line.
  static std::string Base64ToString(std::string_view base64);
  static std::string StringToBase64(std::string_view text);
  // The data folder + "/app.data/", made when missing; empty (with a log line) when it cannot be.
  static std::string GetLocalDataPath(engine::Runtime& runtime);
};

// Decodes standard Base64; nothing for invalid text.
std::optional<std::string> DecodeBase64(std::string_view base64);

class AdConf {
 public:
  std::string appId;
  std::string adBarUnitId;
  std::string adInterstitialUnitId;
  std::string adRewardVideoUnitId;
  std::string gameId;

  // Made from the runtime's settings on first use, one per runtime.
  static AdConf& Instance(engine::Runtime& runtime);
};

}  // namespace borvek
