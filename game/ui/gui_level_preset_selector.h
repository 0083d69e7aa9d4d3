#pragma once
// One row of the world list: the world's picture, name and description; choosing it hands
// the world's scene to the main menu.
#include <optional>

#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/core/scene_manager.h"

namespace borvek {

class GUILevelPresetSelector : public engine::Component {
 public:
  std::optional<LevelPreset> Level;
  engine::Ref<engine::InterfaceImage> Icon;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Detail;

  // Shows the world, and makes a button on the row choose it.
  void Start() override;
  void Select();
};

}  // namespace borvek
