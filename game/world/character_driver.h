#pragma once
// Links a character to the vehicle seat it sits in. The first-person control reads DrivingSeat
// to choose between walking and driving and forwards its input here; seats, the commands to
// the server and getting in and out come with the vehicles.
#include "engine/runtime/math.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/world/seat.h"

namespace borvek {

class CharacterDriver : public engine::Component {
 public:
  engine::Ref<Seat> DrivingSeat;  // null when on foot

  // Leaves whatever vehicle the character is in.
  void NoVehicle() { DrivingSeat = nullptr; }
  // Control input of the seated driver, once per frame. Nothing to steer until vehicles exist.
  void Drive(engine::Vector2 input, bool brake) {
    (void)input;
    (void)brake;
  }
  // Asks to get out (key F, touch "Fire3"). Nothing to leave until vehicles exist.
  void OutVehicle() {}
};

}  // namespace borvek
