#pragma once
// The interface language: one of "rus", "eng", "spa", "por", "ger" under "lang", taken from the
// device language on a first start. The scenes are built in English; Russian overwrites the
// scene's texts listed here with content/texts/rus.json, entry by entry (unset ones skipped).
// The other codes are only stored.
#include <map>
#include <string>
#include <vector>

#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

// One text of the scene and the table entry that is written into it. An array of texts is
// several entries of one name.
struct LangText {
  std::string Field;
  engine::Ref<engine::Text> Text;
};

class LangManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> list;  // the language chooser
  engine::Ref<engine::GameObject> info;  // "restart to apply" notice
  std::vector<LangText> Texts;

  LangManager();
  void Start() override;

  void RUSSIAN();
  void ENGLISH() { Store("eng"); }
  void SPANISH() { Store("spa"); }
  void PORTUGUESE() { Store("por"); }
  void GERMAN() { Store("ger"); }
  void OpenList();
  void GameEng() { Restart(&LangManager::ENGLISH); }
  void GameRus() { Restart(&LangManager::RUSSIAN); }
  void GameSpa() { Restart(&LangManager::SPANISH); }
  void GamePor() { Restart(&LangManager::PORTUGUESE); }
  void GameGer() { Restart(&LangManager::GERMAN); }

  // The Russian table (field → text); empty when the file cannot be read.
  static std::map<std::string, std::string> RussianTable(engine::Runtime& runtime);

 private:
  void Store(const std::string& code);
  void Restart(void (LangManager::*language)());
};

}  // namespace borvek
