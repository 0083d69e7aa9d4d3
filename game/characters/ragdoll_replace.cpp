/*
 * Waits for a dead body to come to rest, then removes the rigid bodies under it and finally
 * itself. Start notes the time and settles which body to watch; Update does nothing until the
 * delay is over.
 */
#include "game/characters/ragdoll_replace.h"

#include "engine/runtime/runtime.h"

namespace borvek {

void RagdollReplace::Start() {
  timeTemp = static_cast<float>(runtime().time().time());
  if (!RootRagdoll) RootRagdoll = FirstChildBody(transform());
}

engine::Rigidbody* RagdollReplace::FirstChildBody(engine::Transform& parent) const {
  for (engine::Transform* child : parent.children()) {
    // Depth first: a child's own body wins over those below it, and those win over the next
    // sibling.
    if (auto* body = child->gameObject().GetComponent<engine::Rigidbody>()) return body;
    if (engine::Rigidbody* below = FirstChildBody(*child)) return below;
  }
  return nullptr;
}

void RagdollReplace::Update() {
  if (static_cast<float>(runtime().time().time()) < timeTemp + DisableDelay) return;
  // Applies on top of the delay: a root still moving at 0.5 after 5 seconds keeps everything
  // simulated until it slows to 0.01.
  if (RootRagdoll && engine::math::Magnitude(RootRagdoll->velocity()) > kSettledSpeed) return;
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
    // Takes the body out of the simulation now, whenever the destroy itself takes effect.
    body->isKinematic = true;
    runtime().Destroy(*body);
  }
  runtime().Destroy(*this);
}

}  // namespace borvek
