#pragma once
// What the game knows of the application it runs in: version, paths, language, quitting.
#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  Application();

  const std::string& version() const { return version_; }
  void SetVersion(std::string v) { version_ = std::move(v); }

  // Where saves and settings live: $XDG_DATA_HOME/borvek (or ~/.local/share/borvek).
  const std::string& dataFolder() const { return dataFolder_; }
  void SetDataFolder(std::string folder) { dataFolder_ = std::move(folder); }
  // The settings store keeps everything in memory (tests).
  bool useMemoryStore() const { return useMemoryStore_; }
  void SetUseMemoryStore(bool on) { useMemoryStore_ = on; }

  // Where content/ is read from.
  const std::string& contentFolder() const { return contentFolder_; }
  void SetContentFolder(std::string folder) { contentFolder_ = std::move(folder); }

  // Two-letter language code of the device ("en", "ru", ...) from LANGUAGE/LC_ALL/LC_MESSAGES/LANG.
  const std::string& systemLanguage() const { return systemLanguage_; }
  void SetSystemLanguage(std::string code) { systemLanguage_ = std::move(code); }

  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  bool isHeadless() const { return headless_; }
  void SetHeadless(bool on) { headless_ = on; }
  // Operators asked for more lines (--verbose): the player table, each save written.
  bool isVerbose() const { return verbose_; }
  void SetVerbose(bool on) { verbose_ = on; }
  const std::string& platform() const { return platform_; }

  // Opens an address in the user's browser. The default logs it and runs xdg-open when present.
  void OpenURL(const std::string& url);
  void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

  static std::string DefaultDataFolder();
  static std::string LanguageFromEnvironment();

 private:
  std::string version_ = "0.1.0";
  std::string dataFolder_;
  std::string contentFolder_;
  std::string systemLanguage_;
  std::string platform_ = "Linux";
  int targetFrameRate_ = 60;
  bool headless_ = false;
  bool verbose_ = false;
  bool useMemoryStore_ = false;
  std::function<void(const std::string&)> opener_;
};

}  // namespace engine
