#pragma once
// A held throwable (a grenade, a stone): fire throws hard, second fire softly, through the
// server, which spawns the thrown object and bounds the push. Each throw spends one item.
#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/template_ref.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"
#include "game/items/fps_item_equipment.h"
#include "game/items/item_data.h"

namespace borvek {

class CharacterSystem;
class FPSController;

class FPSItemThrow : public FPSItemEquipment {
 public:
  bool HoldFire = false;
  engine::TemplateRef<engine::GameObject> Item;  // the thrown object
  float FireRate = 0.1f;
  int UsingType = 0;
  engine::TemplateRef<ItemData> ItemUsed;  // spent per throw; none spends nothing
  bool InfinityAmmo = false;
  bool OnAnimationEvent = false;
  engine::Ref<CharacterSystem> character;
  engine::Ref<FPSController> fpsController;
  float timeTemp = 0;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Animator> animator;
  float Force1 = 15;  // strength of the fire input
  float Force2 = 5;   // of the second fire
  std::shared_ptr<engine::AudioClip> SoundThrow;
  int throwType = 0;  // 0 fire, 1 second fire

  Makes Throws() const override { return {&Item, 0, std::max({Force1, Force2, 0.0f})}; }
  void Start() override;
  void Trigger() override;
  void Trigger2() override;
  void OnAction() override;

 private:
  void Press(bool& held, int type);
  void Use();
  CharacterInventory* Inventory() const;
  // The spent item, when this tool spends one and has an inventory to spend it from.
  const ItemData* Spent() const;
};

}  // namespace borvek
