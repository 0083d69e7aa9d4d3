#include "game/combat/item_weapon_equipment.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "game/characters/character_system.h"

namespace borvek {

namespace {

// The holder is the character at the root of the hierarchy; it takes the item's hit sounds.
CharacterSystem* TakeHolder(engine::Component& item,
                            const std::vector<std::shared_ptr<engine::AudioClip>>& damageSound) {
  CharacterSystem* holder = item.transform().root().gameObject().GetComponent<CharacterSystem>();
  if (holder) holder->DamageSound = damageSound;
  return holder;
}

void PlayOnce(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
  if (source && source->enabled() && clip) source->PlayOneShot(clip);
}

}  // namespace

void ItemWeaponEquipment::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  character = TakeHolder(*this, DamageSound);
}

void ItemWeaponEquipment::Action() {
  PlayOnce(audioSource.get(), SoundFire);
  engine::GameObject* flash = MuzzleFX.empty() ? nullptr : MuzzleFX.Get(runtime());
  if (!flash) return;
  if (engine::GameObject* copy =
          runtime().Instantiate(*flash, transform().position(), transform().rotation(), &transform()))
    runtime().Destroy(*copy, 2);
}

void ItemToggleEquipment::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  character = TakeHolder(*this, DamageSound);
}

void ItemToggleEquipment::Action() {
  PlayOnce(audioSource.get(), SoundFire);
  if (ItemToggle) ItemToggle->SetActive(IsActive);
}

namespace {
// Each runtime's raisers from their first enabling to their end, in that order (a scan of the
// scene finds a disabled one too, so disabling keeps its place).
engine::RuntimeLocal<std::vector<UpGun*>> liveUpGuns;
}  // namespace

void UpGun::OnEnable() {
  auto& live = liveUpGuns.Get(runtime());
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void UpGun::OnDestroy() { std::erase(liveUpGuns.Get(runtime()), this); }

UpGun* UpGun::FindLive(engine::Runtime& runtime) {
  for (UpGun* upgun : liveUpGuns.Get(runtime))
    if (!upgun->destroyRequested() && !upgun->gameObject().destroyRequested() &&
        upgun->gameObject().activeInHierarchy())
      return upgun;
  return nullptr;
}

void UpGun::Start() {
  transform().SetLocalPosition(Vector3);
  active = false;
}

void UpGun::Update() {
  if (!active) return;
  transform().SetLocalPosition(Vector3);
  active = false;
}

}  // namespace borvek
