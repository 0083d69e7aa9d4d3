#pragma once
// What the first-person control needs of the character's link to a vehicle: whether it sits
// in one, and where the driving input goes. CharacterDriver implements it; find it with
// FindProvided<DriverLink>.
#include "engine/runtime/math.h"

namespace borvek {

class DriverLink {
 public:
  virtual bool Seated() const = 0;
  // Control input of the seated driver, once per frame.
  virtual void Drive(engine::Vector2 input, bool brake) = 0;
  // Asks to get out.
  virtual void OutVehicle() = 0;
  // Back on foot where it stands (its body is hidden or its vehicle gone).
  virtual void NoVehicle() = 0;

 protected:
  ~DriverLink() = default;
};

}  // namespace borvek
