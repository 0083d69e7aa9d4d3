/*
 * Gathers the player's choices over several pages and starts the game from them. A start button
 * sets the matchmaker and StartType and opens the character page, LevelSelected sets SceneStart,
 * and EnterWorld hands both to the game manager. StartType therefore has to be set before
 * EnterWorld reads it. The network and game manager are looked up through Borvek::Get() on each
 * use and may be absent.
 */
#include "game/ui/main_menu_manager.h"

#include <algorithm>

#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/control/mouse_lock.h"
#include "game/core/game_manager.h"
#include "game/core/game_network.h"
#include "game/services/ads_controller.h"
#include "game/shared/borvek.h"
#include "game/ui/character_creator_canvas.h"

namespace borvek {

// The name must match a build order entry exactly; without a content source no scene counts as
// built.
bool IsBuiltScene(engine::Runtime& runtime, const std::string& scene) {
  if (scene.empty() || !runtime.contentSource()) return false;
  const std::vector<std::string> order = runtime.contentSource()->BuildOrder(runtime);
  return std::find(order.begin(), order.end(), scene) != order.end();
}

MainMenuManager::MainMenuManager() {
  Receive("StartSinglePlayer", &MainMenuManager::StartSinglePlayer);
  Receive("HostGame", &MainMenuManager::HostGame);
  Receive("HostGameOnline", &MainMenuManager::HostGameOnline);
  Receive("ConnectIP", &MainMenuManager::ConnectIP);
  Receive("FindInternetGame", &MainMenuManager::FindInternetGame);
  Receive("StopFindGame", &MainMenuManager::StopFindGame);
  Receive("LevelSelected", &MainMenuManager::LevelSelected);
  Receive("EnterWorld", &MainMenuManager::EnterWorld);
  Receive("ConnectingDeny", &MainMenuManager::ConnectingDeny);
  Receive("ExitGame", &MainMenuManager::ExitGame);
}

void MainMenuManager::Start() {
  PanelsManager::Start();
  // Back from a match left while paused: the menu must not stand still.
  runtime().time().SetTimeScale(1);
  MouseLock::SetMouseLocked(false);
  characterCreator = runtime().FindObjectOfType<CharacterCreatorCanvas>(true);
  std::string stored = engine::Settings(runtime()).GetString("StartScene", "");
  if (stored.empty()) return;
  // A stored name may no longer be in the build order, so it is checked before it replaces the
  // default world.
  if (!IsBuiltScene(runtime(), stored)) {
    engine::LogError("The stored world '" + stored + "' is not a built scene: keeping '" + SceneStart + "'");
    return;
  }
  SceneStart = stored;
}

void MainMenuManager::Update() {
  GameManager* gm = Borvek::Get().gameManager.get();
  // Copied every frame, so a changed user name appears without any notification.
  if (CharacterName && gm) CharacterName->text = gm->UserName;
}

void MainMenuManager::StartSinglePlayer() {
  if (!Borvek::Get().gameManager) return;
  // A missing network does not stop single play, while the two hosting buttons return without one.
  if (GameNetwork* net = Borvek::Get().gameNetwork.get()) net->GetStartMatchMaker(false);
  StartType = BorvekGameType::Single;
  OpenPanelByName("LoadCharacter");
}

void MainMenuManager::HostGame() {
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!net) return;
  net->GetStartMatchMaker(false);
  StartType = BorvekGameType::HostLan;
  OpenPanelByName("LoadCharacter");
}

void MainMenuManager::HostGameOnline() {
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!net) return;
  net->GetStartMatchMaker(true);
  StartType = BorvekGameType::HostOnline;
  OpenPanelByName("LoadCharacter");
}

void MainMenuManager::ConnectIP() {
  // Joining by address leaves the matchmaker as it is.
  StartType = BorvekGameType::Connect;
  OpenPanelByName("LoadCharacter");
}

void MainMenuManager::FindInternetGame() {
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!net) return;
  net->GetStartMatchMaker(true);
  OpenPanelByName("FindGame");
}

void MainMenuManager::StopFindGame() {
  if (GameNetwork* net = Borvek::Get().gameNetwork.get()) net->GetStartMatchMaker(false);
}

void MainMenuManager::LevelSelected(const std::string& name) {
  SceneStart = name;
  // Saved at once, so the choice is there at the next menu start even if no game is begun.
  engine::Settings(runtime()).SetString("StartScene", name);
}

void MainMenuManager::EnterWorld() {
  GameManager* gm = Borvek::Get().gameManager.get();
  if (!gm) return;
  // The chosen character is set before StartGame is called.
  if (characterCreator) characterCreator->SetCharacter();
  gm->StartGame(SceneStart, StartType);
  OpenPanelByName("Connecting");
  AdsController::s_ShowInterstitial(0.1f);
}

void MainMenuManager::ConnectingDeny() {
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!net) return;
  // Time runs again even if the attempt is dropped while the game is paused.
  runtime().time().SetTimeScale(1);
  net->Disconnect();
}

void MainMenuManager::ExitGame() {
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!net) return;
  // The session is left before the quit is requested.
  net->Disconnect();
  runtime().RequestQuit(0);
}

}  // namespace borvek
