#pragma once
// The world list of the menu: one row per world of the scene's SceneManager, stacked from
// the top of the container.
#include "engine/data/template_ref.h"
#include "engine/gui/rect_transform.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class GUILevelPresetSelector;

class GUILevelPresetsLoader : public engine::Component {
 public:
  static constexpr float kRowGap = 5;

  engine::TemplateRef<GUILevelPresetSelector> LevelPrefab;  // row template
  engine::Ref<engine::RectTransform> Canvas;                // container of the rows

  void Start() override { DrawGameLobby(); }
  void DrawGameLobby();
  void ClearCanvas();
};

}  // namespace borvek
