/*
 * Plugs three free functions into the shared ServiceLinks table, so that code holding only the
 * table can reach the playing character's controller, set its look sensitivity and report its
 * death. The player manager is asked at each call, not at install time, so installing may come
 * before a playing character exists.
 */
#include "game/core/service_links_install.h"

#include "engine/runtime/game_object.h"
#include "game/characters/character_system.h"
#include "game/characters/damage_manager.h"
#include "game/control/fps_controller.h"
#include "game/core/player_manager.h"
#include "game/services/service_links.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {

engine::Ref<FPSController> PlayingController(engine::Runtime&) {
  PlayerManager* manager = Borvek::Get().playerManager.get();
  CharacterSystem* character = manager ? manager->PlayingCharacter.get() : nullptr;
  if (!character) return {};
  return engine::Ref<FPSController>(character->GetComponent<FPSController>());
}

void SetLookSensitivity(FPSController& controller, float sensitivity) {
  controller.sensitivityX = sensitivity;
  controller.sensitivityY = sensitivity;
}

bool ReportOwnDeath(engine::GameObject& character, const std::string& killer, const std::string& me,
                    const std::string& kind) {
  // False tells the caller that the character has no DamageManager and no command was called.
  auto* damage = character.GetComponent<DamageManager>();
  if (!damage) return false;
  damage->CmdOnDead(killer, me, kind);
  return true;
}

}  // namespace

void InstallPlayerServiceLinks() {
  ServiceLinks& links = Links();
  links.playingController = &PlayingController;
  links.setLookSensitivity = &SetLookSensitivity;
  links.reportOwnDeath = &ReportOwnDeath;
}

}  // namespace borvek
