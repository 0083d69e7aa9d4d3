#pragma once
// Look sensitivity in five steps and the music switch of the settings pages. The step is
// stored and pushed every frame into the playing character's first-person controller (taken
// from the player manager, so in a match it reaches this player's own view, and found again
// when that character is gone).
#include "engine/gui/controls.h"
#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class FPSController;

class SensMaster : public engine::Component {
 public:
  float sensx = 3;  // sensitivity step 1 to 5
  engine::Ref<engine::Slider> slider, slider2;
  engine::Ref<FPSController> player;
  // On/off labels of the music switch, two sets, and the music object.
  engine::Ref<engine::GameObject> textshow, a_textshow, textshow2, a_textshow2;
  engine::Ref<engine::GameObject> Music;
  bool mode = false;  // music switched off
  engine::Ref<engine::Text> textfps;  // not written

  // The controller's look sensitivity for a whole step 1 to 5; negative for anything else.
  static float StepSensitivity(float step);

  SensMaster();
  void Start() override;
  void Update() override;

  void Sensitivity(float step);
  void Sensitivity2(float step);
  void Showfps();
  // Deletes every key of the settings store, saves included.
  void DeletePrefs();

 private:
  bool bound_ = false;
};

}  // namespace borvek
