#include "game/world/car.h"

namespace borvek {

void Car::Start() {
  Vehicle::Start();
  car = GetComponent<CarControl>();
}

void Car::Drive(engine::Vector2 input, bool brake) {
  driving(engine::Vector3(input.x, input.y, 0), brake);
  Vehicle::Drive(input, brake);
}

void Car::driving(engine::Vector3 input, bool brake) {
  brakeTemp = brake;
  incontrol = input.x != 0 || input.y != 0 || brake;
  inputTemp = engine::Vector2(input.x, input.y);
}

void Car::Update() {
  if (IsServerCopy()) {
    CarControl* control = car.get();
    if (incontrol && control) control->Controller(inputTemp, brakeTemp);
    if (control) control->IsEngineStarted = hasDriver;
  }
  UpdateFunction();
  // Input held when the driver leaves is not a passenger's to drive with.
  UpdateDriver();
}

}  // namespace borvek
