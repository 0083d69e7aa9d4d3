/*
 * Turns hit messages into damage and feedback. The constructor binds the two message names to
 * their handlers, and Start looks up the damage receiver on the root object. OnHit forwards scaled
 * damage, then flashes and shows the effect; OnHitTest shares those last two steps but changes no
 * health. Without a receiver a hit still gives its feedback.
 */
#include "game/combat/hit_mark.h"

#include <cmath>
#include <limits>

#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/characters/damage_manager.h"
#include "game/combat/crosshair.h"
#include "game/items/character_inventory.h"
#include "game/shared/borvek.h"
#include "game/shared/character_link.h"
#include "game/shared/match_record.h"

namespace borvek {

HitMark::HitMark() {
  Receive("OnHit", &HitMark::OnHit);
  Receive("OnHitTest", &HitMark::OnHitTest);
}

void HitMark::Start() { DamageManage = transform().root().gameObject().GetComponent<DamageManager>(); }

int HitMark::ScaledDamage(int damage, float mult) {
  // The product is taken in double, which holds the full int range exactly. For example 7 × 0.5
  // gives 3.5 and returns 3, while -7 × 0.5 returns -3.
  const double scaled = static_cast<double>(damage) * static_cast<double>(mult);
  // NaN fails both range comparisons below, so it has to leave here before the cast.
  if (std::isnan(scaled)) return 0;
  // Past the integer range the truncation itself would be undefined.
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  if (scaled <= kLow) return std::numeric_limits<int>::min();
  if (scaled >= kHigh) return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(scaled));
}

void HitMark::OnHit(const DamagePackage& pack) {
  if (DamageManage) DamageManage->ApplyDamage(ScaledDamage(pack.Damage, DamageMult), pack.Direction, pack.ID, pack.Team);
  FlashCrosshair(pack);
  // An unfrozen zone shifts along the hit direction; a direction that isn't finite would spoil its
  // position for good.
  if (!Freeze && engine::math::IsFinite(pack.Direction))
    transform().SetPosition(transform().position() + engine::math::Normalized(pack.Direction));
  ParticleFX(pack.Position, pack.Normal);
}

void HitMark::OnHitTest(const DamagePackage& pack) {
  FlashCrosshair(pack);
  ParticleFX(pack.Position, pack.Normal);
}

void HitMark::FlashCrosshair(const DamagePackage& pack) {
  const PlayerProfile* game = Borvek::Get().profile.get();
  // The pack's ID is the shooter's, so other players' hits stop here. After that, any missing link
  // down to the held item's crosshair just ends the flash.
  if (!game || game->LocalPlayerID() != pack.ID) return;
  LocalPlayer* players = Borvek::Get().localPlayer.get();
  CharacterLink* player = players ? players->PlayingCharacterLink() : nullptr;
  CharacterInventory* inventory = player ? player->CarriedInventory() : nullptr;
  FPSItemEquipment* held = inventory ? inventory->FPSEquipment.get() : nullptr;
  if (Crosshair* crosshair = held ? held->GetComponent<Crosshair>() : nullptr) crosshair->Hit();
}

void HitMark::ParticleFX(engine::Vector3 position, engine::Vector3 normal) {
  engine::GameObject* effect = HitFX.empty() ? nullptr : HitFX.Get(runtime());
  if (!effect || !engine::math::IsFinite(position)) return;
  // A zero (or broken) normal turns nothing: the effect keeps its own rotation.
  const engine::Quaternion turn = engine::math::IsFinite(normal) ? engine::math::LookRotation(normal)
                                                                 : engine::math::kIdentity;
  // The copy removes itself after a delay of 3, so repeated hits don't pile up effects.
  if (engine::GameObject* copy = runtime().Instantiate(*effect, position, turn)) runtime().Destroy(*copy, 3);
}

}  // namespace borvek
