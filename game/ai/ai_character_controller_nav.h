#pragma once
// The AI brain that walks along the navigation mesh: its agent plans the way to the goal and
// the body follows the agent. Where the mesh gives no way (still building, or the body stands
// off it) the body walks straight, as the plain brain does.
#include "engine/data/template_ref.h"
#include "game/ai/ai_character_controller.h"
#include "game/ai/ai_nav_agent.h"

namespace borvek {

class AICharacterControllerNav : public AICharacterController {
 public:
  float SyncDistance = 10;  // kept for the scene; not read
  engine::TemplateRef<NavAgent> NavObject;  // template of the agent
  engine::Ref<NavAgent> nav;                // this brain's agent (server only)

  void Start() override;
  void OnDestroy() override;

 protected:
  void Look() override;
  void Steer() override;
};

}  // namespace borvek
