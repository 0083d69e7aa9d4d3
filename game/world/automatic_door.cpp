/*
 * Turns trigger events into a count of colliders, from which the opening flag follows; a stray
 * exit cannot push the count below zero.
 */
#include "game/world/automatic_door.h"

#include "engine/audio/audio_source.h"

namespace borvek {

void AutomaticDoor::OnTriggerEnter(engine::Collider& other) {
  (void)other;
  ++inside_;
  opening = true;
  PlaySound();
}

void AutomaticDoor::OnTriggerExit(engine::Collider& other) {
  (void)other;
  if (inside_ > 0) --inside_;
  opening = inside_ > 0;
  PlaySound();
}

void AutomaticDoor::PlaySound() {
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace borvek
