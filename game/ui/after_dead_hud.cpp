/*
 * Each update shows either the countdown or the respawn button, as the player manager's
 * AutoRespawn says, while the "ReSpawn" message requests a revival and hides the screen. Without a
 * player manager both do nothing.
 */
#include "game/ui/after_dead_hud.h"

#include <cmath>

#include "game/characters/character_system.h"
#include "game/core/player_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

std::string RespawnCountdownText(float secondsLeft) {
  // Truncates, so 4.9 shows 4. Negative, infinite and NaN times show 0; converting the last two to
  // an integer would be undefined.
  const float whole = std::isfinite(secondsLeft) && secondsLeft > 0 ? std::trunc(secondsLeft) : 0;
  return "respawn in " + std::to_string(static_cast<long long>(whole)) + " second";
}

AfterDeadHUD::AfterDeadHUD() { Receive("ReSpawn", &AfterDeadHUD::ReSpawn); }

void AfterDeadHUD::Update() {
  PlayerManager* players = Borvek::Get().playerManager.get();
  if (!players) return;
  const bool automatic = players->AutoRespawn;
  if (engine::Text* text = SpawnText.get()) text->text = automatic ? RespawnCountdownText(players->respawnTimer) : "";
  if (engine::GameObject* button = SpawnButton.get()) button->SetActive(!automatic);
}

void AfterDeadHUD::ReSpawn() {
  PlayerManager* players = Borvek::Get().playerManager.get();
  if (!players) return;
  CharacterSystem* c = players->PlayingCharacter.get();
  if (c && !players->respawnRequested) {
    players->respawnRequested = true;  // one request per death, however often it is pressed
    c->ReSpawn(-1);
  }
  gameObject().SetActive(false);
}

}  // namespace borvek
