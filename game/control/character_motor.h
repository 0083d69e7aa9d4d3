#pragma once
// Turns a wanted walking direction and a jump flag into motion of the character's capsule:
// walking with acceleration limits, slopes and sliding, buffered jumps with extra height while
// held, doubled gravity in the air, ladders and moving platforms. Runs on the owner's copy
// (or every copy with IsServerControl); the others follow the character's synchronisation.
//
// Inputs: CharacterSystem::MoveTo writes inputMoveDirection, FPSController writes inputJump and
// boostMults and calls Climb. Messages to its own object: "OnFall", "OnLand", "OnJump"
// (hooks, nobody needs to answer) and "OnExternalVelocity" (an answer is expected).
#include "engine/physics/character_controller.h"
#include "engine/physics/listeners.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/control/character_motor_states.h"
#include "game/control/speed_curve.h"
#include "game/shared/character_link.h"
#include "game/shared/provided.h"

namespace borvek {


class CharacterMotor : public engine::Component, public engine::ControllerHitListener {
 public:
  CharacterMotor();

  bool canControl = true;
  float boostMults = 1;  // sprint factor, eased back to 1 by the first-person controller
  float maxForwardSpeed = 5;
  float maxSidewaysSpeed = 5;
  float maxBackwardsSpeed = 5;
  bool useFixedUpdate = true;          // step per physics step, else per frame
  engine::Vector3 moveDistance{0};     // what a platform moved us by in this step
  engine::Vector3 VelocityDirection{0};  // the last offset handed to the controller
  SpeedCurve slopeSpeedMultiplier;     // speed factor by slope angle (degrees) of the velocity
  float maxGroundAcceleration = 30;
  float maxAirAcceleration = 20;
  float gravity = 10;
  float maxFallSpeed = 20;
  engine::Vector3 inputMoveDirection{0};  // world space; its length scales the speed
  bool inputJump = false;
  CharacterMotorMovement movement;
  Provided<CharacterLink> character;
  bool IsServerControl = false;
  CharacterMotorJumping jumping;
  CharacterMotorMovingPlatform movingPlatform;
  CharacterMotorSliding sliding;
  bool grounded = true;
  engine::Vector3 groundNormal{0};
  engine::Vector3 OjectVelocity{0};  // the capsule's velocity after the step (animation)
  engine::Vector3 lastGroundNormal{0};
  engine::Ref<engine::CharacterController> controller;
  bool climb = false;         // a ladder moved us in this step
  bool ongroundtest = false;  // touched ground from above in this step

  // ---- operations ----
  void Climb(float speed);
  void Reset() {
    inputJump = false;
    inputMoveDirection = engine::Vector3(0);
  }
  void SetVelocity(const engine::Vector3& velocity);
  void SetControllable(bool controllable) { canControl = controllable; }
  bool IsJumping() const { return jumping.jumping; }
  bool IsSliding() const { return grounded && sliding.enabled && TooSteep(); }
  bool IsTouchingCeiling() const { return (movement.collisionFlags & engine::kCollisionAbove) != 0; }
  bool IsGrounded() const { return grounded; }
  engine::Vector3 GetDirection() const { return inputMoveDirection; }

  // ---- engine hooks ----
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  // ---- the step and its parts ----
  void UpdateFunction();
  engine::Vector3 ApplyInputVelocityChange(engine::Vector3 velocity);
  engine::Vector3 ApplyGravityAndJumping(engine::Vector3 velocity);
  bool MoveWithPlatform() const;
  bool IsGroundedTest() const { return groundNormal.y > 0.01f; }
  bool TooSteep() const;
  engine::Vector3 GetDesiredHorizontalVelocity() const;
  static engine::Vector3 AdjustGroundVelocityToNormal(const engine::Vector3& velocity, const engine::Vector3& normal);
  float GetMaxAcceleration(bool onGround) const { return onGround ? maxGroundAcceleration : maxAirAcceleration; }
  float CalculateJumpVerticalSpeed(float targetJumpHeight) const;
  float MaxSpeedInDirection(const engine::Vector3& desiredMovementDirection) const;
  engine::Routine SubtractNewPlatformVelocity();

 private:
  void PlatformBookkeeping();
  float Now() const;
  float StepTime() const;
  bool TransfersOnLeave() const;
};

}  // namespace borvek
