/*
 * Replaces the normal respawn with a team choice. Awake switches off the player manager's saving
 * and reviving flags, Update finds the local player's connector and stops it from spawning by
 * itself, and OnGUI turns a button press into a spawn request with that side's team and spawn
 * point. WindowShown is the one test behind both the freed pointer and the drawn window, so the
 * two go together.
 */
#include "game/core/death_match_mod.h"

#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/control/mouse_lock.h"
#include "game/core/player_connector.h"
#include "game/core/player_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {

std::shared_ptr<const engine::Texture> LoadPicture(engine::Runtime& runtime, const std::string& file) {
  if (file.empty()) return nullptr;
  return engine::Texture::LoadPng(runtime.application().contentFolder() + "/" + file);
}

}  // namespace

DeathMatchMod* DeathMatchMod::Running(const engine::Runtime& runtime) {
  return runtime.FindObjectOfType<DeathMatchMod>();
}

// The comparison is exact and case-sensitive: "PUPPY" is a team, "puppy" is not.
bool DeathMatchMod::IsTeam(std::string_view team) {
  for (const Side& side : kSides)
    if (side.team == team) return true;
  return false;
}

void DeathMatchMod::Awake() {
  if (PlayerManager* players = Borvek::Get().playerManager.get()) {
    players->SavePlayer = false;
    players->AskForRespawn = false;
    players->AutoRespawn = false;
  }
}

void DeathMatchMod::Start() {
  // The interface styles of the scene have no skin for this window yet: the default look.
  pictureA_ = LoadPicture(runtime(), TeamA);
  pictureB_ = LoadPicture(runtime(), TeamB);
}

// No character and one with HP below 1 count alike, so the window covers both the first spawn and
// later deaths. Without a player manager it stays hidden.
bool DeathMatchMod::WindowShown() const {
  PlayerManager* players = Borvek::Get().playerManager.get();
  if (!players) return false;
  CharacterSystem* character = players->PlayingCharacter.get();
  return !character || character->HP < 1;
}

void DeathMatchMod::Update() {
  if (!Borvek::Get().playerManager) return;
  // Repeated each frame while the window shows, so a lock set elsewhere in the meantime is cleared
  // again.
  if (WindowShown()) MouseLock::SetMouseLocked(false);
  if (playerConnector) {
    // The first character waits for a team.
    playerConnector->AutoSpawn = false;
    return;
  }
  // Every connection's object exists here; only this player's own asks for its character.
  for (PlayerConnector* connector : runtime().FindObjectsOfType<PlayerConnector>())
    if (connector->isLocalPlayer()) {
      playerConnector = connector;
      connector->AutoSpawn = false;
      break;
    }
}

void DeathMatchMod::OnGUI() {
  if (!WindowShown()) return;
  if (skin) engine::gui::SetSkin(*skin);
  const int width = static_cast<int>(engine::gui::screenWidth());
  const int height = static_cast<int>(engine::gui::screenHeight());
  // A 1280 by 720 screen puts the group's corner at (240, 160); the button offsets 50 and 450
  // count from there.
  engine::gui::BeginGroup({static_cast<float>(width / 2 - 400), static_cast<float>(height / 2 - 200), 800, 400});
  TeamButton(kSides[0], 50, pictureA_);
  TeamButton(kSides[1], 450, pictureB_);
  engine::gui::EndGroup();
}

void DeathMatchMod::TeamButton(const Side& side, float x, const std::shared_ptr<const engine::Texture>& picture) {
  const engine::Rect rect{x, 0, 300, 400};
  // Without a picture the button names its team.
  const bool pressed = engine::gui::Button(rect, picture ? std::string_view() : side.team);
  // Drawn after the button so that the picture covers it; the press has already been read.
  if (picture) engine::gui::DrawTexture(rect, picture);
  if (!pressed) return;
  const std::string team(side.team);
  if (playerConnector) {
    // The player's own connector takes the request; until Update has found one, the player manager
    // respawns with the same team and point.
    playerConnector->RequestSpawnWithTeam(team, side.spawnPoint);
  } else if (PlayerManager* players = Borvek::Get().playerManager.get()) {
    players->Respawn(team, side.spawnPoint);
  }
}

}  // namespace borvek
