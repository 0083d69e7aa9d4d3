// Looking at and using things in front of the character's camera.
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/characters/fps_ray_active.h"

namespace borvek {

void CharacterSystem::RegisterInteraction() {
  RegisterCommand("CmdInteractive", &CharacterSystem::CmdInteractive);
}

void CharacterSystem::Checking(engine::Vector3 origin, engine::Vector3 direction) {
  if (rayActive) rayActive->CheckingRay(origin, direction);
}

void CharacterSystem::Interactive(engine::Vector3 origin, engine::Vector3 direction) {
  if (isNetworked() && !hasAuthority()) return;
  CmdInteractive(origin, direction);
  if (rayActive) rayActive->ActiveLocalRay(origin, direction);
}

void CharacterSystem::CmdInteractive(engine::Vector3 origin, engine::Vector3 direction) {
  if (!SendCommand(&CharacterSystem::CmdInteractive, origin, direction)) return;
  // Using things is for what lies in front of the player, not across the map.
  if (IsPlayersOnServer() && (!IsAlive || !NearOrigin(origin))) {
    runtime().log().Info("Use of " + gameObject().name() + " (" + ID + ") dropped: not at the character");
    return;
  }
  if (rayActive) rayActive->ActiveRay(origin, direction);
}

}  // namespace borvek
