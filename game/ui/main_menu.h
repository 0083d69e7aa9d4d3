#pragma once
// Small parts of the menu scene: loading a scene by build index, quitting and quality
// buttons; the menu bar with the sign-in panel; and a hidden tap target that removes the
// sign-in panel on its 30th tap.
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class MainMenu : public engine::Component {
 public:
  int level = 0;  // build index startGame loads

  MainMenu();
  // A level outside the build order loads nothing (with a log line).
  void startGame();
  void exitGame();
  void LowQuality();
  void MediumQuality();
  void UltraQuality();
};

class StartMenuBar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> HudActive;
  engine::Ref<engine::GameObject> Auth;

  StartMenuBar();
  void Start() override;
  void CloseAuth();
};

class ckicktoenter : public engine::Component {
 public:
  static constexpr int kTapsToEnter = 30;

  int click = 0;
  engine::Ref<engine::GameObject> Auth;

  ckicktoenter();
  void ClickTo();
};

}  // namespace borvek
