/*
 * Plays out the use of a consumable by its holder. Trigger limits the rate, Use checks that one
 * item is left and starts the animation, and OnAction makes the effect, plays the sound and spends
 * the item. OnAction runs inside Use or, with OnAnimationEvent, when it is called by name. Both
 * paths need the holder that Start finds.
 */
#include "game/combat/fps_item_using.h"

#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/control/fps_controller.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "game/shared/borvek.h"
#include "game/shared/quick_bar.h"

namespace borvek {

// Lets the animation start the action by name.
FPSItemUsing::FPSItemUsing() { Receive("OnAction", &FPSItemUsing::OnAction); }

ItemData* FPSItemUsing::spent() const {
  if (ItemUsed.empty()) return nullptr;
  engine::GameObject* item = ItemUsed.Get(runtime());
  return item ? item->GetComponent<ItemData>() : nullptr;
}

void FPSItemUsing::Start() {
  animator = GetComponent<engine::Animator>();
  audioSource = GetComponent<engine::AudioSource>();
  character = FindHolder<CharacterSystem>();
  fpsController = FindHolder<FPSController>();
  timeTemp = runtime().time().time();
  // The sound object is placed where the tool is but not parented to it, and it is removed after 4
  // seconds whether or not the item was used.
  if (engine::GameObject* box = soundbox.empty() ? nullptr : soundbox.Get(runtime())) {
    boxforsound = runtime().Instantiate(*box, transform().position(), transform().rotation());
    if (boxforsound) runtime().Destroy(*boxforsound, 4);
  }
  if (QuickBar* shortcuts = Borvek::Get().quickBar.get()) shortcuts->ReserShort();
}

void FPSItemUsing::Trigger() {
  // OnFire1 blocks repeats unless HoldFire is set; FireRate applies in both cases.
  if (HoldFire || !OnFire1) {
    const double now = runtime().time().time();
    if (character && fpsController && now > timeTemp + FireRate) {
      Use();
      timeTemp = now;
    }
  }
  OnFire1 = true;
}

void FPSItemUsing::Use() {
  CharacterInventory* inventory = character ? character->inventory.get() : nullptr;
  ItemData* item = spent();
  // The stock is tested here but reduced in OnAction, so a use that is refused costs nothing.
  if (item && !InfinityAmmo && inventory && !inventory->CheckItem(item, 1)) return;
  if (!OnAnimationEvent) OnAction();
  if (animator) {
    animator->SetInteger("shoot_type", UsingType);
    animator->SetTrigger("shoot");
  }
  if (CharacterSystem* c = character.get()) {
    c->AttackType = UsingType;
    c->CallCmdAttackAnimation(UsingType);
  }
}

void FPSItemUsing::OnAction() {
  CharacterSystem* holder = character.get();
  // The effect becomes a child of the holder and so moves along with it. Without a holder none is
  // made.
  if (engine::GameObject* effect = Item.empty() || !holder ? nullptr : Item.Get(runtime()))
    runtime().Instantiate(*effect, holder->transform().position(), holder->transform().rotation(),
                          &holder->transform());
  engine::AudioSource* source = boxforsound ? boxforsound->GetComponent<engine::AudioSource>() : nullptr;
  // Once the sound object is gone, or if it has no source, the tool's own source plays the sound.
  if (!source) source = audioSource.get();
  if (source && source->isActiveAndEnabled() && SoundUse) source->PlayOneShot(SoundUse);
  CharacterInventory* inventory = holder ? holder->inventory.get() : nullptr;
  if (ItemData* item = spent(); item && !InfinityAmmo && inventory) inventory->RemoveItem(item, 1);
}

}  // namespace borvek
