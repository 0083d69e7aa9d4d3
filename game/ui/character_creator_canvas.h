#pragma once
// The menu's character screen: the saved characters as a list of badges (choose one to play,
// or delete it), the character types as buttons, and the creation of a new character.
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/gui/controls.h"
#include "engine/gui/event_handlers.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/shared/player_save_data.h"

namespace borvek {

class CharacterBadge;
class GUICharacterPreset;

// The list of saved characters and the creation of new ones.
class CharacterCreatorCanvas : public engine::Component {
 public:
  static constexpr float kRowGap = 5;

  engine::TemplateRef<CharacterBadge> CharacterBadgePrefab;
  engine::Ref<engine::RectTransform> Canvas;
  std::vector<CharacterSaveData> Characters;
  engine::Vector2 scrollPosition{0};
  int indexCharacter = 0;

  CharacterCreatorCanvas();
  void Start() override { Setup(); }
  void Setup();
  // Reads the saved characters, preselects the last chosen one and redraws the list.
  void LoadCharacters();
  void DrawCharactersToCanvas();
  void SelectCreateCharacter(int index);
  // True when the character was made (the list then shows it, on "LoadCharacter").
  bool CreateCharacter(const std::string& name);
  void CreateCharacterFromField(const engine::InputField& field) { CreateCharacter(field.text); }
  void SelectCharacter(const CharacterSaveData& character);
  // Only an entry in range is removed (with a log line otherwise).
  void RemoveCharacter(int index);
  void SetCharacter();

 private:
  void ClearCanvas();
};

// One saved character of the list.
class CharacterBadge : public engine::Component {
 public:
  engine::Ref<engine::InterfaceImage> GUIImage;
  engine::Ref<engine::Text> GUIName;
  engine::Ref<engine::Text> GUIType;
  CharacterSaveData CharacterData;
  int Index = 0;
  engine::Ref<CharacterCreatorCanvas> CharacterCreatorS;

  CharacterBadge();
  void PlayThisCharacter();
  // Removes the character this badge shows, and only while the list still shows it there.
  void Delete();
};

// Reloads the character list each time its page shows.
class CharactersBadgesRefresher : public engine::Component {
 public:
  engine::Ref<CharacterCreatorCanvas> characterCreator;
  void OnEnable() override;
};

// The character types as a row of buttons.
class GUICharacterPresetLoader : public engine::Component {
 public:
  static constexpr float kGap = 5;

  engine::TemplateRef<GUICharacterPreset> CharacterPresetPrefab;
  engine::Ref<engine::RectTransform> Canvas;
  engine::Ref<engine::RectTransform> View;
  engine::Ref<engine::Text> Description;

  void Start() override { Draw(); }
  void Draw();
};

// One character type.
class GUICharacterPreset : public engine::Component, public engine::PointerEnterHandler {
 public:
  engine::Ref<engine::InterfaceImage> GUIImage;
  engine::Ref<engine::Text> Name;
  std::string Description;
  int Index = 0;

  GUICharacterPreset();
  void Select();
  void Hover();
  void OnPointerEnter(engine::PointerEventData&) override { Hover(); }
};

// A picture file of content/ for an interface image (nothing for an empty name).
void ShowIcon(engine::Runtime& runtime, engine::InterfaceImage* image, const std::string& icon);

}  // namespace borvek
