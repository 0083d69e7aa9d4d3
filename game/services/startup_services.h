#pragma once
// Small components of the first scenes: the first scene's loader, the sign-in panel, the
// one-time rating prompt and the version label. They keep their state in the settings store
// ("auth", "rated").
#include <string>
#include <vector>

#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/routine.h"

namespace borvek {

// Loads the main menu (build index 1) in its first step. No consent dialog is shown.
class ATTScript : public engine::Component {
 public:
  static bool sIsATTDone;  // not used
  void Start() override;

 private:
  engine::Routine LoadMenu();
};

// Sign-in to the platform's games service, offered on Russian and Ukrainian devices only.
class Auth : public engine::Component {
 public:
  // After the menu bar, which shows the panel when it starts.
  static constexpr int kExecutionOrder = 100;
  engine::Ref<engine::GameObject> auth;       // the sign-in panel
  engine::Ref<engine::GameObject> HudActive;  // the object holding it

  Auth();
  void Start() override;
  void EnterAuth();
  // The panel's sign-in button: asks the games service when "auth" is absent.
  void AuthManager();
  void ExitUser();
};

class RatePls : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hudrate;          // the rating prompt
  std::vector<engine::Ref<engine::GameObject>> hide;  // hidden while it shows

  RatePls();
  void Start() override;
  void Rate() { Answer(); }
  void CloseRate() { Answer(); }

 private:
  void Answer();
};

class VersionText : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> text;
  std::string version;  // label prefix
  void Start() override;
};

}  // namespace borvek
