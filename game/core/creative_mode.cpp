#include "game/core/creative_mode.h"

#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/combat/fps_item_placing.h"

namespace borvek {

void CreativeMode::FixedUpdate() {
  // On a character, only its own player's device: another player's creative hero must not
  // make this player's tools free.
  if (const CharacterSystem* character = GetComponent<CharacterSystem>();
      character && character->isNetworked() && !character->hasAuthority())
    return;
  if (!Fps) Fps = runtime().FindObjectOfType<FPSItemPlacing>();
  if (Fps) Fps->InfinityAmmo = true;
}

}  // namespace borvek
