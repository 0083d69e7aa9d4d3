#pragma once
// The main menu: its pages, how the game will start (alone, hosting, joining), the chosen
// world, and the start itself. Its operations are the menu's buttons.
#include <string>

#include "engine/gui/graphic.h"
#include "engine/runtime/ref.h"
#include "game/shared/game_type.h"
#include "game/ui/panels_manager.h"

namespace borvek {

class CharacterCreatorCanvas;

class MainMenuManager : public PanelsManager {
 public:
  std::string SceneStart = "zombieland";  // the world to start
  engine::Ref<engine::Text> CharacterName;
  BorvekGameType StartType = BorvekGameType::Single;

  MainMenuManager();
  // Opens the start page, frees the mouse, finds the character screen and reads the last
  // chosen world ("StartScene").
  void Start() override;
  void Update() override;

  void StartSinglePlayer();
  void HostGame();
  void HostGameOnline();
  void ConnectIP();
  void FindInternetGame();
  void StopFindGame();
  void LevelSelected(const std::string& name);
  void EnterWorld();
  void ConnectingDeny();
  void ExitGame();

  CharacterCreatorCanvas* characterCreatorScreen() const { return characterCreator.get(); }

 private:
  engine::Ref<CharacterCreatorCanvas> characterCreator;
};

// Whether `scene` is in the build order (a world the game can load).
bool IsBuiltScene(engine::Runtime& runtime, const std::string& scene);

}  // namespace borvek
