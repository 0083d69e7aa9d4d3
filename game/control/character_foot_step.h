#pragma once
// Footstep sounds by distance walked, on land and in water; the first step also sets the
// motor's top speeds for the ground it is on. Silent while the character sits in a vehicle.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/control/driver_link.h"
#include "game/shared/provided.h"

namespace borvek {

class CharacterMotor;

class CharacterFootStep : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audios;
  engine::Ref<CharacterMotor> motor;
  Provided<DriverLink> driver;
  float delay = 0;  // distance walked since the last step
  std::vector<std::shared_ptr<engine::AudioClip>> FoodSteps;
  std::vector<std::shared_ptr<engine::AudioClip>> FoodStepsWater;
  float Delay = 3;         // distance between steps
  bool WaterMode = false;  // set by the water trigger
  bool blocked = false;
  bool mute = false;

  void PlaySound();

  void Awake() override;
  void FixedUpdate() override;

 private:
  void PlayOne(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};

}  // namespace borvek
