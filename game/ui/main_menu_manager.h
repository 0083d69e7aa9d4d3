#pragma once
// The main menu's choices. Only the chosen world is here so far; the panels, the game types
// and the start of a game come with the menus.
#include <string>

#include "engine/runtime/component.h"

namespace borvek {

class MainMenuManager : public engine::Component {
 public:
  std::string SceneStart = "zombieland";  // the world to start

  // The last chosen world, kept across restarts under "StartScene".
  void Start() override;
  void LevelSelected(const std::string& name);
  // Back to the page before; the menu's pages come with the menus, so there is none yet.
  void OpenPreviousPanel() {}
};

}  // namespace borvek
