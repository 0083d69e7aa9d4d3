/*
 * Answers questions about the device from the runtime's application: the language code turned into
 * a name, and the data folders.
 */
#include "engine/services/platform.h"

#include <filesystem>
#include <system_error>

#include "engine/runtime/runtime.h"

namespace engine {

std::string SystemLanguageName(std::string_view code) {
  struct Named { std::string_view code, name; };
  static constexpr Named kLanguages[] = {
      {"ru", "Russian"}, {"uk", "Ukrainian"}, {"en", "English"}, {"de", "German"},  {"fr", "French"},
      {"es", "Spanish"}, {"it", "Italian"},   {"pt", "Portuguese"}, {"pl", "Polish"}, {"tr", "Turkish"},
      {"zh", "Chinese"}, {"ja", "Japanese"},  {"ko", "Korean"},  {"be", "Belarusian"}, {"kk", "Kazakh"},
  };
  // The match is exact, so "RU" or "en-US" gives "Unknown".
  for (const auto& l : kLanguages)
    if (l.code == code) return std::string(l.name);
  return "Unknown";
}

std::string SystemLanguage(Runtime& runtime) { return SystemLanguageName(runtime.application().systemLanguage()); }

// Only returns the path; unlike LocalDataPath it creates nothing.
std::string PersistentDataPath(Runtime& runtime) { return runtime.application().dataFolder(); }

std::string LocalDataPath(Runtime& runtime) {
  std::string path = runtime.application().dataFolder() + "/app.data/";
  std::error_code error;
  // With an error_code, failure is reported here instead of thrown as a filesystem error, and a
  // folder that already exists is no error.
  std::filesystem::create_directories(path, error);
  if (error) {
    runtime.log().Error("Cannot make the data folder " + path + ": " + error.message());
    return {};
  }
  return path;
}

}  // namespace engine
