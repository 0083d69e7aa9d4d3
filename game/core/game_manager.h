#pragma once
// The one component that outlives scene changes: the player's name and chosen character, and
// the four ways to start a match.
#include <memory>
#include <string>

#include "engine/runtime/component.h"
#include "engine/runtime/scene.h"
#include "game/shared/game_type.h"
#include "game/shared/match_record.h"

namespace borvek {

class GameManager : public engine::Component, public PlayerProfile {
 public:
  static constexpr int kExecutionOrder = -50;

  // The one live instance of this runtime (empty until the first GameManager wakes).
  static GameManager* Instance();

  std::string UserName;
  std::string Team;
  std::string UserID;
  std::string CharacterKey;
  bool IsRefreshing = false;
  std::string PlayerID;
  std::shared_ptr<engine::SceneLoad> loadingScene;

  const std::string& LocalPlayerID() const override { return PlayerID; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void StartGame(const std::string& level, BorvekGameType gametype);
  void RestartGame();
  void QuitGame();
  void Refresh();
  void StartLoadLevel(const std::string& level);
};

}  // namespace borvek
