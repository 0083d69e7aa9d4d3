#pragma once
// Turns a wanted walking direction into motion of the character's capsule. Only the inputs
// and outputs the character base uses are here so far; the walking itself comes with the
// motor's own work.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace borvek {

class CharacterMotor : public engine::Component {
 public:
  bool canControl = true;
  engine::Vector3 inputMoveDirection{0};  // world space; its length scales the speed
  bool inputJump = false;
  bool IsServerControl = false;
  engine::Vector3 OjectVelocity{0};       // the capsule's velocity after the step (animation)

  // Drops pending input (death and revival).
  void Reset() {
    inputJump = false;
    inputMoveDirection = engine::Vector3(0);
  }
};

}  // namespace borvek
