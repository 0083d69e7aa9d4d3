/*
 * Adds up the distance the character's motor has covered and plays a random footstep clip each
 * time it reaches the step length. PlaySound also sets the step length and the motor's top speeds
 * for land or water.
 */
#include "game/control/character_foot_step.h"

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/control/character_motor.h"

namespace borvek {

void CharacterFootStep::Awake() {
  if (!audios) audios = GetComponent<engine::AudioSource>();
  if (!motor) motor = GetComponent<CharacterMotor>();
  if (!driver) driver = FindProvided<DriverLink>(gameObject());
}

void CharacterFootStep::FixedUpdate() {
  CharacterMotor* m = motor.get();
  if (!m) return;
  // PlaySound runs before blocked is cleared, so setting blocked silences one step and skips its
  // speed change.
  if (m->enabled() && m->grounded && delay >= Delay) {
    PlaySound();
    delay = 0;
    blocked = false;
  }
  if (DriverLink* d = driver.get()) mute = d->Seated();
  // Speed times step time is distance: at 9 units per second, a Delay of 3.1 gives a step about
  // every 0.34 s.
  if (delay < Delay) delay += engine::math::Magnitude(m->movement.velocity) * runtime().time().deltaTime();
}

void CharacterFootStep::PlayOne(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  if (mute) return;
  const std::shared_ptr<engine::AudioClip>* clip = runtime().random().Pick(clips);
  if (engine::AudioSource* source = audios.get(); source && clip && *clip) source->PlayOneShot(*clip);
}

void CharacterFootStep::PlaySound() {
  if (blocked) return;
  CharacterMotor* m = motor.get();
  const auto& clips = WaterMode ? FoodStepsWater : FoodSteps;
  if (clips.empty()) return;  // no sounds for this ground: nothing changes either
  PlayOne(clips);
  // Set even while muted, since mute only stops the clip inside PlayOne.
  const float speed = WaterMode ? 4.0f : 9.0f;
  Delay = WaterMode ? 2.6f : 3.1f;
  if (m) m->maxForwardSpeed = m->maxSidewaysSpeed = m->maxBackwardsSpeed = speed;
}

}  // namespace borvek
