#include "game/core/player_manager.h"

#include <algorithm>
#include <cstdio>

#include "engine/runtime/runtime.h"
#include "game/characters/character_save_store.h"
#include "game/characters/character_system.h"
#include "game/characters/player_spawner.h"
#include "game/control/mouse_lock.h"
#include "game/core/character_manager.h"
#include "game/core/screen_links.h"
#include "game/shared/borvek.h"
#include "game/shared/user_id.h"
#include "game/view/watch_camera.h"

namespace borvek {

CharacterLink* PlayerManager::PlayingCharacterLink() const { return PlayingCharacter.get(); }

namespace {
constexpr const char* kAfterDeadPage = "Afterdead";

void CloseAfterDeadPage() {
  PageDisplay* hud = Borvek::Get().pages.get();
  if (hud && hud->IsPageOpen(kAfterDeadPage)) hud->ClosePage(kAfterDeadPage);
}
}  // namespace

void PlayerManager::Start() {
  savePlayerTemp = SavePlayer;
  autoRespawntmp = AutoRespawn;
  askForRespawntmp = AskForRespawn;
  timeAlivetmp = static_cast<float>(runtime().time().time());
}

void PlayerManager::Reset() {
  SavePlayer = savePlayerTemp;
  AutoRespawn = autoRespawntmp;
  AskForRespawn = askForRespawntmp;
}

void PlayerManager::OnPlaying() {
  float now = static_cast<float>(runtime().time().time());
  CharacterSystem* character = PlayingCharacter.get();
  if (!character) {
    findPlayerCharacter();
  } else {
    bool alive = character->HP > 0;
    if (alive) {
      // None is made while dead, nor before the saved player has come back: a save of the
      // starter items would replace it.
      CharacterSaveStore* save = Borvek::Get().characterSaves.get();
      if (save && now >= timeTemp + SaveInterval) {
        timeTemp = now;
        if (SavePlayer && save->HasAppliedSave(character)) character->SaveCharacterData();
      }
      if (save) CloseAfterDeadPage();
      if (afterDeadShown) {
        afterDeadShown = false;
        MouseLock::SetMouseLocked(true);  // back in play: the view takes the mouse again
      }
      timeAlivetmp = now;
      respawnRequested = false;
    } else {
      if (AutoRespawn) {
        respawnTimer = timeAlivetmp + AutoRespawnDelay - now;
        // One request per death: the answer takes a round trip to arrive.
        if (now > timeAlivetmp + AutoRespawnDelay && !respawnRequested) {
          respawnRequested = true;
          Respawn(-1);
          CloseAfterDeadPage();
          char seconds[32];
          std::snprintf(seconds, sizeof seconds, "%g", runtime().time().timeSinceLevelLoad());
          engine::LogInfo(std::string("Chaacter respawned (") + seconds + ")");
        }
      }
      // The after-death page of the head-up display offers the revival (or counts it down).
      // Not again once the revival is asked for: its answer takes a round trip.
      if (AskForRespawn && !respawnRequested) {
        MouseLock::SetMouseLocked(false);
        afterDeadShown = true;
        PageDisplay* hud = Borvek::Get().pages.get();
        if (hud && !hud->IsPageOpen(kAfterDeadPage)) hud->OpenPage(kAfterDeadPage);
      }
    }
  }
  // Spectator camera.
  if (SpectreCamera* spectre = Spectre.get()) {
    if (CharacterSystem* c = PlayingCharacter.get()) {
      if (c->HP > 0) {
        spectre->SetEnabled(false);
        spectre->LookingAt(c->transform().position());
        c->spectreThis = true;
      } else {
        spectre->SetEnabled(true);
      }
    }
  } else {
    Spectre = runtime().FindObjectOfType<SpectreCamera>(true);
  }
}

void PlayerManager::Respawn(int spawner) {
  CharacterSystem* c = PlayingCharacter.get();
  if (c && c->HP < 1) c->ReSpawn(spawner);
}

void PlayerManager::Respawn(const std::string& team, int spawner) {
  CharacterSystem* c = PlayingCharacter.get();
  if (c && c->HP < 1) c->ReSpawn(team, spawner);
}

void PlayerManager::findPlayerCharacter() {
  if (PlayingCharacter) return;
  for (CharacterSystem* c : runtime().FindObjectsOfType<CharacterSystem>()) {
    // The identity is recomputed each frame; check it here too so the first frame counts.
    if (c->IsMine || c->isLocalPlayer()) {
      PlayingCharacter = c;
      c->LoadCharacterData();
    }
  }
}

int PlayerManager::PickSpawner(int spawner) {
  const int count = static_cast<int>(runtime().FindObjectsOfType<PlayerSpawner>().size());
  if (count == 0) return -1;  // no random draw from an empty range
  if (spawner < 0 || spawner >= count) spawner = runtime().random().Range(0, count);
  return spawner;
}

engine::Vector3 PlayerManager::FindASpawnPoint(int spawner) {
  std::vector<PlayerSpawner*> spawners = runtime().FindObjectsOfType<PlayerSpawner>();
  spawner = PickSpawner(spawner);
  if (spawner < 0) return engine::Vector3(0);
  return spawners[static_cast<size_t>(spawner)]->transform().position();
}

engine::GameObject* PlayerManager::InstantiatePlayer(const std::string& playerID, const std::string& userID,
                                                     const std::string& userName, const std::string& characterKey,
                                                     int characterIndex, const std::string& team, int spawner) {
  CharacterManager* roster = Borvek::Get().characterManager.get();
  if (!roster) return nullptr;
  if (characterIndex < 0 || characterIndex >= static_cast<int>(roster->CharacterPresets.size())) return nullptr;
  const CharacterPreset& preset = roster->CharacterPresets[static_cast<size_t>(characterIndex)];
  engine::GameObject* original = preset.CharacterPrefab.empty() ? nullptr : preset.CharacterPrefab.Get(runtime());
  if (!original) return nullptr;
  engine::GameObject* copy = runtime().Instantiate(*original, FindASpawnPoint(spawner), engine::math::kIdentity);
  if (!copy) return nullptr;
  if (auto* cs = copy->GetComponent<CharacterSystem>()) {
    cs->NetworkID(playerID);
    cs->NetworkTeam(team);
    cs->NetworkCharacterKey(characterKey);
    cs->NetworkUserName(userName);
    // The device identifier stays on the server's copy (saves are keyed by it); others see a digest.
    cs->serverUserID = userID;
    cs->NetworkUserID(PublicUserID(userID));
  }
  // The mouse is locked by the owning client when it finds its character, not here.
  return copy;
}

void RespawnSwitch::Start() { startpos = transform().position(); }

void RespawnSwitch::Update() {
  if (engine::GameObject* b = bed.get()) {
    transform().SetPosition(b->transform().position() + engine::Vector3(0, 2, 0));
  } else {
    transform().SetPosition(startpos);
  }
}

}  // namespace borvek
