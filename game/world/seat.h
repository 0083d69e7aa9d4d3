#pragma once
// A place in a vehicle that one character occupies. The vehicle's seat text says who sits
// where; the seat keeps that occupant's network identifier and, on each copy, the character it
// seated there.
#include <string>

#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterDriver;
class CharacterFootStep;
class Vehicle;

class Seat : public engine::Component {
 public:
  engine::Ref<Vehicle> VehicleRoot;  // null at start: the Vehicle on the root object
  std::string SeatID = "S1";
  std::string CharacterID;
  std::string PassengerID;  // network identifier (decimal text) of the occupant; empty = free
  bool IsDriver = false;
  bool Active = false;
  engine::Ref<CharacterDriver> passenger;
  engine::Ref<engine::GameObject> fps;  // the occupant's own "FPSItemView"
  engine::Ref<CharacterFootStep> FootStep;

  // Puts whoever this copy seated here back on foot.
  void CleanSeat();
  void CheckSeat() { Active = false; }

  void Start() override;
  void Update() override;

 private:
  // Only the local player's own hands sink and only its footstep is held, and both come back
  // when it leaves the seat.
  void HideLocalView(CharacterDriver& driver);
  void RestoreLocalView();
  bool sunk_ = false;
  engine::Vector3 viewRest_{0};
};

}  // namespace borvek
