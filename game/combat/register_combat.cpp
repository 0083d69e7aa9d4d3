#include "game/combat/register_combat.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/combat/crosshair.h"
#include "game/combat/hit_mark.h"

namespace borvek {

namespace {

// Hit zones and the aiming mark.
void RegisterHitFeedback() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<HitMark>("HitMark", [](Fields<HitMark>& f) {
    f.Add("HitFX", &HitMark::HitFX);
    f.Add("DamageMult", &HitMark::DamageMult);
    f.Add("Freeze", &HitMark::Freeze);
  });
  Register<Crosshair>("Crosshair", [](Fields<Crosshair>& f) { f.Add("HitDuration", &Crosshair::HitDuration); });
}

void RegisterOnce() { RegisterHitFeedback(); }

}  // namespace

void RegisterCombatComponents() {
  static std::once_flag once;
  std::call_once(once, RegisterOnce);
}

}  // namespace borvek
