#pragma once
// Third-person equipment that answers the holder's attacks for the others to see and hear: a
// weapon plays its shot with a muzzle flash, a toggled item (a torch) switches a child object.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/template_ref.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"
#include "game/items/item_equipment.h"

namespace borvek {

class CharacterSystem;

class ItemWeaponEquipment : public ItemEquipment {
 public:
  engine::Ref<CharacterSystem> character;
  engine::TemplateRef<engine::GameObject> MuzzleFX;
  engine::Ref<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> SoundFire;
  std::vector<std::shared_ptr<engine::AudioClip>> DamageSound;  // the holder's hit sounds

  void Start() override;
  void Action() override;
};

class ItemToggleEquipment : public ItemEquipment {
 public:
  engine::Ref<CharacterSystem> character;
  engine::Ref<engine::GameObject> ItemToggle;  // switched by every action
  bool IsActive = false;                       // the state it is switched to
  engine::Ref<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> SoundFire;
  std::vector<std::shared_ptr<engine::AudioClip>> DamageSound;

  void Start() override;
  void Action() override;
};

// Puts its object back at a local position when asked (the shortcut drop area asks).
class UpGun : public engine::Component {
 public:
  engine::Vector3 Vector3{0};  // the local position to restore
  bool active = false;

  void Act() { active = true; }
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDestroy() override;

  // The runtime's first raiser on an active object, as a scan of the scene would find it,
  // without the scan: the interface asks every physics step while there is none.
  static UpGun* FindLive(engine::Runtime& runtime);
};

// Marks an effect object on an anchor.
class StickerEffect : public engine::Component {};
class WeaponEffect : public StickerEffect {};

}  // namespace borvek
