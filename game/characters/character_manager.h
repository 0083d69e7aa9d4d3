#pragma once
// The roster of selectable characters and the chosen one. At start every preset's template
// becomes spawnable, so clients can make the characters the server spawns.
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "game/characters/character_system.h"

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

  void Start() override;

  // Chooses roster entry `index`, limited to the roster (a negative one becomes 0).
  void SelectCharacter(int index);
  void Survivor();
  void Creative();
};

}  // namespace borvek
