/*
 * Passes the character's forward input to Climb while it stays in the trigger; a collider whose
 * own object has no FPSController is ignored.
 */
#include "game/world/ladder.h"

#include "engine/physics/collider.h"
#include "engine/runtime/game_object.h"
#include "game/control/fps_controller.h"

namespace borvek {

void Ladder::OnTriggerStay(engine::Collider& other) {
  if (FPSController* controller = other.gameObject().GetComponent<FPSController>())
    controller->Climb(controller->inputDirection.z);
}

}  // namespace borvek
