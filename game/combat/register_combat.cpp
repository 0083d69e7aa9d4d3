/*
 * Makes the held equipment, tools, hit zones and crosshair known to the engine's data layer,
 * pairing types and members with the names that data files use. RegisterCombatComponents is the
 * way in: it runs RegisterOnce behind a once flag, and that calls three group functions. Each
 * group hands Register a type name and, with it, a function that fills a Fields object with pairs
 * of name and member pointer. Nothing is spawned or simulated here, and the flag is the only state
 * kept.
 */
#include "game/combat/register_combat.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/combat/crosshair.h"
#include "game/combat/fps_item_placing.h"
#include "game/combat/fps_item_using.h"
#include "game/combat/fps_weapon_equipment.h"
#include "game/combat/hit_mark.h"
#include "game/items/fps_item_equipment.h"
#include "game/items/item_data.h"

namespace borvek {

namespace {

// Hit zones and the aiming mark.
void RegisterHitFeedback() {
  using engine::data::Fields;
  using engine::data::Register;
  // The quoted name and the member pointer are independent: a renamed member is caught by the
  // compiler, while a changed string silently changes the key that data has to use.
  Register<HitMark>("HitMark", [](Fields<HitMark>& f) {
    f.Add("HitFX", &HitMark::HitFX);
    f.Add("DamageMult", &HitMark::DamageMult);
    f.Add("Freeze", &HitMark::Freeze);
  });
  Register<Crosshair>("Crosshair", [](Fields<Crosshair>& f) {
    f.Add("CrosshairImg", &Crosshair::CrosshairImg);
    f.Add("CrosshairZoomImg", &Crosshair::CrosshairZoomImg);
    f.Add("CrosshairHit", &Crosshair::CrosshairHit);
    f.Add("HitDuration", &Crosshair::HitDuration);
  });
}

// Passed by name to Register in RegisterHeld, where the other types use a lambda. Inherit brings
// in the base's fields, so ItemID is not added again.
void WeaponFields(engine::data::Fields<FPSWeaponEquipment>& f) {
  f.Inherit<FPSItemEquipment>();
  f.Add("HoldFire", &FPSWeaponEquipment::HoldFire);
  f.Add("FireRate", &FPSWeaponEquipment::FireRate);
  f.Add("Spread", &FPSWeaponEquipment::Spread);
  f.Add("BulletNum", &FPSWeaponEquipment::BulletNum);
  f.Add("Damage", &FPSWeaponEquipment::Damage);
  f.Add("Force", &FPSWeaponEquipment::Force);
  f.Add("KickPower", &FPSWeaponEquipment::KickPower);
  f.Add("AimPosition", &FPSWeaponEquipment::AimPosition);
  f.Add("MaxPenetrate", &FPSWeaponEquipment::MaxPenetrate);
  f.Add("Distance", &FPSWeaponEquipment::Distance);
  f.Add("Ammo", &FPSWeaponEquipment::Ammo);
  f.Add("AmmoMax", &FPSWeaponEquipment::AmmoMax);
  f.Add("ClipSize", &FPSWeaponEquipment::ClipSize);
  f.Add("SoundFire", &FPSWeaponEquipment::SoundFire);
  f.Add("SoundReload", &FPSWeaponEquipment::SoundReload);
  f.Add("SoundReloadComplete", &FPSWeaponEquipment::SoundReloadComplete);
  f.Add("DamageSound", &FPSWeaponEquipment::DamageSound);
  f.Add("MuzzleFX", &FPSWeaponEquipment::MuzzleFX);
  f.Add("MuzzlePoint", &FPSWeaponEquipment::MuzzlePoint);
  f.Add("ItemUsed", &FPSWeaponEquipment::ItemUsed);
  f.Add("UsingType", &FPSWeaponEquipment::UsingType);
  f.Add("InfinityAmmo", &FPSWeaponEquipment::InfinityAmmo);
  f.Add("OnAnimationEvent", &FPSWeaponEquipment::OnAnimationEvent);
  f.Add("AnimationSpeed", &FPSWeaponEquipment::AnimationSpeed);
  f.Add("PanicFireMult", &FPSWeaponEquipment::PanicFireMult);
  f.Add("FOVZoom", &FPSWeaponEquipment::FOVZoom);
  f.Add("SpreadZoomMult", &FPSWeaponEquipment::SpreadZoomMult);
  f.Add("HideWhenZoom", &FPSWeaponEquipment::HideWhenZoom);
  f.Add("ProjectileFX", &FPSWeaponEquipment::ProjectileFX);
}

// Held equipment: the base (the bare hand) and the firearm.
void RegisterHeld() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<FPSItemEquipment>("FPSItemEquipment", [](Fields<FPSItemEquipment>& f) { f.Add("ItemID", &FPSItemEquipment::ItemID); });
  Register<FPSWeaponEquipment>("FPSWeaponEquipment", WeaponFields);
}

// Tools that build and that are used up.
void RegisterTools() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<FPSItemPlacing>("FPSItemPlacing", [](Fields<FPSItemPlacing>& f) {
    f.Inherit<FPSItemEquipment>();
    f.Add("HoldFire", &FPSItemPlacing::HoldFire);
    f.Add("Item", &FPSItemPlacing::Item);
    f.Add("FireRate", &FPSItemPlacing::FireRate);
    f.Add("UsingType", &FPSItemPlacing::UsingType);
    f.Add("ItemUsed", &FPSItemPlacing::ItemUsed);
    f.Add("InfinityAmmo", &FPSItemPlacing::InfinityAmmo);
    f.Add("OnAnimationEvent", &FPSItemPlacing::OnAnimationEvent);
    f.Add("ItemIndicator", &FPSItemPlacing::ItemIndicator);
    f.Add("PlacingNormal", &FPSItemPlacing::PlacingNormal);
    f.Add("PlacingCameraRotation", &FPSItemPlacing::PlacingCameraRotation);
    f.Add("PlacingLadder", &FPSItemPlacing::PlacingLadder);
    f.Add("SoundPlaced", &FPSItemPlacing::SoundPlaced);
    f.Add("Ranged", &FPSItemPlacing::Ranged);
    f.Add("KeyPair", &FPSItemPlacing::KeyPair);
  });
  // The first seven Add lines use the same keys as FPSItemPlacing but point at this class's own
  // members. The base supplies only ItemID, so a key wanted in both tools has to be added to both
  // lists.
  Register<FPSItemUsing>("FPSItemUsing", [](Fields<FPSItemUsing>& f) {
    f.Inherit<FPSItemEquipment>();
    f.Add("HoldFire", &FPSItemUsing::HoldFire);
    f.Add("Item", &FPSItemUsing::Item);
    f.Add("FireRate", &FPSItemUsing::FireRate);
    f.Add("UsingType", &FPSItemUsing::UsingType);
    f.Add("ItemUsed", &FPSItemUsing::ItemUsed);
    f.Add("InfinityAmmo", &FPSItemUsing::InfinityAmmo);
    f.Add("OnAnimationEvent", &FPSItemUsing::OnAnimationEvent);
    f.Add("SoundUse", &FPSItemUsing::SoundUse);
    f.Add("starter", &FPSItemUsing::starter);
    f.Add("soundbox", &FPSItemUsing::soundbox);
  });
}

// RegisterHeld goes first and so puts FPSItemEquipment ahead of the types that inherit its fields.
// A new group function takes effect only once it is called from here.
void RegisterOnce() {
  RegisterHeld();
  RegisterTools();
  RegisterHitFeedback();
}

}  // namespace

void RegisterCombatComponents() {
  // The first call runs the whole list and later calls return without repeating it; a caller on
  // another thread waits until the first is done. If registration throws, the flag stays unset and
  // the next call starts over.
  static std::once_flag once;
  std::call_once(once, RegisterOnce);
}

}  // namespace borvek
