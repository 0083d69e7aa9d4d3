#pragma once
// A capsule moved only by Move: it sweeps through the world and slides along what it touches.
// It is a collider too (rays hit it, triggers see it) but is never pushed by the simulation.
// Teleport it by writing its transform. Disabled, it neither moves nor collides.
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace engine {

class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;          // end to end
  float skinWidth = 0.08f;   // contacts closer than this count as touching
  float stepOffset = 0.3f;   // steps up to this high are climbed
  float slopeLimit = 45;     // degrees; steeper ground acts as a wall
  float minMoveDistance = 0; // shorter moves are skipped
  int maxIterations = 4;     // slides per phase

  CharacterController();
  ColliderShape shapeKind() const override { return ColliderShape::Controller; }

  // Moves by `motion` (world units) and returns the flags of what was touched. Each contact is
  // reported to the ControllerHitListener components of this object.
  unsigned Move(const Vector3& motion);
  // Moves at `speed` (per second) horizontally with gravity; true when grounded afterwards.
  bool SimpleMove(const Vector3& speed);

  unsigned collisionFlags() const { return flags_; }
  bool isGrounded() const { return (flags_ & kCollisionBelow) != 0; }
  // The last move's actual displacement divided by the frame's (or physics step's) delta;
  // zero again once disabled (a fall before a teleport is no fall after it).
  Vector3 velocity() const { return velocity_; }
  void OnDisable() override;

 private:
  unsigned flags_ = kCollisionNone;
  Vector3 velocity_{0};
  float simpleFallSpeed_ = 0;
};

}  // namespace engine
