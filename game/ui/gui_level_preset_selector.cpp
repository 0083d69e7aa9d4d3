/*
 * Fills a row from its Level and reacts to its button. Start attaches the click and copies the
 * preset's texts and picture; Select passes the scene name to the menu and then returns to the
 * previous panel.
 */
#include "game/ui/gui_level_preset_selector.h"

#include "engine/gui/controls.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "game/ui/main_menu_manager.h"

namespace borvek {

void GUILevelPresetSelector::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { Select(); });
  if (!Level) return;
  if (Icon && !Level->Icon.empty())
    Icon->sprite = engine::Texture::LoadPng(runtime().application().contentFolder() + "/" + Level->Icon);
  if (Name) Name->text = Level->LevelName;
  if (Detail) Detail->text = Level->Detail;
}

void GUILevelPresetSelector::Select() {
  MainMenuManager* menu = runtime().FindObjectOfType<MainMenuManager>();
  // The click is attached even to a row without a Level, so this is checked again here.
  if (!menu || !Level) return;
  menu->LevelSelected(Level->SceneName);
  menu->OpenPreviousPanel();
}

}  // namespace borvek
