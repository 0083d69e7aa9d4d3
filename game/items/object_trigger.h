#pragma once
// A world object that does something when a player uses it (the interaction ray's "Pickup"),
// with a short hint for the player looking at it. DoorOpener opens its door with the door's
// own key: a locked door is opened by its opener only, never by walking up to it.
#include <string>

#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterSystem;
class DoorFrame;

class ObjectTrigger : public engine::Component {
 public:
  ObjectTrigger();

  std::string Hint;  // template: what using it does
  // The time the player last looked at it ("GetInfo"), for the hint's display.
  float hintTime = -1000;

  // Named message "Pickup", on the server side of the interaction.
  virtual void Pickup(CharacterSystem* character);
  // Named message "GetInfo" while the player looks at it.
  void GetInfo();
};

class DoorOpener : public ObjectTrigger {
 public:
  engine::Ref<DoorFrame> Door;
  void Pickup(CharacterSystem* character) override;
};

}  // namespace borvek
