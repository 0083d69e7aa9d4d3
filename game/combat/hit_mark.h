#pragma once
// A hit zone of a damageable object (a head, a body, a target's bull's-eye): it passes the hits
// the rays and explosions send, scaled by its multiplier, to the DamageManager at its root,
// shows its hit effect and flashes the local player's crosshair when the local player fired.
#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/shared/damage_package.h"

namespace borvek {

class DamageManager;

class HitMark : public engine::Component {
 public:
  HitMark();

  engine::Ref<DamageManager> DamageManage;           // found at start
  engine::TemplateRef<engine::GameObject> HitFX;     // shown at the hit point
  float DamageMult = 1;
  bool Freeze = false;  // true: hits do not move the zone

  void OnHit(const DamagePackage& pack);      // named message "OnHit"
  void OnHitTest(const DamagePackage& pack);  // named message "OnHitTest": feedback only
  void ParticleFX(engine::Vector3 position, engine::Vector3 normal);

  // pack damage × multiplier, held within the integer range and truncated toward zero.
  static int ScaledDamage(int damage, float mult);

  void Start() override;

 private:
  void FlashCrosshair(const DamagePackage& pack);
};

}  // namespace borvek
