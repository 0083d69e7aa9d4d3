/*
 * Starts the first-play animation when "hudnext" is not stored yet and sets that key at once,
 * while the DeleteAnimator message stores "nextcamera" as well.
 */
#include "game/ui/hud_prefs.h"

#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"

namespace borvek {

HudPrefs::HudPrefs() { Receive("DeleteAnimator", &HudPrefs::DeleteAnimator); }

void HudPrefs::Start() {
  hud = GetComponent<engine::Animator>();
  engine::SettingsStore& store = engine::Settings(runtime());
  // Only the key's presence counts, so a stored 0 also skips the animation.
  if (store.HasKey("hudnext")) return;
  engine::LogInfo("StartHud21");
  if (engine::Animator* animation = hud.get()) animation->SetEnabled(true);
  store.SetInt("hudnext", 1);
}

void HudPrefs::DeleteAnimator() {
  engine::SettingsStore& store = engine::Settings(runtime());
  store.SetInt("hudnext", 1);
  store.SetInt("nextcamera", 1);
}

void OpenHud::Update() {
  if (engine::GameObject* object = hud.get()) object->SetActive(true);
}

}  // namespace borvek
