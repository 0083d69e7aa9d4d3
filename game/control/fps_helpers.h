#pragma once
// Small helpers around the first-person control: the frame-counter switch ("fpsnext"), a
// panel switch, sinking in water, and the rescue of a character fallen out of the world.
#include <vector>

#include "engine/physics/listeners.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterFootStep;
class CharacterMotor;

// Shows or hides the frame counter; the choice is kept under "fpsnext" (present = shown).
class Fpsmotor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fps;  // the frame counter's label
  engine::Ref<engine::GameObject> block1, block2;  // the switch's "off" and "on" looks

  void Yes();
  void No();
  void Start() override;
};

class MouseAda : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Inv;
  engine::Ref<engine::GameObject> PersonF1, PersonF2, PersonF3, PersonF4, PersonF5, PersonF6;

  void MouseAdapt();
};

// On a trigger volume of the player: in water the view sinks and footsteps splash.
class CloseFps : public engine::Component, public engine::TriggerListener {
 public:
  bool OnTrigger = false;
  engine::Ref<engine::GameObject> Fps;  // moved down while in water
  engine::Ref<CharacterFootStep> FoodStep;

  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void FixedUpdate() override;
};

// Puts a character that fell below 2 or rose above 60 back at height 21.
class FixDown : public engine::Component {
 public:
  engine::Ref<CharacterMotor> motor;

  void Awake() override;
  void Update() override;
};

}  // namespace borvek
