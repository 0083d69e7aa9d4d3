/*
 * Runs a day clock from 0 to 1 and colours the scene from it. Update first advances Timer, then
 * ApplyColors uses it as the horizontal position in the colour ramps. With FadeOnTime the clock
 * eases after a stepped target, fade; otherwise it grows evenly with frame time.
 */
#include "game/world/day_night_cycle.h"

#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace borvek {

void DayNightCycle::Start() {
  timeTemp = static_cast<float>(runtime().time().time());
  // The target starts at the preset time, so the clock does not drift back towards 0 first.
  fade = Timer;
}

bool DayNightCycle::ClockHolds() const {
  // Written as a negation so that NaN holds the clock as well.
  if (Freeze || !(TimePerDay > 0)) return true;
  return FadeOnTime && !(MaxFade > 0);
}

void DayNightCycle::Advance(float now, float deltaTime) {
  if (ClockHolds()) return;
  if (FadeOnTime) {
    // With 2 s per day and 20 steps, the target moves 0.05 every 0.1 s.
    if (now >= timeTemp + TimePerDay / MaxFade) {
      timeTemp = now;
      fade += 1 / MaxFade;
    }
    if (fade > 1) {
      fade = 0;
      Timer = 0;
    }
    // Each frame closes a tenth of the gap: from 0.5 towards 0.55 gives 0.505.
    Timer = Timer + (fade - Timer) / 10;
  } else if (Timer <= 1) {
    Timer += deltaTime / TimePerDay;
  } else {
    Timer = 0;
  }
}

void DayNightCycle::ApplyColors() {
  engine::Light* sun = DirectionLight.get();
  // A quarter of the day, 0.25, turns the sun to 90 degrees.
  if (sun && LightRotation) sun->transform().SetRotation(engine::math::Euler(Timer * 360, 0, 0));
  engine::RenderSettings& settings = engine::RenderSettings::Of(runtime());
  if (SkyColors) {
    const engine::Color sky = SkyColors->GetPixelBilinear(Timer, 0);
    // The sky material is the scene's; a scene without one gets its own here.
    if (!settings.skybox) settings.skybox = std::make_shared<engine::Material>();
    settings.skybox->SetColor("_Tint", sky);
    settings.fogColor = sky;
  }
  if (AmbientColor) settings.ambientLight = AmbientColor->GetPixelBilinear(Timer, 0);
  if (sun && LightColor) sun->color = LightColor->GetPixelBilinear(Timer, 0);
}

void DayNightCycle::Update() {
  Advance(static_cast<float>(runtime().time().time()), runtime().time().deltaTime());
  ApplyColors();
}

}  // namespace borvek
