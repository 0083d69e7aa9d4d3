#pragma once
// What the local double doors share: they open while anything is inside their trigger
// volume and close when the last thing leaves, with a sound at each change. Not networked:
// every copy moves its own leaves.
#include "engine/physics/listeners.h"
#include "engine/runtime/component.h"

namespace borvek {

class AutomaticDoor : public engine::Component, public engine::TriggerListener {
 public:
  bool opening = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void PlaySound();
  // Colliders inside the volume: one leaving must not shut the door on another (or on the
  // rest of the same character).
  int inside_ = 0;
};

}  // namespace borvek
