/*
 * Runs a gun on the holder's side: firing, spread, reloading and the ammunition display. Trigger
 * and Shoot lead to OnAction, which takes a round, works out the bullet directions and sends them
 * to the server through the character. Reloading loops between StartReload and ReloadComplete
 * until the magazine is full or the reserve is gone. Update ties these together: it starts a
 * reload on an empty magazine, lets the spread settle, recounts the reserve and writes the
 * magazine back to the inventory entry.
 */
#include "game/combat/fps_weapon_equipment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/control/fps_controller.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "game/items/item_records.h"

namespace borvek {

FPSWeaponEquipment::FPSWeaponEquipment() {
  // The weapon's animation controller calls these by name.
  Receive("OnAction", &FPSWeaponEquipment::OnAction);
  Receive("ReloadComplete", &FPSWeaponEquipment::ReloadComplete);
}

// Null when the weapon names no ammunition item or the item lacks ItemData; reloading then takes
// nothing from the inventory.
ItemData* FPSWeaponEquipment::ammunition() const {
  if (ItemUsed.empty()) return nullptr;
  engine::GameObject* item = ItemUsed.Get(runtime());
  return item ? item->GetComponent<ItemData>() : nullptr;
}

void FPSWeaponEquipment::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (audioSource && audioSource->isActiveAndEnabled() && clip) audioSource->PlayOneShot(clip, volume);
}

// Restores the magazine that Update saved in this entry. With AmmoMax 30, a stored 12 stays 12,
// 999 becomes 30 and -5 becomes 0.
void FPSWeaponEquipment::SetCollectorSlot(const std::shared_ptr<ItemCollector>& collector) {
  FPSItemEquipment::SetCollectorSlot(collector);
  // Entries from other clients' texts carry any number: -1 marks a magazine never recorded.
  if (collector && collector->NumTag != -1) Ammo = std::clamp(collector->NumTag, 0, std::max(AmmoMax, 0));
}

// ---- start ----

void FPSWeaponEquipment::Start() {
  reloading = false;
  animator = GetComponent<engine::Animator>();
  audioSource = GetComponent<engine::AudioSource>();
  character = FindHolder<CharacterSystem>();
  fpsController = FindHolder<FPSController>();
  if (character) character->DamageSound = DamageSound;
  if (fpsController) fpsController->zooming = false;
  Hide(true);
  // The first shot has to wait for FireRate after the weapon is taken out.
  timeTemp = runtime().time().time();
  // Kept so that OnAction can undo the firing speed set in Shoot.
  if (animator) animationSpeedTemp = animator->speed;
  if (FPSController* controller = fpsController.get()) {
    // Zoom toggles: handing over the zoom values must leave the view as it was, unzoomed.
    controller->Zoom(FOVZoom, AimPosition);
    if (controller->zooming) controller->Zoom(FOVZoom, AimPosition);
  }
}

// ---- firing ----

void FPSWeaponEquipment::Trigger() {
  // Without HoldFire one press gives at most one shot, since OnFire1 is set even when FireRate
  // refuses it.
  if (HoldFire || !OnFire1) {
    const double now = runtime().time().time();
    if (character && fpsController && now > timeTemp + FireRate) {
      Shoot();
      timeTemp = now;
    }
  }
  OnFire1 = true;
}

void FPSWeaponEquipment::Shoot() {
  if (animator) animator->speed = AnimationSpeed;
  // Only tests the magazine; the round is taken in OnAction.
  if (Ammo < 1 && !InfinityAmmo) return;
  if (!OnAnimationEvent) OnAction();
  if (CharacterSystem* c = character.get()) {
    c->AttackType = UsingType;
    c->CallCmdAttackAnimation(UsingType);
  }
  if (animator) animator->SetTrigger("shoot");
}

void FPSWeaponEquipment::OnAction() {
  if (animator) animator->speed = animationSpeedTemp;
  if (!InfinityAmmo) {
    // Tested again because an action called by the animation runs later than the test in Shoot.
    if (Ammo >= 1) Ammo -= 1;
    else return;
  }
  PlayOnce(SoundFire);
  // Guards the vector size below: a negative count turned into size_t would be enormous.
  if (BulletNum < 1) BulletNum = 1;
  std::vector<engine::Vector3> directions(static_cast<std::size_t>(BulletNum), engine::Vector3(0));
  engine::Camera* camera = fpsController ? fpsController->FPSCamera.get() : nullptr;
  // The camera gives the aim; without one the controller's transform does. With neither, the
  // directions stay zero.
  const engine::Transform* view = camera ? &camera->transform() : fpsController ? &fpsController->transform() : nullptr;
  engine::Random& random = runtime().random();
  for (engine::Vector3& direction : directions) {
    // A weapon with a single bullet always fires at level 1, while one with several uses the level
    // built up by earlier shots.
    if (BulletNum == 1) panicfire = 1;
    if (view) {
      const engine::Vector3 forward = view->forward();
      // The range shifts by the whole part of the panic level and keeps its width.
      const float p = std::trunc(panicfire);
      // With Spread 5 and a panic level of 2.7, p is 2 and the range is -3 to 7, so shots drift to
      // the positive side as the level rises.
      const float low = p - Spread, high = Spread + p;
      const engine::Vector3 offset(random.Range(low, high), random.Range(low, high), random.Range(low, high));
      // Offsets count in thousandths of the forward length: 7 shifts an axis by 0.007 before
      // spreadmult.
      direction = forward + offset * 0.001f * spreadmult;
      if (engine::GameObject* tracer = ProjectileFX.empty() ? nullptr : ProjectileFX.Get(runtime()))
        runtime().Instantiate(*tracer, view->position() + direction * 5.0f, engine::math::LookRotation(direction));
    }
    // From here the length carries the force, so the tracer above has to use the direction before
    // this step.
    direction *= Force;
  }
  if (fpsController) fpsController->kickPower = KickPower;
  if (CharacterSystem* c = character.get()) {
    const engine::Vector3 origin = view ? view->position() : transform().position();
    // The penetration count travels as one byte; clamping turns 300 into 255, where a bare cast
    // would wrap it to 44.
    c->CallCmddoDamage(origin, directions, Damage, Distance,
                       static_cast<std::uint8_t>(std::clamp(MaxPenetrate, 0, 255)), c->ID, c->Team);
  }
  if (engine::GameObject* flash = MuzzleFX.empty() ? nullptr : MuzzleFX.Get(runtime())) {
    // The flash is made a child of the weapon even when placed at MuzzlePoint, so it follows the
    // weapon for its 2 seconds.
    const engine::Transform& at = MuzzlePoint ? MuzzlePoint->transform() : transform();
    if (engine::GameObject* copy = runtime().Instantiate(*flash, at.position(), at.rotation(), &transform()))
      runtime().Destroy(*copy, 2);
  }
  // Added after the shot, so it widens nothing now and affects later shots until Update lets it
  // fade.
  panicfire += PanicFireMult;
}

// ---- reloading ----

bool FPSWeaponEquipment::StartReload() {
  // Refuses a full magazine, and an empty one when no reserve was counted.
  if (!(Ammo < AmmoMax && (Ammo > 0 || AmmoHave > 0))) return false;
  // Silent on the follow-up steps of a reload, where `reloading` is still true.
  if (!reloading) PlayOnce(SoundReload);
  if (ItemData* ammo = ammunition()) {
    CharacterInventory* inventory = character ? character->inventory.get() : nullptr;
    // Counted directly, as AmmoHave may date from before the last step's removal.
    const int have = inventory ? inventory->GetItemNum(ammo) : 0;
    if (!InfinityAmmo && inventory && have < 1) return false;
  }
  if (animator) animator->SetTrigger("reloading");
  reloading = true;
  return true;
}

void FPSWeaponEquipment::Reload() { StartReload(); }

void FPSWeaponEquipment::ReloadComplete() {
  // One step loads at most ClipSize. With ClipSize 1, going from 5 to 8 takes three steps, each
  // started by the one before.
  int n = std::min(AmmoMax - Ammo, ClipSize);
  CharacterInventory* inventory = character ? character->inventory.get() : nullptr;
  ItemData* ammo = ammunition();
  if (inventory && ammo) {
    // Counted now: two steps in one frame must not both spend the same cartridges.
    AmmoHave = inventory->GetItemNum(ammo);
    if (AmmoHave < 1) {
      reloading = false;
      return;
    }
    // With AmmoMax 30, ClipSize 30, 12 loaded and 10 in reserve, n goes from 18 to 10 and the
    // magazine ends at 22. StartReload then counts 0 and the reload ends.
    n = std::min(n, AmmoHave);
    inventory->RemoveItem(ammo, n);
  }
  // A magazine above AmmoMax makes n negative; the floor keeps it from being lowered.
  Ammo += std::max(n, 0);
  // A magazine loaded step by step goes on; a step that cannot start ends the reload.
  if (Ammo < AmmoMax) {
    if (!StartReload()) reloading = false;
  } else {
    reloading = false;
  }
  PlayOnce(SoundReloadComplete, 1);
}

// ---- per frame ----

void FPSWeaponEquipment::Update() {
  // Uses the reserve counted in an earlier frame, since AmmoHave is refreshed further down.
  if (!reloading && Ammo < 1) Reload();
  Hide(true);
  // Visibility and spread are reset every frame, so leaving the zoom needs no step of its own.
  spreadmult = 1;
  if (HideWhenZoom && fpsController && fpsController->zooming) {
    Hide(false);
    spreadmult = SpreadZoomMult;
  }
  if (panicfire < 0.01f) panicfire = 0;
  // Fades toward 0 by five times the level per second: 2 becomes 1.8 after a 0.02 s frame. The
  // line above cuts off the endless tail.
  panicfire = panicfire + runtime().time().deltaTime() * (0 - panicfire) * 5;
  if (animator) animator->SetInteger("shoot_type", UsingType);
  CharacterInventory* inventory = character ? character->inventory.get() : nullptr;
  if (ItemData* ammo = inventory ? ammunition() : nullptr) AmmoHave = inventory->GetItemNum(ammo);
  // The entry is held weakly and may be gone, in which case nothing is saved. SetCollectorSlot
  // reads this number back.
  if (std::shared_ptr<ItemCollector> slot = CollectorSlot.lock()) slot->NumTag = Ammo;
}

std::string FPSWeaponEquipment::AmmoText() const { return std::to_string(Ammo) + "/" + std::to_string(AmmoHave); }

void FPSWeaponEquipment::OnGUI() {
  if (InfinityAmmo) return;
  if (Skin) engine::gui::SetSkin(*Skin);
  // A copy: the skin's own label style is shared by every later label.
  engine::GuiStyle style = engine::gui::skin().label;
  style.alignment = engine::TextAnchor::LowerRight;
  style.fontSize = 35;
  const float w = engine::gui::screenWidth(), h = engine::gui::screenHeight();
  engine::gui::Label({w - 230, h - 90, 200, 60}, AmmoText(), style);
}

}  // namespace borvek
