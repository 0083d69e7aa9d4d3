/*
 * Polls the scene's foot-step component each frame to switch a button, and sets the water
 * surface's quality once at start.
 */
#include "game/world/water_props.h"

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/control/character_foot_step.h"

namespace borvek {

void WaterSystem::Update() {
  if (!FootStep) FootStep = runtime().FindObjectOfType<CharacterFootStep>();
  engine::GameObject* shown = button.get();
  if (!shown) return;
  const bool inWater = FootStep && FootStep->WaterMode;
  // With no foot-step component found the button is hidden; SetActive is called just on a change.
  if (shown->activeSelf() != inWater) shown->SetActive(inWater);
}

void WaterSwipe::Start() {
  if (!waterpro) waterpro = runtime().FindObjectOfType<engine::WaterSurface>();
  if (engine::WaterSurface* water = waterpro.get()) water->SetQuality(engine::WaterQuality::Ultra);
}

}  // namespace borvek
