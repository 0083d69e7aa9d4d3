#pragma once
// Water beside the player: the swim button shown while the player's feet are in water, and the
// water surface switched to its best look.
#include "engine/render/water_surface.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterFootStep;

class WaterSystem : public engine::Component {
 public:
  engine::Ref<CharacterFootStep> FootStep;  // the first in the scene, found while missing
  engine::Ref<engine::GameObject> button;

  void Update() override;
};

class WaterSwipe : public engine::Component {
 public:
  engine::Ref<engine::WaterSurface> waterpro;  // the first in the scene when empty

  void Start() override;
};

}  // namespace borvek
