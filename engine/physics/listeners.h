#pragma once
// Interfaces that components inherit to hear about physics events. Events go to every enabled
// component of each side's object, and also of the object of the body the collider belongs to.
//
//   class Door : public engine::Component, public engine::TriggerListener {
//    public:
//     void OnTriggerEnter(engine::Collider& other) override;
//   };
//
// Events run after each physics step. When a collider is disabled or destroyed while touching,
// the other side hears the exit at once (the removed side does not).
#include "engine/physics/physics_types.h"

namespace engine {

class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
};

class CollisionListener {
 public:
  virtual ~CollisionListener() = default;
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
};

// Components of a character controller's object hear each contact during Move.
class ControllerHitListener {
 public:
  virtual ~ControllerHitListener() = default;
  virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
};

}  // namespace engine
