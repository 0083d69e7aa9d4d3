#pragma once
// A held firearm (or a melee tool that strikes like one): fire rate, automatic or single fire,
// spread with panic fire, recoil, ammunition in the magazine and drawn from the inventory,
// reloading, the animation triggers, the damage command and the ammunition text. It runs on
// the local player's device; the server and the others see only the character's commands.
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/template_ref.h"
#include "engine/gui/style.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/items/fps_item_equipment.h"

namespace borvek {

class CharacterSystem;
class FPSController;
class ItemData;

class FPSWeaponEquipment : public FPSItemEquipment {
 public:
  engine::Ref<CharacterSystem> character;     // found at start
  engine::Ref<FPSController> fpsController;   // found at start
  double timeTemp = 0;                        // game time of the last shot
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Animator> animator;
  bool HoldFire = true;
  float FireRate = 0.09f;
  float Spread = 20;  // thousandths of the view direction, per axis
  int BulletNum = 1;
  int Damage = 10;
  float Force = 10;
  engine::Vector2 KickPower{0};
  engine::Vector3 AimPosition{0};
  int MaxPenetrate = 1;
  float Distance = 100;
  int Ammo = 30;
  int AmmoMax = 30;
  int ClipSize = 30;
  int AmmoHave = 0;
  std::shared_ptr<engine::AudioClip> SoundFire, SoundReload, SoundReloadComplete;
  std::vector<std::shared_ptr<engine::AudioClip>> DamageSound;
  engine::TemplateRef<engine::GameObject> MuzzleFX;
  engine::Ref<engine::GameObject> MuzzlePoint;
  engine::TemplateRef<ItemData> ItemUsed;
  int UsingType = 0;
  bool InfinityAmmo = false;
  bool OnAnimationEvent = false;
  float AnimationSpeed = 1;
  float animationSpeedTemp = 1;
  float panicfire = 0;
  float PanicFireMult = 0.1f;
  float FOVZoom = 61;
  float SpreadZoomMult = 1;
  bool HideWhenZoom = false;
  engine::TemplateRef<engine::GameObject> ProjectileFX;
  std::shared_ptr<engine::GuiSkin> Skin;
  bool reloading = false;
  float spreadmult = 0;

  FPSWeaponEquipment();

  Shots Fires() const override { return {true, Damage, Distance, MaxPenetrate, BulletNum, FireRate}; }
  void Trigger() override;
  void Reload() override;
  void ReloadComplete() override;
  void OnAction() override;
  // NumTag -1 keeps the template's magazine; any other count is held within 0..AmmoMax.
  void SetCollectorSlot(const std::shared_ptr<ItemCollector>& collector) override;

  void Shoot();
  // "Ammo/AmmoHave" as the ammunition text reads.
  std::string AmmoText() const;

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  // A reload step starts (true), or stops before its animation for lack of cartridges.
  bool StartReload();
  ItemData* ammunition() const;
  void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1);
};

}  // namespace borvek
