#pragma once
// The after-death screen: the countdown of an automatic revival, or the button that revives.
#include <string>

#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

// "respawn in N second", N the whole seconds left, never below 0 (the last frame before the
// revival comes back from the host can be late).
std::string RespawnCountdownText(float secondsLeft);

class AfterDeadHUD : public engine::Component {
 public:
  engine::Ref<engine::Text> SpawnText;
  engine::Ref<engine::GameObject> SpawnButton;

  AfterDeadHUD();
  void Update() override;
  void ReSpawn();
};

}  // namespace borvek
