/*
 * Handles the menu scene's button messages, which the constructors bind by name to methods. Scene
 * loading, quitting and quality go straight to the runtime, while the sign-in panel is shown,
 * hidden or destroyed through references that may be unset.
 */
#include "game/ui/main_menu.h"

#include <string>

#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace borvek {

MainMenu::MainMenu() {
  Receive("startGame", &MainMenu::startGame);
  Receive("exitGame", &MainMenu::exitGame);
  Receive("LowQuality", &MainMenu::LowQuality);
  Receive("MediumQuality", &MainMenu::MediumQuality);
  Receive("UltraQuality", &MainMenu::UltraQuality);
}

void MainMenu::startGame() {
  // Without a content source the count is 0 and every level is refused; with three scenes, levels
  // 0 to 2 pass.
  const int count = runtime().contentSource() ? static_cast<int>(runtime().contentSource()->BuildOrder(runtime()).size()) : 0;
  if (level < 0 || level >= count) {
    engine::LogError("No scene at build index " + std::to_string(level) + " (" + std::to_string(count) + " built)");
    return;
  }
  runtime().LoadScene(level);
}

void MainMenu::exitGame() { runtime().RequestQuit(0); }
void MainMenu::LowQuality() { engine::QualitySettings::Of(runtime()).SetQualityLevel(0); }
void MainMenu::MediumQuality() { engine::QualitySettings::Of(runtime()).SetQualityLevel(2); }
void MainMenu::UltraQuality() { engine::QualitySettings::Of(runtime()).SetQualityLevel(4); }

StartMenuBar::StartMenuBar() { Receive("CloseAuth", &StartMenuBar::CloseAuth); }

void StartMenuBar::Start() {
  if (HudActive) HudActive->SetActive(true);
  if (Auth) Auth->SetActive(true);
}

void StartMenuBar::CloseAuth() {
  if (Auth) Auth->SetActive(false);
}

ckicktoenter::ckicktoenter() { Receive("ClickTo", &ckicktoenter::ClickTo); }

void ckicktoenter::ClickTo() {
  ++click;
  // The panel is destroyed here, whereas CloseAuth only hides it. Taps past the 30th do nothing
  // once the reference is empty.
  if (click >= kTapsToEnter && Auth) runtime().Destroy(*Auth);
}

}  // namespace borvek
