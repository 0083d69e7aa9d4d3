#pragma once
// A held item used up on oneself (food, water, medicine): its effect object is made on the
// holder, where it applies itself, and one of the item is spent per use.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/template_ref.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"
#include "game/items/fps_item_equipment.h"

namespace borvek {

class CharacterSystem;
class FPSController;
class ItemData;

class FPSItemUsing : public FPSItemEquipment {
 public:
  bool HoldFire = false;
  engine::TemplateRef<engine::GameObject> Item;  // the use effect
  float FireRate = 0.1f;
  int UsingType = 0;
  engine::TemplateRef<ItemData> ItemUsed;
  bool InfinityAmmo = false;
  bool OnAnimationEvent = false;
  engine::Ref<CharacterSystem> character;
  engine::Ref<FPSController> fpsController;
  double timeTemp = 0;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Animator> animator;
  std::shared_ptr<engine::AudioClip> SoundUse;
  bool starter = false;
  engine::TemplateRef<engine::GameObject> soundbox;  // a short-lived sound object
  engine::Ref<engine::GameObject> boxforsound;       // its copy made at start

  FPSItemUsing();
  void Trigger() override;
  void OnAction() override;
  void Use();

  void Start() override;

 private:
  ItemData* spent() const;
};

}  // namespace borvek
