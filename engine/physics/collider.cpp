/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and the other
 * methods reach the world's record through its slot. Refresh only marks that record dirty, and
 * attachedRigidbody flushes a dirty one before reading it. The hit structures answer with the
 * transforms of the objects they name.
 */
#include "engine/physics/collider.h"

#include "engine/physics/bullet_world.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace engine {

void Collider::OnEnable() { Physics(runtime()).impl().Add(*this); }

void Collider::OnDisable() {
  // Leaving with the scene or the game tells nobody.
  bool notify = destroyCause() == DestroyCause::None || destroyCause() == DestroyCause::Destroy;
  if (auto* world = runtime().GetSystem<PhysicsWorld>()) world->impl().Remove(*this, notify);
}

Rigidbody* Collider::attachedRigidbody() const {
  ColliderSlot* s = SlotOf(*this);
  if (!s) return nullptr;
  if (s->dirty) Physics(runtime()).impl().Flush();
  return s->attached ? s->attached->rigidbody : nullptr;
}

Vector3 Collider::worldCenter() const { return transform().TransformPoint(center); }

void Collider::Refresh() {
  if (ColliderSlot* s = SlotOf(*this)) Physics(runtime()).impl().MarkDirty(*s);
}

// The body's transform wins, so a hit on a child collider gives the object that moves.
Transform* RaycastHit::transform() const {
  if (rigidbody) return &rigidbody->transform();
  return gameObject ? &gameObject->transform() : nullptr;
}

Transform* Collision::transform() const {
  if (rigidbody) return &rigidbody->transform();
  return gameObject ? &gameObject->transform() : nullptr;
}

Transform* ControllerColliderHit::transform() const {
  return gameObject ? &gameObject->transform() : nullptr;
}

}  // namespace engine
