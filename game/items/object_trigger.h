#pragma once
// A world object that does something when a player uses it (the interaction ray's "Pickup"),
// with a short hint for the player looking at it (a door's opener is one, in game/world).
#include <string>

#include "engine/runtime/component.h"

namespace borvek {

class CharacterLink;

class ObjectTrigger : public engine::Component {
 public:
  ObjectTrigger();

  std::string Hint;  // template: what using it does
  // The time the player last looked at it ("GetInfo"), for the hint's display.
  float hintTime = -1000;

  // Named message "Pickup", on the server side of the interaction.
  virtual void Pickup(CharacterLink* character);
  // Named message "GetInfo" while the player looks at it.
  void GetInfo();
};

}  // namespace borvek
