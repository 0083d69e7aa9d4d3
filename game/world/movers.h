#pragma once
// Two small movers on every copy: a boat bobbing where it floats, and a constant spin and drift
// (windmills, signs).
#include "engine/runtime/component.h"

namespace borvek {

class Boat : public engine::Component {
 public:
  float orgY = 0;  // rest height, taken at start
  float waveSpeed = 1;
  float moveDis = 0.2f;

  void Start() override;
  void Update() override;
};

class Turn_Move : public engine::Component {
 public:
  float TurnX = 0, TurnY = 0, TurnZ = 0;  // degrees per second
  float MoveX = 0, MoveY = 0, MoveZ = 0;  // units per second
  bool World = false;                     // world axes, else the object's own

  void Update() override;
};

}  // namespace borvek
