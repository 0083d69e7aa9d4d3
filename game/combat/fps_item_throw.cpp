/*
 * Sends throw requests for two inputs that differ only in strength. Trigger and Trigger2 share
 * Press, which applies the hold and rate rules, notes the kind of throw and calls Use. OnAction
 * later reads that note to choose the force, and takes the item from the inventory.
 */
#include "game/combat/fps_item_throw.h"

#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/combat/holder.h"
#include "game/control/fps_controller.h"
#include "game/items/character_inventory.h"

namespace borvek {

void FPSItemThrow::Start() {
  animator = GetComponent<engine::Animator>();
  audioSource = GetComponent<engine::AudioSource>();
  character = HolderOf<CharacterSystem>(*this);
  fpsController = HolderOf<FPSController>(*this);
  timeTemp = static_cast<float>(runtime().time().time());
}

void FPSItemThrow::Trigger() { Press(OnFire1, 0); }

void FPSItemThrow::Trigger2() { Press(OnFire2, 1); }

// `held` is the caller's own flag, while timeTemp is common to both inputs: with FireRate 0.1, a
// second fire 0.05 s after a fire is refused.
void FPSItemThrow::Press(bool& held, int type) {
  if (!HoldFire && held) return;
  const float now = static_cast<float>(runtime().time().time());
  if (character && fpsController && now > timeTemp + FireRate) {
    // Must be set before Use, which may run OnAction straight away.
    throwType = type;
    Use();
    timeTemp = now;
  }
  held = true;
}

CharacterInventory* FPSItemThrow::Inventory() const { return character ? character->inventory.get() : nullptr; }

const ItemData* FPSItemThrow::Spent() const {
  // Null also covers unlimited ammunition and a missing inventory, so a non-null result lets
  // callers use Inventory() without another check.
  if (ItemUsed.empty() || InfinityAmmo || !Inventory()) return nullptr;
  engine::GameObject* original = ItemUsed.Get(runtime());
  return original ? original->GetComponent<ItemData>() : nullptr;
}

void FPSItemThrow::Use() {
  if (const ItemData* spent = Spent(); spent && !Inventory()->CheckItem(spent, 1)) return;
  if (!OnAnimationEvent) OnAction();
  if (animator) {
    animator->SetInteger("shoot_type", UsingType);
    animator->SetTrigger("shoot");
  }
  // No null check is needed here, as Press calls Use only with a character.
  character->AttackType = UsingType;
  character->CallCmdAttackAnimation(UsingType);
}

void FPSItemThrow::OnAction() {
  if (!Item.empty() && character) {
    const engine::Vector3 force = transform().forward() * (throwType == 0 ? Force1 : Force2);
    character->CallCmdRequestThrowObject(transform().position(), transform().rotation(), ItemID, force);
    if (audioSource && audioSource->enabled() && SoundThrow) audioSource->PlayOneShot(SoundThrow);
  }
  if (const ItemData* spent = Spent()) Inventory()->RemoveItem(spent, 1);
}

}  // namespace borvek
