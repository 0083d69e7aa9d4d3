/*
 * Destinations come in through SetTarget, while Update ties the agent to its Owner and puts it
 * back at the body once it is too far away.
 */
#include "game/ai/ai_nav_agent.h"

#include "engine/nav/navigation_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"

namespace borvek {

void NavAgent::Awake() {
  // Agents exist where the AI decides (the server): navigation runs where they are.
  if (!runtime().GetSystem<engine::NavigationSystem>()) runtime().AddSystem<engine::NavigationSystem>(runtime());
  navMeshAgent = GetComponent<engine::NavMeshAgent>();
}

void NavAgent::Start() {
  // This draws from the runtime's random sequence, so each agent started shifts the draws that
  // follow.
  if (navMeshAgent) navMeshAgent->avoidancePriority = runtime().random().Range(0, 100);
  for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) renderer->SetEnabled(Show);
}

bool NavAgent::SetTarget(const engine::Vector3& pos) { return navMeshAgent && navMeshAgent->SetDestination(pos); }

void NavAgent::Update() {
  if (!Owner) return;
  const engine::Vector3 scale = Owner->transform().localScale();
  if (scale == engine::Vector3(0)) return;
  const engine::Vector3 body = Owner->transform().position();
  // The agent returns to the body itself, not to the edge of the limit: with a limit of 1, a
  // distance of 0.9 is left alone and 1.0 is reset.
  if (engine::math::Magnitude(transform().position() - body) >= DistanceLimit) transform().SetPosition(body);
}

}  // namespace borvek
