#pragma once
// The character screen drawn in immediate mode (the scenes use the retained one): the name,
// five character types, a name field, and the list of saved characters with deleting.
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/style.h"
#include "engine/input/rect.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/shared/player_save_data.h"

namespace engine {
class Texture;
}

namespace borvek {

class GameManager;
class PlayerManager;
class PlayerSave;

class CharacterCreator : public engine::Component {
 public:
  static constexpr float kLeft = 20, kTop = 20, kWidth = 260, kHeight = 40, kRow = 50;
  static constexpr const char* kTypes[5] = {"Policeman", "Farmer", "Salaryman", "Nu New", "Doctor"};

  std::shared_ptr<engine::GuiSkin> skin;
  int PlayerIndex = 0;
  engine::Ref<GameManager> gameManage;
  engine::Ref<PlayerSave> Save;
  engine::Ref<PlayerManager> playerManage;
  int State = 0;
  std::vector<std::shared_ptr<const engine::Texture>> CharactersIcon;
  engine::Vector2 scrollPosition{0};
  std::vector<CharacterSaveData> Characters;
  CharacterSaveData currentCharacter;
  CharacterSaveData characterCreate;
  int indexCharacter = 0;
  int indexDelete = -1;
  float delta = 0;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  // The list again, with the chosen entry kept inside it.
  void OpenCharacter();
  // Applies the chosen entry to the game manager.
  void SetCharacter();
  // The row rectangle of the current state (slid in by `delta`).
  engine::Rect Row(int row, float width = kWidth) const;

 private:
  void SetState(int state);
  void LoadCharacters();
  std::string typedName_;
  std::string deleteKey_;  // the key of the entry shown when X was pressed
};

}  // namespace borvek
