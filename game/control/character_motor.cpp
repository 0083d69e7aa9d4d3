// Sections: creation · per step (platform bookkeeping, the motion step) · input and gravity ·
// helpers · contacts · platform landing routine.
#include "game/control/character_motor.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"
#include "game/shared/mortal.h"

namespace borvek {

namespace {

using engine::Vector3;

Vector3 Horizontal(const Vector3& v) { return Vector3(v.x, 0, v.z); }

float SquaredLength(const Vector3& v) { return glm::dot(v, v); }

// Projection of v onto the line of `onto`; zero when `onto` is zero.
Vector3 Project(const Vector3& v, const Vector3& onto) {
  // The guard avoids dividing by zero for a missing direction. Example: (3, 0, 4) onto (2, 0, 0)
  // has dot 6 and square 4, which gives (3, 0, 0).
  const float square = SquaredLength(onto);
  return square > 1e-12f ? onto * (glm::dot(v, onto) / square) : Vector3(0);
}

// Spherical interpolation of unit directions, t within 0..1; a missing target keeps `from`.
Vector3 SlerpDirection(const Vector3& from, const Vector3& to, float t) {
  t = engine::math::Clamp01(t);
  const Vector3 a = engine::math::Normalized(from);
  const Vector3 b = engine::math::Normalized(to);
  if (SquaredLength(b) == 0) return a;
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
  // clamp prevents that.
  const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  if (angle < 1e-5f) return a;
  Vector3 axis = glm::cross(a, b);
  // Opposite directions have no single axis to turn about, so the start direction is kept.
  if (SquaredLength(axis) < 1e-12f) return a;
  axis = glm::normalize(axis);
  return glm::angleAxis(angle * t, axis) * a;
}

}  // namespace

// ---- creation ----

CharacterMotor::CharacterMotor() {
  // Slope in degrees against a speed factor: full speed downhill and on the level, falling to
  // nothing at a vertical climb.
  slopeSpeedMultiplier.keys = {{-90, 1}, {0, 1}, {90, 0}};
}

void CharacterMotor::Awake() {
  controller = GetComponent<engine::CharacterController>();
  character = FindProvided<CharacterLink>(gameObject());
}

float CharacterMotor::Now() const { return static_cast<float>(runtime().time().time()); }
float CharacterMotor::StepTime() const { return runtime().time().deltaTime(); }

// Jumping, falling off and landing all ask this one question, so a platform velocity is added on
// leaving and taken off on landing under the same modes.
bool CharacterMotor::TransfersOnLeave() const {
  const MovementTransferOnJump t = movingPlatform.movementTransfer;
  return movingPlatform.enabled &&
         (t == MovementTransferOnJump::InitTransfer || t == MovementTransferOnJump::PermaTransfer);
}

// ---- per step ----

void CharacterMotor::FixedUpdate() {
  // Platform velocity is measured in the physics step even when the motion itself runs per frame.
  // It comes before the motion, which may hand that velocity to a jump.
  PlatformBookkeeping();
  if (useFixedUpdate) UpdateFunction();
}

void CharacterMotor::Update() {
  if (!useFixedUpdate) UpdateFunction();
}

void CharacterMotor::PlatformBookkeeping() {
  if (!movingPlatform.enabled) return;
  CharacterMotorMovingPlatform& p = movingPlatform;
  engine::GameObject* platform = p.activePlatform.get();
  if (!platform) {
    p.platformVelocity = Vector3(0);
    return;
  }
  const float dt = StepTime();
  const engine::Matrix4 now = platform->transform().localToWorldMatrix();
  // On a platform just adopted, this pass only stores its matrix; the velocity is measured from
  // the next one on.
  if (!p.newPlatform && dt > 0) {
    // The same local point is put through the new and the old matrix, so a turning platform counts
    // as well as a sliding one. A point that moved 0.1 in 0.02 s gives a velocity of 5.
    const Vector3 current(now * glm::vec4(p.activeLocalPoint, 1));
    const Vector3 before(p.lastMatrix * glm::vec4(p.activeLocalPoint, 1));
    p.platformVelocity = (current - before) / dt;
  }
  p.lastMatrix = now;
  p.newPlatform = false;
}

void CharacterMotor::UpdateFunction() {
  Vector3 velocity = movement.velocity;
  engine::CharacterController* cc = controller.get();
  if (!cc || !cc->isActiveAndEnabled()) return;
  // A character that is not ours is not simulated here unless IsServerControl is set, so its
  // position is left to others.
  if (CharacterLink* c = character.get(); c && !c->Life().Mine() && !IsServerControl) return;
  // A paused clock (time scale 0 in the per-frame mode) gives no step to divide by.
  const float dt = StepTime();
  if (!(dt > 0)) return;
  engine::Transform& tr = transform();

  // Input comes first because it clears the vertical part in the air; the gravity step then
  // restores it from movement.velocity, which still holds the last step's result.
  velocity = ApplyInputVelocityChange(velocity);
  velocity = ApplyGravityAndJumping(velocity);

  // Ride the platform: its motion since the last step, then its turn about the vertical.
  moveDistance = Vector3(0);
  if (MoveWithPlatform()) {
    engine::Transform& platform = movingPlatform.activePlatform->transform();
    // The contact point was stored in platform space at the end of the last step; where it lies
    // now, less where it lay then, is the ride.
    const Vector3 newGlobalPoint = platform.TransformPoint(movingPlatform.activeLocalPoint);
    moveDistance = newGlobalPoint - movingPlatform.activeGlobalPoint;
    // Standing on still ground leaves only rounding noise here: not worth a second sweep.
    if (SquaredLength(moveDistance) > 1e-10f) {
      VelocityDirection = moveDistance;
      cc->Move(moveDistance);
    }
    const engine::Quaternion newGlobalRotation = platform.rotation() * movingPlatform.activeLocalRotation;
    const engine::Quaternion difference = newGlobalRotation * glm::inverse(movingPlatform.activeGlobalRotation);
    float yaw = engine::math::EulerAngles(difference).y;
    // Brings the angle to the range around zero, so 350 becomes -10. Otherwise a tiny backward
    // turn would read as nearly 360 and pass the noise check below.
    if (yaw > 180) yaw -= 360;
    if (std::abs(yaw) > 1e-4f) tr.Rotate(Vector3(0, yaw, 0), true);
  }

  // Taken after the platform ride, so the velocity worked out below holds only the character's own
  // motion.
  const Vector3 lastPosition = tr.position();
  Vector3 currentMovementOffset = velocity * dt;
  // Pressing down by at least the step height keeps a walker in contact on stairs and descents.
  // With a step offset of 0.3 and 0.1 of level motion, the extra drop is 0.3.
  const float pushDownOffset = std::max(cc->stepOffset, engine::math::Magnitude(Horizontal(currentMovementOffset)));
  if (grounded) currentMovementOffset -= pushDownOffset * engine::math::kUp;

  // On a ladder only the climb lifts us; stepping back off it needs ground under the feet
  // (touched in this step so far or in the last one).
  if (climb) {
    // Climb has already moved the character up, so the vertical part is removed here to avoid
    // working against it.
    currentMovementOffset.y = 0;
    const bool touchingGround = ongroundtest || IsGroundedTest();
    if (glm::dot(tr.forward(), engine::math::Normalized(velocity)) < 0 && !touchingGround) {
      currentMovementOffset.x = 0;
      currentMovementOffset.z = 0;
    }
  }

  // The hit platform and ground normal are cleared right before the sweep because
  // OnControllerColliderHit fills them in during it. Clearing them earlier would take the last
  // normal away from the slope and jump code above.
  movingPlatform.hitPlatform = nullptr;
  groundNormal = Vector3(0);
  VelocityDirection = currentMovementOffset;
  movement.collisionFlags = cc->Move(currentMovementOffset);
  movement.lastHitPoint = movement.hitPoint;
  lastGroundNormal = groundNormal;

  // A newly touched platform starts from its present matrix and is marked new, so its first
  // velocity is not measured against the matrix of the previous one.
  if (movingPlatform.enabled && movingPlatform.hitPlatform && movingPlatform.activePlatform != movingPlatform.hitPlatform) {
    movingPlatform.activePlatform = movingPlatform.hitPlatform;
    movingPlatform.lastMatrix = movingPlatform.activePlatform->transform().localToWorldMatrix();
    movingPlatform.newPlatform = true;
  }

  // Keep only the share of the wanted horizontal velocity that the world let through.
  const Vector3 oldHVelocity = Horizontal(velocity);
  movement.velocity = (tr.position() - lastPosition) / dt;
  const Vector3 newHVelocity = Horizontal(movement.velocity);
  // Without wanted level motion, sideways displacement from contacts is dropped; this also keeps
  // the division below away from zero.
  if (oldHVelocity == Vector3(0)) {
    movement.velocity = Vector3(0, movement.velocity.y, 0);
  } else {
    // Wanting (4, 0, 0) and getting (1, 0, 3) gives 4 / 16 = 0.25, so (1, 0, 0) is kept: sliding
    // along a wall adds no sideways speed. The clamp rules out a reversal or a gain.
    const float projected = glm::dot(newHVelocity, oldHVelocity) / SquaredLength(oldHVelocity);
    movement.velocity = oldHVelocity * engine::math::Clamp01(projected) + movement.velocity.y * engine::math::kUp;
  }

  if (movement.velocity.y < velocity.y - 0.001f) {
    if (movement.velocity.y < 0) {
      movement.velocity.y = velocity.y;  // the ground pushed harder than gravity
    } else {
      jumping.holdingJumpButton = false;  // something above stopped the rise
    }
  }

  // A jump has already cleared grounded, so it does not pass through here and sends OnJump without
  // OnFall.
  if (grounded && !IsGroundedTest()) {
    grounded = false;
    if (TransfersOnLeave()) {
      movement.frameVelocity = movingPlatform.platformVelocity;
      movement.velocity += movingPlatform.platformVelocity;
    }
    gameObject().SendMessage("OnFall");
    // Undo the push-down of a step that found no ground.
    tr.SetPosition(tr.position() + pushDownOffset * engine::math::kUp);
  } else if (!grounded && IsGroundedTest()) {
    grounded = true;
    jumping.jumping = false;
    StartRoutine(SubtractNewPlatformVelocity());
    gameObject().SendMessage("OnLand");
  }

  if (MoveWithPlatform()) {
    engine::Transform& platform = movingPlatform.activePlatform->transform();
    // The centre of the capsule's lower sphere, not the feet: centre 1, height 2 and radius 0.4
    // give a point 0.4 above the origin.
    movingPlatform.activeGlobalPoint =
        tr.position() + engine::math::kUp * (cc->center.y - cc->height * 0.5f + cc->radius);
    movingPlatform.activeLocalPoint = platform.InverseTransformPoint(movingPlatform.activeGlobalPoint);
    movingPlatform.activeGlobalRotation = tr.rotation();
    movingPlatform.activeLocalRotation = glm::inverse(platform.rotation()) * movingPlatform.activeGlobalRotation;
  }

  // Both marks last for one step, so a ladder has to call Climb again before each step to keep
  // gravity off.
  climb = false;
  ongroundtest = false;
  OjectVelocity = cc->velocity();
}

// ---- input and gravity ----

Vector3 CharacterMotor::ApplyInputVelocityChange(Vector3 velocity) {
  // This clears the stored input itself, so the direction has to be set again once control
  // returns.
  if (!canControl) inputMoveDirection = Vector3(0);

  Vector3 desiredVelocity;
  if (grounded && TooSteep()) {
    // Downhill is the level part of the ground normal. Input along that line is scaled by
    // speedControl and input across it by sidewaysControl, so steering bends the slide without
    // replacing it.
    const Vector3 slideDirection = engine::math::Normalized(Horizontal(groundNormal));
    const Vector3 projectedMoveDir = Project(inputMoveDirection, slideDirection);
    desiredVelocity = slideDirection + projectedMoveDir * sliding.speedControl +
                      (inputMoveDirection - projectedMoveDir) * sliding.sidewaysControl;
    desiredVelocity *= sliding.slidingSpeed;
  } else {
    desiredVelocity = GetDesiredHorizontalVelocity();
  }

  if (movingPlatform.enabled && movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer) {
    desiredVelocity += movement.frameVelocity * 10.0f;
    desiredVelocity.y = 0;
  }

  if (grounded) {
    desiredVelocity = AdjustGroundVelocityToNormal(desiredVelocity, groundNormal);
  } else {
    // Keeps fall speed out of the acceleration limit below, which would otherwise be spent on
    // vertical change.
    velocity.y = 0;
  }

  const float maxVelocityChange = GetMaxAcceleration(grounded) * StepTime();
  // The change is capped by length: an acceleration of 30 over 0.02 s allows 0.6, so a wanted
  // change of 2 is cut to 0.6 in the same direction.
  Vector3 velocityChangeVector = desiredVelocity - velocity;
  if (SquaredLength(velocityChangeVector) > maxVelocityChange * maxVelocityChange)
    velocityChangeVector = engine::math::Normalized(velocityChangeVector) * maxVelocityChange;

  // A sharp turn (or a stop) first takes half the way at once.
  if (glm::dot(engine::math::Normalized(desiredVelocity), engine::math::Normalized(velocity)) < 0.9f)
    velocity = engine::math::Lerp(velocity, desiredVelocity, 0.5f);

  if (grounded || canControl) velocity += velocityChangeVector;
  // Following a slope upward gives the velocity a rising part; it is dropped so that walking alone
  // does not launch the character.
  if (grounded) velocity.y = std::min(velocity.y, 0.0f);
  return velocity;
}

Vector3 CharacterMotor::ApplyGravityAndJumping(Vector3 velocity) {
  // On a ladder neither gravity nor a jump applies.
  if (climb) return velocity;
  const float now = Now();
  const float dt = StepTime();

  if (!(inputJump && canControl)) {
    jumping.holdingJumpButton = false;
    // A value of -100 means that no press is waiting; the line below stamps a press only in that
    // state, so holding the button does not renew the time.
    jumping.lastButtonDownTime = -100;
  }
  if (inputJump && jumping.lastButtonDownTime < 0 && canControl) jumping.lastButtonDownTime = now;

  if (grounded) {
    // Starts from zero or below, so a leftover rise is lost on the ground and the character is
    // pressed into it.
    velocity.y = std::min(0.0f, velocity.y) - gravity * dt;
  } else {
    velocity.y = movement.velocity.y - 2 * gravity * dt;
    // While held, the jump takes back half of the doubled gravity for a while.
    if (jumping.jumping && jumping.holdingJumpButton &&
        now < jumping.lastStartTime + jumping.extraHeight / CalculateJumpVerticalSpeed(jumping.baseHeight))
      velocity += jumping.jumpDir * gravity * dt;
    velocity.y = std::max(velocity.y, -maxFallSpeed);
  }

  if (grounded) {
    // A press shortly before landing still counts: pressed at 10.00 and landing at 10.15 jumps,
    // landing at 10.25 does not.
    if (jumping.enabled && canControl && now - jumping.lastButtonDownTime < 0.2f) {
      // Cleared before the move so that UpdateFunction does not apply its push-down and cancel the
      // jump.
      grounded = false;
      jumping.jumping = true;
      jumping.lastStartTime = now;
      jumping.lastButtonDownTime = -100;
      jumping.holdingJumpButton = true;
      jumping.jumpDir = SlerpDirection(engine::math::kUp, groundNormal,
                                       TooSteep() ? jumping.steepPerpAmount : jumping.perpAmount);
      // Removes the gravity just added, so the take-off speed does not depend on the step length.
      velocity.y = 0;
      velocity += jumping.jumpDir * CalculateJumpVerticalSpeed(jumping.baseHeight);
      if (TransfersOnLeave()) {
        movement.frameVelocity = movingPlatform.platformVelocity;
        velocity += movingPlatform.platformVelocity;
      }
      gameObject().SendMessage("OnJump");
    } else {
      jumping.holdingJumpButton = false;
    }
  }
  return velocity;
}

// ---- helpers ----

void CharacterMotor::Climb(float speed) {
  // Marked even when the step time is zero or the speed is not finite, so the next motion step
  // still treats the character as climbing. A speed of 2 over 0.02 s lifts it by 0.04, directly
  // and without a collision sweep.
  climb = true;
  const float dt = StepTime();
  if (!(dt > 0) || !std::isfinite(speed)) return;
  engine::Transform& moved = controller ? controller->transform() : transform();
  moved.SetPosition(moved.position() + engine::math::kUp * (speed * dt));
}

void CharacterMotor::SetVelocity(const Vector3& velocity) {
  // Marks the character airborne so that the next step takes over the vertical speed instead of
  // limiting it to zero and pushing down.
  grounded = false;
  movement.velocity = velocity;
  movement.frameVelocity = Vector3(0);
  gameObject().SendMessage("OnExternalVelocity", true);
}

bool CharacterMotor::MoveWithPlatform() const {
  // PermaLocked keeps the character tied to its platform in the air too; the other modes ride only
  // while grounded.
  return movingPlatform.enabled &&
         (grounded || movingPlatform.movementTransfer == MovementTransferOnJump::PermaLocked) &&
         movingPlatform.activePlatform;
}

bool CharacterMotor::TooSteep() const {
  const float limit = controller ? controller->slopeLimit : 45.0f;
  // The y of a unit normal is the cosine of the slope: at a limit of 45 degrees, 0.6 (about 53
  // degrees) is below 0.707 and too steep. A zero normal also counts as too steep, so callers
  // check for ground as well.
  return groundNormal.y <= std::cos(glm::radians(limit));
}

Vector3 CharacterMotor::GetDesiredHorizontalVelocity() const {
  const engine::Transform& tr = transform();
  // Worked out in the character's own space because the speeds ahead, back and sideways differ.
  const Vector3 desiredLocalDirection = tr.InverseTransformDirection(inputMoveDirection);
  float maxSpeed = MaxSpeedInDirection(desiredLocalDirection);
  if (grounded) {
    // The slope is read from the actual motion of the last step, not from the ground normal, so
    // walking level across a hillside is not slowed.
    const float rise = std::clamp(engine::math::Normalized(movement.velocity).y, -1.0f, 1.0f);
    maxSpeed *= slopeSpeedMultiplier.Evaluate(glm::degrees(std::asin(rise)));
  }
  return tr.TransformDirection(desiredLocalDirection * maxSpeed);
}

// Tilts the velocity into the ground plane and keeps its length. Example: (0, 0, 2) on a normal of
// (0, 0.8, -0.6) becomes (0, 1.2, 1.6), still of length 2.
Vector3 CharacterMotor::AdjustGroundVelocityToNormal(const Vector3& velocity, const Vector3& normal) {
  const Vector3 sideways = glm::cross(engine::math::kUp, velocity);
  return engine::math::Normalized(glm::cross(sideways, normal)) * engine::math::Magnitude(velocity);
}

float CharacterMotor::CalculateJumpVerticalSpeed(float targetJumpHeight) const {
  // The take-off speed for a height under single gravity: height 1 and gravity 20 give about 6.3.
  // The air step pulls twice as hard, so without the hold boost a straight jump reaches about half
  // that height. Negative products give 0 instead of NaN.
  return std::sqrt(std::max(0.0f, 2 * targetJumpHeight * gravity));
}

float CharacterMotor::MaxSpeedInDirection(const Vector3& d) const {
  if (d == Vector3(0) || !(maxSidewaysSpeed > 0)) return 0;
  // The boost enters the forward and backward factor twice and the final length once.
  const float zAxisEllipseMultiplier =
      ((d.z > 0 ? maxForwardSpeed : maxBackwardsSpeed) * boostMults / maxSidewaysSpeed) * boostMults;
  if (!(std::abs(zAxisEllipseMultiplier) > 0)) return std::abs(d.x) > 0 ? maxSidewaysSpeed * boostMults : 0;
  // Top speed follows an ellipse. With no boost, 10 forward and 5 sideways, the multiplier is 2:
  // straight ahead gives 10, and the diagonal (1, 0, 1) gives about 6.3.
  const Vector3 temp = engine::math::Normalized(Vector3(d.x, 0, d.z / zAxisEllipseMultiplier));
  return engine::math::Magnitude(Vector3(temp.x, 0, temp.z * zAxisEllipseMultiplier)) * maxSidewaysSpeed * boostMults;
}

// ---- contacts ----

void CharacterMotor::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  // Only upward-facing contacts met while moving down count as ground, and among several the
  // flattest wins: after a normal with y 0.7, one with 0.95 replaces it.
  if (!(hit.normal.y > 0 && hit.normal.y > groundNormal.y && hit.moveDirection.y < 0)) return;
  const Vector3 apart = hit.point - movement.lastHitPoint;
  // The limit is on squared distance, so about 0.03 apart. A nearer contact keeps the last step's
  // normal, which steadies it at edges.
  if (SquaredLength(apart) > 0.001f || lastGroundNormal == Vector3(0))
    groundNormal = hit.normal;
  else
    groundNormal = lastGroundNormal;
  movingPlatform.hitPlatform = hit.collider ? &hit.collider->gameObject() : nullptr;
  movement.hitPoint = hit.point;
  movement.frameVelocity = Vector3(0);
  ongroundtest = true;
}

// ---- platform landing ----

engine::Routine CharacterMotor::SubtractNewPlatformVelocity() {
  if (!TransfersOnLeave()) co_return;
  // A new platform has no measured velocity yet: one physics step stores its matrix and the next
  // measures it, hence the two waits before the subtraction.
  if (movingPlatform.newPlatform) {
    engine::GameObject* platform = movingPlatform.activePlatform.get();
    co_await engine::NextPhysicsStep{};
    co_await engine::NextPhysicsStep{};
    if (grounded && platform && platform == movingPlatform.activePlatform.get()) co_await engine::NextFrame{};
  }
  // The velocity becomes relative to the platform, which from now on carries the character itself.
  movement.velocity -= movingPlatform.platformVelocity;
}

}  // namespace borvek
