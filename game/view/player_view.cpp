/*
 * Rechecks on each late update who controls the character and switches rig and body parts to
 * opposite states, so a change of ownership shows without a notification.
 */
#include "game/view/player_view.h"

#include "engine/runtime/runtime.h"
#include "game/shared/mortal.h"
#include "game/view/fps_camera.h"

namespace borvek {

void PlayerView::Awake() {
  character = FindProvided<CharacterLink>(gameObject());
  FPScamera = GetComponentInChildren<FPSCamera>(true);
  // Keeps the rig off until Start makes the first choice.
  if (FPSCamera* rig = FPScamera.get()) rig->gameObject().SetActive(false);
}

void PlayerView::SetActive() {
  CharacterLink* c = character.get();
  const engine::NetComponent* self = c ? &c->CharacterComponent() : nullptr;
  // Without networking, Mine() is enough; a missing character counts as not local.
  const bool local = c && c->Life().Mine() && (!self->isNetworked() || self->isLocalPlayer());
  FPSCamera* rig = FPScamera.get();
  for (const auto& part : PlayerObjects)
    if (engine::GameObject* object = part.get()) object->SetActive(!local);
  if (rig) rig->gameObject().SetActive(local);
}

void PlayerView::Hide(engine::Transform& transform, bool active) {
  // Reaches direct children, not deeper descendants.
  for (engine::Transform* child : transform.children()) child->gameObject().SetActive(active);
  transform.gameObject().SetActive(active);
}

}  // namespace borvek
