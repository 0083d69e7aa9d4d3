#pragma once
// This copy's time of day (0 to 1) and the sky, fog, ambient and sun colours read from three
// colour ramps at it. Nothing of it is networked: every copy runs its own day.
#include <memory>

#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class DayNightCycle : public engine::Component {
 public:
  engine::Ref<engine::Light> DirectionLight;         // the sun
  std::shared_ptr<engine::Texture> SkyColors;        // sky and fog, along its width
  std::shared_ptr<engine::Texture> LightColor;       // the sun's colour
  std::shared_ptr<engine::Texture> AmbientColor;     // the ambient light
  float TimePerDay = 2;
  float Timer = 0;
  float timeTemp = 0;
  float fade = 0;
  float MaxFade = 20;
  bool FadeOnTime = true;
  bool Freeze = false;
  bool LightRotation = false;

  void Start() override;
  void Update() override;

  // Moves the clock by one frame at the current time (the per-frame step).
  void Advance(float now, float deltaTime);
  // Colours the world for the current Timer.
  void ApplyColors();

 private:
  // A day of no length or of no steps cannot be divided into frames: the clock holds.
  bool ClockHolds() const;
};

}  // namespace borvek
