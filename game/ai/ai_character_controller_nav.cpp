#include "game/ai/ai_character_controller_nav.h"

#include "engine/runtime/runtime.h"
#include "game/ai/ai_manager.h"
#include "game/characters/character_system.h"
#include "game/control/character_motor.h"
#include "game/shared/borvek.h"

namespace borvek {

void AICharacterControllerNav::Start() {
  AICharacterController::Start();
  if (!Decides() || NavObject.empty()) return;
  NavAgent* agent = NavObject.Instantiate(runtime(), transform().position(), transform().rotation());
  if (!agent) return;
  agent->Owner = &gameObject();
  nav = agent;
}

void AICharacterControllerNav::OnDestroy() {
  // The agent goes with its body (a scene that unloads or a game that quits takes it anyway).
  if (nav && destroyCause() == engine::DestroyCause::Destroy) runtime().Destroy(nav->gameObject());
}

void AICharacterControllerNav::Look() {
  if (AIManager* manager = Borvek::Get().aiManager.get())
    character->isSeeAround = manager->IsPlayerAround(transform().position(), DistanceMoveTo);
}

void AICharacterControllerNav::Steer() {
  CharacterSystem& body = *character;
  engine::NavMeshAgent* agent = nav ? nav->navMeshAgent.get() : nullptr;
  if (!agent || !nav->SetTarget(PositionTarget) || !agent->isOnNavMesh() || !agent->hasPath()) {
    body.MoveToPosition(PositionTarget);
    return;
  }
  // The agent walks at the body's own pace.
  const float maxSpeed = body.Motor ? body.Motor->maxForwardSpeed : 5.0f;
  agent->speed = (body.Sprint ? body.MoveSpeedMax : body.MoveSpeed) * maxSpeed;
  // At the end of a partial way the agent can go no further: the body tries straight on.
  const bool stuck = agent->pathStatus() == engine::NavMeshPathStatus::PathPartial && agent->remainingDistance() < 0.5f;
  body.MoveToPosition(stuck ? PositionTarget : agent->nextPosition());
}

}  // namespace borvek
