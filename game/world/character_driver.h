#pragma once
// Links a character to the vehicle seat it sits in. Only the call the death step makes is here
// so far; seats and driving come with the vehicles.
#include "engine/runtime/component.h"

namespace borvek {

class CharacterDriver : public engine::Component {
 public:
  // Leaves whatever vehicle the character is in. Nothing to leave until seats exist.
  void NoVehicle() {}
};

}  // namespace borvek
