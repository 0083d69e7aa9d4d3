#include "game/ui/main_menu_manager.h"

#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"

namespace borvek {

void MainMenuManager::Start() {
  std::string stored = engine::Settings(runtime()).GetString("StartScene", "");
  if (!stored.empty()) SceneStart = stored;
}

void MainMenuManager::LevelSelected(const std::string& name) {
  SceneStart = name;
  engine::Settings(runtime()).SetString("StartScene", name);
}

}  // namespace borvek
