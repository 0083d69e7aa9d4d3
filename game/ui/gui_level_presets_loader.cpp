/*
 * Draws the list of worlds by cloning the row template once per preset. Each clone receives its
 * LevelPreset and does the rest itself: GUILevelPresetSelector shows the preset and handles the
 * choice. Rows are evenly spaced by the template's height plus kRowGap.
 */
#include "game/ui/gui_level_presets_loader.h"

#include "engine/runtime/runtime.h"
#include "game/core/scene_manager.h"
#include "game/shared/borvek.h"
#include "game/ui/gui_level_preset_selector.h"

namespace borvek {

void GUILevelPresetsLoader::DrawGameLobby() {
  SceneManager* scenes = Borvek::Get().sceneManager.get();
  engine::GameObject* original = LevelPrefab.empty() ? nullptr : LevelPrefab.Get(runtime());
  // Checked before clearing, so a list already drawn survives when something needed is absent.
  if (!Canvas || !original || !scenes) return;
  ClearCanvas();
  auto* templateRect = original->GetComponent<engine::RectTransform>();
  const float step = (templateRect ? templateRect->rect().height : 0) + kRowGap;
  const std::vector<LevelPreset>& presets = scenes->LevelPresets;
  for (size_t i = 0; i < presets.size(); ++i) {
    engine::GameObject* row = runtime().Instantiate(*original, &Canvas->transform());
    if (!row) continue;
    // Handed over right after cloning, because the selector's Start reads Level to fill its texts.
    if (auto* selector = row->GetComponent<GUILevelPresetSelector>()) selector->Level = presets[i];
    if (auto* rect = row->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0, -step * static_cast<float>(i)});
    row->transform().SetLocalScale(original->transform().localScale());
  }
  // A template 60 high gives a step of 65: the third row sits at -130 and three presets need 195.
  Canvas->SetSizeWithCurrentAnchors({Canvas->size().x, step * static_cast<float>(presets.size())});
}

void GUILevelPresetsLoader::ClearCanvas() {
  if (!Canvas) return;
  runtime().DestroyChildren(Canvas->transform());
}

}  // namespace borvek
