/*
 * Keeps one GameManager per runtime alive across scene loads and turns the player's choices into
 * calls on the GameNetwork and PlayerManager found through Borvek::Get(). Awake claims the
 * per-runtime slot, and Start and OnDestroy act only for the object that holds it. Refresh raises
 * IsRefreshing, which drops again once matches arrive or the network's list callback runs.
 */
#include "game/core/game_manager.h"

#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/core/game_network.h"
#include "game/core/player_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {
engine::RuntimeLocal<engine::Ref<GameManager>> instance;
}

GameManager* GameManager::Instance() { return instance.Get().get(); }

void GameManager::Awake() {
  engine::Ref<GameManager>& current = instance.Get(runtime());
  if (current && current.get() != this) {
    runtime().Destroy(gameObject());
    return;
  }
  current = this;
  Borvek::Get(runtime()).profile = this;
  runtime().DontDestroyOnLoad(gameObject());
}

void GameManager::Start() {
  if (Instance() != this) return;
  UserName = engine::Settings(runtime()).GetString("user_name", "");
}

void GameManager::OnDestroy() {
  engine::Ref<GameManager>& current = instance.Get(runtime());
  // A duplicate turned away in Awake is destroyed too; without this comparison it would clear the
  // slot and profile of the surviving object.
  if (current.get() == this) {
    current = nullptr;
    Borvek::Get(runtime()).profile = nullptr;
  }
}

void GameManager::Update() {
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (IsRefreshing && net && !net->MatchListResponse.empty()) IsRefreshing = false;
}

void GameManager::StartGame(const std::string& level, BorvekGameType gametype) {
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  switch (gametype) {
    case BorvekGameType::Connect:
      engine::LogInfo("Connect Game");
      if (net) net->JoinGame();
      break;
    case BorvekGameType::HostOnline:
      engine::LogInfo("Host Game");
      if (net) net->HostGame(level, true);
      break;
    case BorvekGameType::HostLan:
      engine::LogInfo("Host Game");
      if (net) net->HostGame(level, false);
      break;
    case BorvekGameType::Single:
      engine::LogInfo("Single Player Game");
      if (net) net->HostGameSolo(level);
      break;
  }
  // Saved whichever game type was started, so that Start finds the name on the next run.
  engine::Settings(runtime()).SetString("user_name", UserName);
}

void GameManager::RestartGame() {
  if (PlayerManager* pm = Borvek::Get().playerManager.get()) pm->Reset();
}

void GameManager::QuitGame() {
  if (PlayerManager* pm = Borvek::Get().playerManager.get()) pm->Reset();
  if (GameNetwork* net = Borvek::Get().gameNetwork.get()) net->Disconnect();
}

void GameManager::Refresh() {
  // FindInternetMatch empties the old list first. Otherwise Update would take the matches of the
  // previous search for the new answer and drop the flag at once.
  if (GameNetwork* net = Borvek::Get().gameNetwork.get()) net->FindInternetMatch();
  IsRefreshing = true;
}

void GameManager::StartLoadLevel(const std::string& level) { loadingScene = runtime().LoadSceneAsync(level); }

}  // namespace borvek
