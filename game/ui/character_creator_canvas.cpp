/*
 * Fills the menu's character pages by cloning a template object for each saved character or
 * preset, and passes button presses back to the CharacterManager. Loading copies the saved list
 * into Characters, preselects one entry with the manager and rebuilds the rows. Each row carries
 * its list position, a copy of its data and a reference to the screen that made it. Creating and
 * deleting both end in a fresh load, which keeps positions and rows in step with the save.
 */
#include "game/ui/character_creator_canvas.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/core/character_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scene_manager.h"
#include "game/save/player_save.h"
#include "game/shared/borvek.h"
#include "game/ui/main_menu_manager.h"

namespace borvek {

namespace {

MainMenuManager* Menu(engine::Runtime& runtime) { return runtime.FindObjectOfType<MainMenuManager>(); }

// Index 7 in a list of 3 gives 2, and -1 gives 0. An empty list also gives 0, which is no valid
// position there, so callers test for emptiness before indexing. The early return also keeps
// std::clamp from getting an upper bound below its lower one, which is undefined.
int ClampIndex(int index, size_t count) {
  if (count == 0) return 0;
  return std::clamp(index, 0, static_cast<int>(count) - 1);
}

}  // namespace

// The icon path is relative to the content folder. An empty name leaves the sprite the image
// already has.
void ShowIcon(engine::Runtime& runtime, engine::InterfaceImage* image, const std::string& icon) {
  if (!image || icon.empty()) return;
  image->sprite = engine::Texture::LoadPng(runtime.application().contentFolder() + "/" + icon);
}

// ---------------------------------------------------------------- CharacterCreatorCanvas

CharacterCreatorCanvas::CharacterCreatorCanvas() {
  Receive("LoadCharacters", &CharacterCreatorCanvas::LoadCharacters);
  Receive("CreateCharacter", &CharacterCreatorCanvas::CreateCharacterFromField);
}

// Removes the rows but leaves Characters as it is, so the list stays blank until LoadCharacters
// runs. The stored position is taken unchecked here; LoadCharacters clamps it before use.
void CharacterCreatorCanvas::Setup() {
  ClearCanvas();
  indexCharacter = engine::Settings(runtime()).GetInt("INDEX_CRE_CHAR", 0);
}

void CharacterCreatorCanvas::ClearCanvas() {
  if (Canvas) runtime().DestroyChildren(Canvas->transform());
}

// Without a save object the previous list and its rows stay untouched.
void CharacterCreatorCanvas::LoadCharacters() {
  PlayerSave* save = Borvek::Get().playerSave.get();
  if (!save) return;
  Characters = save->LoadAllCharacters();
  if (!Characters.empty()) {
    // The list may have shrunk since the index was set: with index 2 and two characters left,
    // entry 1 is chosen.
    indexCharacter = ClampIndex(indexCharacter, Characters.size());
    if (CharacterManager* cm = Borvek::Get().characterManager.get())
      cm->SetupCharacter(Characters[static_cast<size_t>(indexCharacter)]);
  }
  DrawCharactersToCanvas();
}

void CharacterCreatorCanvas::DrawCharactersToCanvas() {
  // Checked before clearing, so a missing template leaves the rows already drawn in place.
  engine::GameObject* original = CharacterBadgePrefab.empty() ? nullptr : CharacterBadgePrefab.Get(runtime());
  if (!Canvas || !original) return;
  ClearCanvas();
  auto* templateRect = original->GetComponent<engine::RectTransform>();
  // A template 60 high gives a step of 65, putting rows at y 0, -65 and -130; negative values run
  // downwards from the anchor.
  const float step = (templateRect ? templateRect->rect().height : 0) + kRowGap;
  CharacterManager* cm = Borvek::Get().characterManager.get();
  for (size_t i = 0; i < Characters.size(); ++i) {
    const CharacterSaveData& character = Characters[i];
    engine::GameObject* row = runtime().Instantiate(*original, &Canvas->transform());
    if (!row) continue;
    if (auto* rect = row->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({kRowGap, -step * static_cast<float>(i)});
    row->transform().SetLocalScale(original->transform().localScale());
    row->SetName(character.PlayerName);
    auto* badge = row->GetComponent<CharacterBadge>();
    if (!badge) continue;
    // Position and data copy are stored together because Delete compares them with the live list
    // before it removes anything.
    badge->Index = static_cast<int>(i);
    badge->CharacterData = character;
    badge->CharacterCreatorS = this;
    if (cm && !cm->CharacterPresets.empty()) {
      // The type number comes from the save and may lie beyond the preset list; clamping then
      // shows the last preset instead of reading out of bounds. With no presets at all, the
      // template's own picture and type text remain.
      const CharacterPreset& preset =
          cm->CharacterPresets[static_cast<size_t>(ClampIndex(character.CharacterIndex, cm->CharacterPresets.size()))];
      ShowIcon(runtime(), badge->GUIImage.get(), preset.Icon);
      if (badge->GUIType) badge->GUIType->text = preset.Name;
    }
    if (badge->GUIName) badge->GUIName->text = character.PlayerName;
  }
  // The height covers one step for each character, so three rows of 65 need 195; the width is
  // kept.
  Canvas->SetSizeWithCurrentAnchors({Canvas->size().x, step * static_cast<float>(Characters.size())});
}

void CharacterCreatorCanvas::SelectCreateCharacter(int index) {
  if (CharacterManager* cm = Borvek::Get().characterManager.get()) cm->SelectCreateCharacter(index);
}

// A refusal by the manager returns false with the list and the open page unchanged. On success
// Setup comes before LoadCharacters, so that the load preselects the position stored in the
// settings and not the one held in memory.
bool CharacterCreatorCanvas::CreateCharacter(const std::string& name) {
  CharacterManager* cm = Borvek::Get().characterManager.get();
  if (!cm || !cm->CreateCharacter(name)) return false;
  Setup();
  LoadCharacters();
  if (MainMenuManager* menu = Menu(runtime())) menu->OpenPanelByNameNoPreviousSave("LoadCharacter");
  return true;
}

// The manager gets the character before the page opens, so "EnterWorld" appears with the choice
// already made.
void CharacterCreatorCanvas::SelectCharacter(const CharacterSaveData& character) {
  if (CharacterManager* cm = Borvek::Get().characterManager.get()) cm->SetupCharacter(character);
  if (MainMenuManager* menu = Menu(runtime())) menu->OpenPanelByName("EnterWorld");
}

void CharacterCreatorCanvas::RemoveCharacter(int index) {
  if (index < 0 || index >= static_cast<int>(Characters.size())) {
    engine::LogError("No character at list position " + std::to_string(index));
    return;
  }
  if (CharacterManager* cm = Borvek::Get().characterManager.get())
    cm->RemoveCharacter(Characters[static_cast<size_t>(index)]);
  // Later entries move up after a removal, so the rows are rebuilt with new positions.
  LoadCharacters();
}

void CharacterCreatorCanvas::SetCharacter() {
  CharacterManager* cm = Borvek::Get().characterManager.get();
  if (!cm) return;
  // No chosen character: whatever the game manager holds plays.
  if (cm->SelectedCharacter.CharacterKey.empty()) {
    engine::LogInfo("No character chosen");
    return;
  }
  // The manager applies its selection first; then the game manager receives the name and key of
  // that same character.
  cm->SetCharacter();
  if (GameManager* gm = Borvek::Get().gameManager.get()) {
    gm->UserName = cm->SelectedCharacter.PlayerName;
    gm->CharacterKey = cm->SelectedCharacter.CharacterKey;
  }
}

// ---------------------------------------------------------------- CharacterBadge

CharacterBadge::CharacterBadge() {
  Receive("PlayThisCharacter", &CharacterBadge::PlayThisCharacter);
  Receive("Delete", &CharacterBadge::Delete);
}

// A badge without a character name, such as one never filled by the list, ignores the press.
void CharacterBadge::PlayThisCharacter() {
  if (CharacterCreatorS && !CharacterData.PlayerName.empty()) CharacterCreatorS->SelectCharacter(CharacterData);
}

void CharacterBadge::Delete() {
  CharacterManager* cm = Borvek::Get().characterManager.get();
  if (!CharacterCreatorS || !cm) return;
  // This refers to the screen's own vector, not a copy, so the check sees the current list.
  // LoadCharacters replaces the contents.
  const std::vector<CharacterSaveData>& shown = CharacterCreatorS->Characters;
  // The range test must come first, since it guards the indexing. If the badge holds position 1
  // but a reload has put another key there, the mismatch stops the wrong character from being
  // deleted.
  if (Index < 0 || Index >= static_cast<int>(shown.size()) ||
      shown[static_cast<size_t>(Index)].CharacterKey != CharacterData.CharacterKey) {
    engine::LogError("The character '" + CharacterData.PlayerName + "' is no longer in the list: nothing deleted");
    return;
  }
  cm->RemoveCharacter(shown[static_cast<size_t>(Index)]);
  // Redrawing destroys the rows under the canvas, this badge's own among them, so this stays the
  // last statement.
  CharacterCreatorS->LoadCharacters();
}

// ---------------------------------------------------------------- CharactersBadgesRefresher

void CharactersBadgesRefresher::OnEnable() {
  if (characterCreator) characterCreator->LoadCharacters();
}

// ---------------------------------------------------------------- GUICharacterPresetLoader

void GUICharacterPresetLoader::Draw() {
  engine::GameObject* original = CharacterPresetPrefab.empty() ? nullptr : CharacterPresetPrefab.Get(runtime());
  CharacterManager* cm = Borvek::Get().characterManager.get();
  if (!Canvas || !original || !View || !Borvek::Get().sceneManager || !cm) return;
  runtime().DestroyChildren(Canvas->transform());
  auto* templateRect = original->GetComponent<engine::RectTransform>();
  // Buttons run left to right: a template 100 wide gives a step of 105 and buttons at x 5, 110 and
  // 215.
  const float step = (templateRect ? templateRect->rect().width : 0) + kGap;
  for (size_t i = 0; i < cm->CharacterPresets.size(); ++i) {
    const CharacterPreset& preset = cm->CharacterPresets[i];
    engine::GameObject* copy = runtime().Instantiate(*original, &Canvas->transform());
    if (!copy) continue;
    if (auto* rect = copy->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({kGap + step * static_cast<float>(i), 0});
    copy->transform().SetLocalScale(original->transform().localScale());
    auto* button = copy->GetComponent<GUICharacterPreset>();
    if (!button) continue;
    ShowIcon(runtime(), button->GUIImage.get(), preset.Icon);
    if (button->Name) button->Name->text = preset.Name;
    button->Description = preset.Description;
    // Select hands this position to the creation screen, so it must match the order of
    // CharacterPresets.
    button->Index = static_cast<int>(i);
  }
  const float width = step * static_cast<float>(cm->CharacterPresets.size()) + kGap;
  // Three buttons of step 105 need 320 with the closing gap. In a view 400 wide the canvas becomes
  // 400, so it is never narrower than the view.
  Canvas->SetSizeWithCurrentAnchors({std::max(width, View->size().x), Canvas->size().y});
}

// ---------------------------------------------------------------- GUICharacterPreset

GUICharacterPreset::GUICharacterPreset() {
  Receive("Select", &GUICharacterPreset::Select);
  Receive("Hover", &GUICharacterPreset::Hover);
}

void GUICharacterPreset::Select() {
  if (MainMenuManager* menu = Menu(runtime())) menu->OpenPanelByName("NewCharacter");
  if (auto* screen = runtime().FindObjectOfType<CharacterCreatorCanvas>(true)) screen->SelectCreateCharacter(Index);
}

// All buttons share the loader's one description text, which keeps the last hovered type's words
// because nothing here clears it.
void GUICharacterPreset::Hover() {
  auto* loader = runtime().FindObjectOfType<GUICharacterPresetLoader>(true);
  if (loader && loader->Description) loader->Description->text = Description;
}

}  // namespace borvek
