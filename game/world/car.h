#pragma once
// A vehicle driven by a CarControl on the same object: the server feeds it the driver's input
// and starts the engine while anyone sits in it.
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/world/car_control.h"
#include "game/world/vehicle.h"

namespace borvek {

class Car : public Vehicle {
 public:
  engine::Ref<CarControl> car;
  engine::Vector2 inputTemp{0};
  bool brakeTemp = false;

  void Drive(engine::Vector2 input, bool brake) override;
  void driving(engine::Vector3 input, bool brake);

  void Start() override;
  void Update() override;
};

}  // namespace borvek
