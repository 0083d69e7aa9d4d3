/*
 * Chooses the language at start from the stored code or, failing that, the device, and ends each
 * choice in Store, which saves the code and closes the chooser. Only RUSSIAN touches the scene's
 * texts. The Game... messages go through Restart, which applies the choice and then quits, so
 * Start picks the code up on the next run.
 */
#include "game/ui/lang_manager.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"

namespace borvek {

LangManager::LangManager() {
  Receive("RUSSIAN", &LangManager::RUSSIAN);
  Receive("ENGLISH", &LangManager::ENGLISH);
  Receive("SPANISH", &LangManager::SPANISH);
  Receive("PORTUGUESE", &LangManager::PORTUGUESE);
  Receive("GERMAN", &LangManager::GERMAN);
  Receive("OpenList", &LangManager::OpenList);
  Receive("GameEng", &LangManager::GameEng);
  Receive("GameRus", &LangManager::GameRus);
  Receive("GameSpa", &LangManager::GameSpa);
  Receive("GamePor", &LangManager::GamePor);
  Receive("GameGer", &LangManager::GameGer);
}

void LangManager::Start() {
  engine::SettingsStore& store = engine::Settings(runtime());
  // A stored code outranks the device language, even when it matches none of the five.
  if (store.HasKey("lang")) {
    const std::string code = store.GetString("lang");
    if (code == "rus") RUSSIAN();
    else if (code == "eng") ENGLISH();
    else if (code == "spa") SPANISH();
    else if (code == "por") PORTUGUESE();
    else if (code == "ger") GERMAN();
    return;
  }
  // For other devices nothing is stored, so the device is asked again on the next start.
  const std::string& device = runtime().application().systemLanguage();
  if (device == "ru") RUSSIAN();
  else if (device == "es") SPANISH();
  else if (device == "pt") PORTUGUESE();
  else if (device == "de") GERMAN();
}

std::map<std::string, std::string> LangManager::RussianTable(engine::Runtime& runtime) {
  std::map<std::string, std::string> table;
  const std::string path = runtime.application().contentFolder() + "/texts/rus.json";
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  // Exceptions are turned off: bad or empty text gives a discarded value, which the next check
  // catches.
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!file || json.is_discarded() || !json.is_object() || !json.contains("texts") || !json["texts"].is_object()) {
    engine::LogError("The Russian texts could not be read from " + path);
    return table;
  }
  for (const auto& [field, value] : json["texts"].items())
    if (value.is_string()) table[field] = value.get<std::string>();
  return table;
}

void LangManager::RUSSIAN() {
  const std::map<std::string, std::string> table = RussianTable(runtime());
  // The sign-in texts belong together: written only where the scene has the first.
  bool signIn = false;
  // Searched in a pass of its own because "Auth1" may stand after other sign-in entries in the
  // list.
  for (const LangText& entry : Texts) signIn = signIn || (entry.Field == "Auth1" && entry.Text);
  for (const LangText& entry : Texts) {
    if (!entry.Text) continue;
    if (entry.Field.rfind("Auth", 0) == 0 && !signIn) continue;
    auto found = table.find(entry.Field);
    // A field missing from the table keeps the scene's own text.
    if (found == table.end()) continue;
    entry.Text->text = found->second;
  }
  Store("rus");
}

void LangManager::Store(const std::string& code) {
  engine::Settings(runtime()).SetString("lang", code);
  if (list) list->SetActive(false);
}

void LangManager::OpenList() {
  if (info) info->SetActive(false);
  if (list) list->SetActive(true);
}

// The language is stored before the quit request, since the next run depends on it.
void LangManager::Restart(void (LangManager::*language)()) {
  if (info) info->SetActive(true);
  (this->*language)();
  runtime().RequestQuit(0);
}

}  // namespace borvek
