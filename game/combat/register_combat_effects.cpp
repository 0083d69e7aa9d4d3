/*
 * Makes the components for throwing, shown equipment, projectiles, explosions, lasers and turrets
 * known to the engine's data layer under their data names. RegisterCombatEffectComponents is the
 * way in and runs RegisterOnce at most once to completion; that calls one function per group.
 * Inside a group, each Register call names a type and, where the type has data fields, passes a
 * function that ties keys to member pointers. Members left out of these lists are run-time state
 * or are set by code.
 */
#include "game/combat/register_combat_effects.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/combat/explosion.h"
#include "game/combat/fps_item_throw.h"
#include "game/combat/item_weapon_equipment.h"
#include "game/combat/lasers.h"
#include "game/combat/physic_helpers.h"
#include "game/combat/projectile.h"
#include "game/combat/projectile_move.h"
#include "game/combat/turret.h"

namespace borvek {

namespace {

using engine::data::Fields;
using engine::data::Register;

// ItemID is added by hand because this list has no Inherit call, unlike the held tools registered
// in RegisterCombatComponents. A key added to their lists therefore does not appear here by
// itself.
void RegisterThrowing() {
  Register<FPSItemThrow>("FPSItemThrow", [](Fields<FPSItemThrow>& f) {
    f.Add("ItemID", &FPSItemThrow::ItemID);
    f.Add("HoldFire", &FPSItemThrow::HoldFire);
    f.Add("Item", &FPSItemThrow::Item);
    f.Add("FireRate", &FPSItemThrow::FireRate);
    f.Add("UsingType", &FPSItemThrow::UsingType);
    f.Add("ItemUsed", &FPSItemThrow::ItemUsed);
    f.Add("InfinityAmmo", &FPSItemThrow::InfinityAmmo);
    f.Add("OnAnimationEvent", &FPSItemThrow::OnAnimationEvent);
    f.Add("Force1", &FPSItemThrow::Force1);
    f.Add("Force2", &FPSItemThrow::Force2);
    f.Add("SoundThrow", &FPSItemThrow::SoundThrow);
  });
}

// The two equipment types take the fields of ItemEquipment through Inherit and add their own after
// it. MuzzleFX belongs to the weapon alone, while SoundFire and DamageSound are separate members
// of each class and so are listed twice.
void RegisterShownEquipment() {
  Register<ItemWeaponEquipment>("ItemWeaponEquipment", [](Fields<ItemWeaponEquipment>& f) {
    f.Inherit<ItemEquipment>();
    f.Add("MuzzleFX", &ItemWeaponEquipment::MuzzleFX);
    f.Add("SoundFire", &ItemWeaponEquipment::SoundFire);
    f.Add("DamageSound", &ItemWeaponEquipment::DamageSound);
  });
  Register<ItemToggleEquipment>("ItemToggleEquipment", [](Fields<ItemToggleEquipment>& f) {
    f.Inherit<ItemEquipment>();
    f.Add("ItemToggle", &ItemToggleEquipment::ItemToggle);
    f.Add("IsActive", &ItemToggleEquipment::IsActive);
    f.Add("SoundFire", &ItemToggleEquipment::SoundFire);
    f.Add("DamageSound", &ItemToggleEquipment::DamageSound);
  });
  // The key "Vector3" is the name of a member of UpGun, not a type name.
  Register<UpGun>("UpGun", [](Fields<UpGun>& f) { f.Add("Vector3", &UpGun::Vector3); });
  // StickerEffect and WeaponEffect are registered by name alone, without a field function, so no
  // keys are declared for them here.
  Register<StickerEffect>("StickerEffect");
  Register<WeaponEffect>("WeaponEffect");
}

// For Projectile only the lifetime and the object left behind come from data. timeTemp is written
// in Start and isQuitting on application quit, while OwnerID and OwnerTeam are handed on in code
// when the Spawn copy is made.
void RegisterProjectiles() {
  Register<Projectile>("Projectile", [](Fields<Projectile>& f) {
    f.Add("Duration", &Projectile::Duration);
    f.Add("Spawn", &Projectile::Spawn);
  });
  Register<Explosion>("Explosion", [](Fields<Explosion>& f) {
    f.Add("IgnoreTeam", &Explosion::IgnoreTeam);
    f.Add("Duration", &Explosion::Duration);
    f.Add("Force", &Explosion::Force);
    f.Add("Radius", &Explosion::Radius);
    f.Add("Damage", &Explosion::Damage);
    f.Add("BlockerTag", &Explosion::BlockerTag);
  });
  Register<ProjectileMove>("ProjectileMove", [](Fields<ProjectileMove>& f) { f.Add("Speed", &ProjectileMove::Speed); });
  // The body reference rb is not a key in this list or in that of PhysicAddTorqueAtStart, and
  // ParticleAttraction likewise declares Target but not system.
  Register<PhysicAddForce>("PhysicAddForce", [](Fields<PhysicAddForce>& f) {
    f.Add("hoverForce", &PhysicAddForce::hoverForce);
    f.Add("torque", &PhysicAddForce::torque);
    f.Add("theButton", &PhysicAddForce::theButton);
  });
  Register<PhysicAddTorqueAtStart>("PhysicAddTorqueAtStart",
                                   [](Fields<PhysicAddTorqueAtStart>& f) { f.Add("torque", &PhysicAddTorqueAtStart::torque); });
  Register<ParticleAttraction>("ParticleAttraction",
                               [](Fields<ParticleAttraction>& f) { f.Add("Target", &ParticleAttraction::Target); });
}

void RegisterLasers() {
  Register<LaserScript>("LaserScript", [](Fields<LaserScript>& f) {
    f.Add("beamLineRendererPrefab", &LaserScript::beamLineRendererPrefab);
    f.Add("beamStartPrefab", &LaserScript::beamStartPrefab);
    f.Add("beamEndPrefab", &LaserScript::beamEndPrefab);
    f.Add("currentBeam", &LaserScript::currentBeam);
    f.Add("gunDamage", &LaserScript::gunDamage);
    f.Add("hitForce", &LaserScript::hitForce);
    f.Add("beamEndOffset", &LaserScript::beamEndOffset);
    f.Add("textureScrollSpeed", &LaserScript::textureScrollSpeed);
    f.Add("textureLengthScale", &LaserScript::textureLengthScale);
  });
  Register<LaserShoot>("LaserShoot", [](Fields<LaserShoot>& f) {
    f.Add("laserShoot", &LaserShoot::laserShoot);
    f.Add("spawnPosition", &LaserShoot::spawnPosition);
    f.Add("currentLaser", &LaserShoot::currentLaser);
    f.Add("speed", &LaserShoot::speed);
  });
  Register<LaserImpact>("LaserImpact", [](Fields<LaserImpact>& f) {
    f.Add("laserImpact", &LaserImpact::laserImpact);
    f.Add("laserEmitter", &LaserImpact::laserEmitter);
    f.Add("laserTrails", &LaserImpact::laserTrails);
  });
  Register<LaserDying>("LaserDying", [](Fields<LaserDying>& f) {
    f.Add("explodeEmitter", &LaserDying::explodeEmitter);
    f.Add("dieAfterSeconds", &LaserDying::dieAfterSeconds);
  });
  Register<LaserLight>("LaserLight", [](Fields<LaserLight>& f) { f.Add("Component", &LaserLight::Component); });
  Register<LazerGun>("LazerGun", [](Fields<LazerGun>& f) { f.Add("Laser", &LazerGun::Laser); });
  Register<LedFlash>("LedFlash", [](Fields<LedFlash>& f) {
    f.Add("Flash", &LedFlash::Flash);
    f.Add("repeatTime", &LedFlash::repeatTime);
    f.Add("delayInc", &LedFlash::delayInc);
  });
  Register<BoundFX>("BoundFX", [](Fields<BoundFX>& f) { f.Add("Sounds", &BoundFX::Sounds); });
}

// Turret exposes only its two parts: its angle limits, reach and turn rate are compile-time
// constants, so tuning them means a rebuild. TurretLookAt takes its speeds and its gun limit from
// data, in degrees and degrees per second.
void RegisterTurrets() {
  Register<Turret>("Turret", [](Fields<Turret>& f) {
    f.Add("hub", &Turret::hub);
    f.Add("barrel", &Turret::barrel);
  });
  Register<TurretLookAt>("TurretLookAt", [](Fields<TurretLookAt>& f) {
    // currentLaser is a zero-based index into laserShoot: with three entries, 0 to 2 select one
    // and 3 selects none.
    f.Add("laserShoot", &TurretLookAt::laserShoot);
    f.Add("shootPosition", &TurretLookAt::shootPosition);
    f.Add("currentLaser", &TurretLookAt::currentLaser);
    f.Add("shootSpeed", &TurretLookAt::shootSpeed);
    f.Add("targetGameobject", &TurretLookAt::targetGameobject);
    f.Add("gunGameobject", &TurretLookAt::gunGameobject);
    f.Add("turretDegreesPerSecond", &TurretLookAt::turretDegreesPerSecond);
    f.Add("gunDegreesPerSecond", &TurretLookAt::gunDegreesPerSecond);
    f.Add("maxgunAngle", &TurretLookAt::maxgunAngle);
  });
}

// The group functions are private to this source file and are called from here alone, so a new
// group has to be added to this list.
void RegisterOnce() {
  RegisterThrowing();
  RegisterShownEquipment();
  RegisterProjectiles();
  RegisterLasers();
  RegisterTurrets();
}

}  // namespace

void RegisterCombatEffectComponents() {
  // This flag is separate from the one in RegisterCombatComponents: calling that function does not
  // register the types here, so a program that needs both sets calls both.
  static std::once_flag once;
  std::call_once(once, RegisterOnce);
}

}  // namespace borvek
