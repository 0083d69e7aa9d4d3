#pragma once
// A navigation-mesh agent that walks ahead of the body it belongs to: the brain sends it to the
// goal and the body follows it. It never runs more than DistanceLimit ahead; there it waits for
// the body to catch up. It lives on the server only, beside the brain that made it.
#include "engine/nav/nav_mesh_agent.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class NavAgent : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Owner;  // the body followed
  float DistanceLimit = 1;
  engine::Ref<engine::NavMeshAgent> navMeshAgent;
  bool Show = false;  // show the agent's renderer

  // Sends the agent to `pos`; false when the destination was not taken.
  bool SetTarget(const engine::Vector3& pos);

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace borvek
