#pragma once
// The roster of selectable characters and the chosen one. At start every preset's template
// becomes spawnable, so clients can make the characters the server spawns.
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "game/characters/character_system.h"
#include "game/shared/player_save_data.h"

namespace borvek {

struct CharacterPreset {
  engine::TemplateRef<CharacterSystem> CharacterPrefab;
  std::string Icon;  // picture name
  std::string Name;
  std::string Description;
};

class CharacterManager : public engine::Component {
 public:
  int CharacterIndex = 0;
  std::vector<CharacterPreset> CharacterPresets;
  engine::Ref<engine::GameObject> CharacterSelected;  // the chosen preset's template
  CharacterPreset SurvivorHero;
  CharacterPreset CreativeHero;
  CharacterSaveData characterCreate;    // the character being created
  CharacterSaveData SelectedCharacter;  // the saved character chosen to play

  static constexpr std::size_t kMaxNameLength = 24;  // characters, not bytes

  void Start() override;

  // ---- the saved characters (the menu's character screen) ----
  void SelectCreateCharacter(int index);
  // Saves characterCreate under the cleaned name; false (nothing saved) for a name that is
  // empty once cleaned, or without a game manager or save component.
  bool SaveNewCharacter(const std::string& characterName);
  // The same, and the game manager then plays the new character.
  bool CreateCharacter(const std::string& characterName);
  // Chooses a saved character: its type limited to the roster. An empty roster selects no
  // template (with a log line).
  void SetupCharacter(const CharacterSaveData& character);
  // Applies SelectedCharacter again; nothing without a selection or a roster.
  void SetCharacter();
  void RemoveCharacter(const CharacterSaveData& character);
  // A name as saves and screens can hold it: no "^", "|", ",", "<", ">" or control
  // characters, trimmed, at most kMaxNameLength characters.
  static std::string CleanName(std::string_view name);

  // Chooses roster entry `index`, limited to the roster (a negative one becomes 0).
  void SelectCharacter(int index);
  void Survivor();
  void Creative();
};

}  // namespace borvek
