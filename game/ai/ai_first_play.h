#pragma once
// The one-time introduction of a world (FirstPlay) and a scene piece placed once the player's
// character exists (Element). Both wait for the survivor's instance by its name.
#include "engine/anim/animator.h"
#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class FirstPlay : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_Hero_Survivor;
  engine::Ref<engine::Animator> hud;     // the interface's controller
  engine::Ref<engine::Animator> Camera;  // the introduction camera's
  float timer = 0;

  // How long the introduction lasts once the survivor is there.
  static constexpr float kLength = 20;

  void FixedUpdate() override;
};

class Element : public engine::Component {
 public:
  engine::TemplateRef<engine::GameObject> ElementS;
  engine::Ref<engine::GameObject> port;  // the piece made
  float timesec = 0;
  bool block = false;  // done

  void Update() override;
};

}  // namespace borvek
