#pragma once
// Small helpers on objects of the head-up display: the first-play animation that runs once
// per installation, and an object kept shown.
#include "engine/anim/animator.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class HudPrefs : public engine::Component {
 public:
  engine::Ref<engine::Animator> hud;

  HudPrefs();
  void Start() override;
  // The end of the first-play animation: neither it nor the camera hint comes again.
  void DeleteAnimator();
};

class OpenHud : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hud;

  void Update() override;
};

class CloseHud : public engine::Component {};

}  // namespace borvek
