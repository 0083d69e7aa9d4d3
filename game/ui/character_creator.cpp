/*
 * Draws the character menu as a small state machine: 0 shows the current name, 1 the choice of
 * type, 2 the name entry and 3 the list with its delete question. OnGUI draws the page of State,
 * and its buttons change pages through SetState, which also starts a slide-in that Update plays
 * out. Characters holds what Save last returned and is loaded again on the way into the list;
 * indexCharacter and indexDelete are positions in it.
 */
#include "game/ui/character_creator.h"

#include <algorithm>

#include "engine/gui/gui.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/core/character_manager.h"
#include "game/core/game_manager.h"
#include "game/core/player_manager.h"
#include "game/save/player_save.h"
#include "game/shared/borvek.h"
#include "game/ui/interface_effects.h"

namespace borvek {

void CharacterCreator::Start() {
  indexDelete = -1;
  Save = runtime().FindObjectOfType<PlayerSave>();
  gameManage = GameManager::Instance();
  playerManage = runtime().FindObjectOfType<PlayerManager>();
  if (!skin)
    if (auto* styles = runtime().FindObjectOfType<StyleManager>()) skin = styles->GetSkin();
  LoadCharacters();
  // The stored index may no longer fit the list, so OpenCharacter clamps it and SetCharacter
  // checks its range.
  indexCharacter = engine::Settings(runtime()).GetInt("INDEX_CRE_CHAR", 0);
}

// Each update removes a tenth of the offset: 1, 0.9, 0.81 and so on, so the slide's speed follows
// the update rate.
void CharacterCreator::Update() { delta += (0 - delta) / 10; }

void CharacterCreator::SetState(int state) {
  State = state;
  delta = 1;
}

void CharacterCreator::LoadCharacters() { Characters = Save ? Save->LoadAllCharacters() : std::vector<CharacterSaveData>{}; }

engine::Rect CharacterCreator::Row(int row, float width) const {
  // A delta of 1 puts the row one full screen width to the right of its resting place, and 0 puts
  // it at kLeft.
  return {kLeft + delta * engine::gui::screenWidth(), kTop + kRow * static_cast<float>(row), width, kHeight};
}

void CharacterCreator::OpenCharacter() {
  SetState(3);
  LoadCharacters();
  // With three characters left, an index of 3 becomes 2. An empty list is left out because clamp
  // needs an upper bound not below the lower one.
  if (!Characters.empty()) indexCharacter = std::clamp(indexCharacter, 0, static_cast<int>(Characters.size()) - 1);
}

void CharacterCreator::SetCharacter() {
  if (indexCharacter < 0 || indexCharacter >= static_cast<int>(Characters.size())) return;
  currentCharacter = Characters[static_cast<size_t>(indexCharacter)];
  if (CharacterManager* cm = Borvek::Get().characterManager.get()) cm->SetupCharacter(currentCharacter);
  if (gameManage) {
    gameManage->UserName = currentCharacter.PlayerName;
    gameManage->CharacterKey = currentCharacter.CharacterKey;
  }
}

void CharacterCreator::OnGUI() {
  if (skin) engine::gui::SetSkin(*skin);
  switch (State) {
    case 0:
      engine::gui::Label(Row(0), gameManage ? gameManage->UserName : "");
      if (engine::gui::Button(Row(1), "Create")) SetState(1);
      if (engine::gui::Button(Row(2), "Characters")) {
        LoadCharacters();
        // With nobody to choose from, the button leads straight to creating a character.
        SetState(Characters.empty() ? 1 : 3);
      }
      break;
    case 1:
      for (int i = 0; i < 5; ++i)
        if (engine::gui::Button(Row(i), kTypes[i])) {
          // A fresh record, so nothing from an abandoned attempt carries over.
          characterCreate = CharacterSaveData{};
          characterCreate.CharacterIndex = i;
          typedName_.clear();
          SetState(2);
        }
      if (engine::gui::Button(Row(5), "Cancel")) SetState(0);
      break;
    case 2:
      typedName_ = engine::gui::TextField(Row(0), typedName_, static_cast<int>(CharacterManager::kMaxNameLength));
      if (engine::gui::Button(Row(1), "Cancel")) SetState(0);
      if (engine::gui::Button(Row(2), "Create")) {
        // The same name rule as the menu's: a name that cleans to nothing stays here.
        characterCreate.PlayerName = CharacterManager::CleanName(typedName_);
        if (characterCreate.PlayerName.empty() || !Save) {
          engine::LogInfo("A character needs a name");
        } else if (Save->CreateCharacter(characterCreate).IsSuccess) {
          // When creation fails, the page stays open and the typed name is kept.
          OpenCharacter();
        }
      }
      break;
    case 3: {
      const float height = kRow * static_cast<float>(Characters.size());
      // Six rows are visible at a time; positions inside the view count from the content's own
      // origin, not from Row.
      scrollPosition = engine::gui::BeginScrollView({Row(0).x, Row(0).y, kWidth + 60, kRow * 6}, scrollPosition,
                                                    {0, 0, kWidth + 40, height});
      for (size_t i = 0; i < Characters.size(); ++i) {
        const float y = kRow * static_cast<float>(i);
        if (engine::gui::Button({0, y, kWidth - 50, kHeight}, Characters[i].PlayerName)) {
          indexCharacter = static_cast<int>(i);
          engine::Settings(runtime()).SetInt("INDEX_CRE_CHAR", indexCharacter);
          SetCharacter();
          SetState(0);
        }
        if (engine::gui::Button({kWidth - 40, y, 40, kHeight}, "X")) {
          // Only marks the character; removal waits for "Yes" below. The key is kept with the
          // position so that both can be compared then.
          indexDelete = static_cast<int>(i);
          deleteKey_ = Characters[i].CharacterKey;
        }
      }
      engine::gui::EndScrollView();
      if (indexDelete >= 0) {
        if (engine::gui::Button(Row(7, kWidth / 2 - 5), "Yes")) {
          // The position alone could name another character if the list had changed since the "X"
          // was pressed.
          if (indexDelete < static_cast<int>(Characters.size()) &&
              Characters[static_cast<size_t>(indexDelete)].CharacterKey == deleteKey_ && Save) {
            Save->RemoveCharacter(Characters[static_cast<size_t>(indexDelete)]);
          } else {
            engine::LogError("The character to delete is no longer in the list: nothing deleted");
          }
          // Cleared whether or not the removal went ahead, so the question closes before the list
          // is loaded again.
          indexDelete = -1;
          OpenCharacter();
        }
        engine::Rect no = Row(7, kWidth / 2 - 5);
        no.x += kWidth / 2 + 5;
        if (engine::gui::Button(no, "No")) indexDelete = -1;
      }
      if (engine::gui::Button(Row(8), "Close")) SetState(0);
      break;
    }
    default:
      SetState(0);
  }
}

}  // namespace borvek
