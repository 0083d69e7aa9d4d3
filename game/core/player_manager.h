#pragma once
// The local player's life: spawning characters on the server, finding the local one, periodic
// saves, the after-death panel or automatic revival, and the spectator camera.
#include <string>

#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "game/shared/character_link.h"

namespace borvek {

class CharacterSystem;
class SpectreCamera;

class PlayerManager : public engine::Component, public LocalPlayer {
 public:
  engine::Ref<CharacterSystem> PlayingCharacter;
  float AutoRespawnDelay = 3.0f;
  bool AutoRespawn = false;
  bool AskForRespawn = true;
  float SaveInterval = 5.0f;
  bool SavePlayer = true;
  engine::Ref<SpectreCamera> Spectre;
  float timeTemp = 0;
  bool savePlayerTemp = true, autoRespawntmp = false, askForRespawntmp = true;
  float timeAlivetmp = 0;
  float respawnTimer = 0;
  bool respawnRequested = false;  // one revival request per death
  bool afterDeadShown = false;    // the after-death page freed the mouse

  CharacterLink* PlayingCharacterLink() const override;
  void Start() override;
  void Update() override { OnPlaying(); }

  void Reset();
  void OnPlaying();
  void Respawn(int spawner);
  void Respawn(const std::string& team, int spawner);
  void findPlayerCharacter();
  engine::Vector3 FindASpawnPoint(int spawner) override;
  int PickSpawner(int spawner) override;
  engine::GameObject* InstantiatePlayer(const std::string& playerID, const std::string& userID,
                                        const std::string& userName, const std::string& characterKey,
                                        int characterIndex, const std::string& team, int spawner);
};

// Moves a spawn point onto the player's bed.
class RespawnSwitch : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bed;
  engine::Vector3 startpos{0};
  void Start() override;
  void Update() override;
};

}  // namespace borvek
