#include "game/characters/register_characters.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/characters/character_manager.h"
#include "game/characters/character_motor.h"
#include "game/characters/character_system.h"
#include "game/characters/damage_base.h"
#include "game/characters/damage_manager.h"
#include "game/characters/fps_controller.h"
#include "game/characters/fps_input_controller.h"
#include "game/characters/fps_ray_active.h"
#include "game/characters/player_spawner.h"
#include "game/characters/player_view.h"
#include "game/characters/spectre_camera.h"

namespace borvek {

namespace {

void DamageManagerFields(engine::data::Fields<DamageManager>& f) {
  f.Add("HP", &DamageManager::HP);
  f.Add("HPmax", &DamageManager::HPmax);
  f.Add("Armor", &DamageManager::Armor);
  f.Add("Armormax", &DamageManager::Armormax);
  f.Add("DeadReplacement", &DamageManager::DeadReplacement);
  f.Add("DieDown", &DamageManager::DieDown);
  f.Add("DeadReplaceLifeTime", &DamageManager::DeadReplaceLifeTime);
  f.Add("DestroyOnDead", &DamageManager::DestroyOnDead);
  f.Add("soundmix", &DamageManager::soundmix);
  f.Add("ChangePosition", &DamageManager::ChangePosition);
  f.Add("ScaleFactor", &DamageManager::ScaleFactor);
  f.Add("Scale1", &DamageManager::Scale1);
  f.Add("Scale2", &DamageManager::Scale2);
  f.Add("Scale3", &DamageManager::Scale3);
  f.Add("Scale4", &DamageManager::Scale4);
  f.Add("hp80", &DamageManager::hp80);
  f.Add("hp60", &DamageManager::hp60);
  f.Add("hp40", &DamageManager::hp40);
  f.Add("hp20", &DamageManager::hp20);
  f.Add("hp0", &DamageManager::hp0);
  f.Add("Backpack", &DamageManager::Backpack);
  f.Add("itemdata", &DamageManager::itemdata);
  f.Add("point", &DamageManager::point);
  f.Add("dieByLifeTime", &DamageManager::dieByLifeTime);
  f.Add("spectreThis", &DamageManager::spectreThis);
  f.Add("Team", &DamageManager::Team);
}

void CharacterSystemFields(engine::data::Fields<CharacterSystem>& f) {
  f.Inherit<DamageManager>();
  f.Add("CharacterKey", &CharacterSystem::CharacterKey);
  f.Add("MoveSpeed", &CharacterSystem::MoveSpeed);
  f.Add("MoveSpeedMax", &CharacterSystem::MoveSpeedMax);
  f.Add("TurnSpeed", &CharacterSystem::TurnSpeed);
  f.Add("PrimaryWeaponDistance", &CharacterSystem::PrimaryWeaponDistance);
  f.Add("Damage", &CharacterSystem::Damage);
  f.Add("DamageLength", &CharacterSystem::DamageLength);
  f.Add("Penetrate", &CharacterSystem::Penetrate);
  f.Add("DamageOffset", &CharacterSystem::DamageOffset);
  f.Add("SendRate", &CharacterSystem::SendRate);
  f.Add("isSeeAround", &CharacterSystem::isSeeAround);
}

void PresetFields(engine::data::Fields<CharacterPreset>& r) {
  r.Add("CharacterPrefab", &CharacterPreset::CharacterPrefab);
  r.Add("Icon", &CharacterPreset::Icon);
  r.Add("Name", &CharacterPreset::Name);
  r.Add("Description", &CharacterPreset::Description);
}

void RegisterOnce() {
  using engine::data::Fields;
  using engine::data::Register;
  engine::data::RegisterFields<DamageBase>("DamageBase", [](Fields<DamageBase>&) {});
  Register<DamageManager>("DamageManager", DamageManagerFields);
  Register<CharacterSystem>("CharacterSystem", CharacterSystemFields);
  Register<CharacterManager>("CharacterManager", [](Fields<CharacterManager>& f) {
    f.Add("CharacterIndex", &CharacterManager::CharacterIndex);
    f.Records("CharacterPresets", &CharacterManager::CharacterPresets, PresetFields);
    f.Record("SurvivorHero", &CharacterManager::SurvivorHero, PresetFields);
    f.Record("CreativeHero", &CharacterManager::CreativeHero, PresetFields);
  });
  Register<PlayerSpawner>("PlayerSpawner", [](Fields<PlayerSpawner>& f) { f.Add("Offset", &PlayerSpawner::Offset); });
  Register<CharacterMotor>("CharacterMotor", [](Fields<CharacterMotor>& f) {
    f.Add("canControl", &CharacterMotor::canControl);
    f.Add("IsServerControl", &CharacterMotor::IsServerControl);
  });
  Register<SpectreCamera>("SpectreCamera", [](Fields<SpectreCamera>& f) {
    f.Add("PositionOffset", &SpectreCamera::PositionOffset);
  });
  Register<PlayerView>("PlayerView");
  Register<FPSController>("FPSController");
  Register<FPSInputController>("FPSInputController");
  Register<FPSRayActive>("FPSRayActive");
}

}  // namespace

void RegisterCharacterComponents() {
  static std::once_flag once;
  std::call_once(once, RegisterOnce);
}

}  // namespace borvek
