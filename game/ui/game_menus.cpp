/*
 * Handles the in-world menus, the touch buttons and a drawer. PauseMenu takes its state from
 * whether its page is active, and ties game time and the mouse lock to it. The touch buttons
 * register an entry with the touch controls, press and release it through Hold, and switch display
 * parts on or off at the same press. Many methods are reached by message names registered in the
 * constructors, so those strings must match what the senders use.
 */
#include "game/ui/game_menus.h"

#include "engine/audio/audio_source.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/net/network_server.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "game/control/mouse_lock.h"
#include "game/core/game_manager.h"
#include "game/core/game_network.h"
#include "game/services/ads_controller.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  // Unassigned references are skipped, so a scene may leave display parts out.
  if (object) object->SetActive(shown);
}

// A host that other players are connected to.
bool ServingOthers() {
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!net || !net->server().active()) return false;
  int others = 0;
  // The host's own local connection does not count, so a host playing alone can still freeze time.
  for (engine::NetworkConnection* conn : net->server().connections())
    if (conn && !conn->isLocal()) ++others;
  return others > 0;
}

}  // namespace

void ResumeGameTime(engine::Runtime& runtime) { runtime.time().SetTimeScale(1); }

// ---------------------------------------------------------------- GameMenu

void GameMenu::OnGUI() {
  if (!Toggle) return;
  if (skin) engine::gui::SetSkin(*skin);
  const float w = engine::gui::screenWidth();
  const float h = engine::gui::screenHeight();
  if (BG) engine::gui::DrawTexture({0, 0, w, h}, BG);
  if (engine::gui::Button({w / 2 - 150, h / 2 - 20, 300, 50}, "Resume")) {
    Toggle = false;
    MouseLock::SetMouseLocked(true);
  }
  if (engine::gui::Button({w / 2 - 150, h / 2 + 40, 300, 50}, "Disconnect")) {
    // Time is restored before quitting, since a scale of 0 would otherwise outlast the match.
    ResumeGameTime(runtime());
    if (GameManager* gm = Borvek::Get().gameManager.get()) gm->QuitGame();
    MouseLock::SetMouseLocked(false);
  }
  engine::GuiStyle title;
  title.fontSize = 50;
  title.alignment = engine::TextAnchor::MiddleCenter;
  title.textColor = {1, 1, 1, 1};
  engine::gui::Label({0, h / 2 - 120, w, 80}, "Main menu", title);
}

// ---------------------------------------------------------------- GameMenuCanvas

GameMenuCanvas::GameMenuCanvas() {
  Receive("Resume", &GameMenuCanvas::Resume);
  Receive("Disconnect", &GameMenuCanvas::Disconnect);
}

void GameMenuCanvas::Resume() {
  MouseLock::SetMouseLocked(true);
  gameObject().SetActive(false);
}

void GameMenuCanvas::Disconnect() {
  ResumeGameTime(runtime());
  if (GameManager* gm = Borvek::Get().gameManager.get()) gm->QuitGame();
  MouseLock::SetMouseLocked(false);
  gameObject().SetActive(false);
}

// ---------------------------------------------------------------- PauseMenu

PauseMenu::PauseMenu() {
  Receive("OnBtnPause", &PauseMenu::OnBtnPause);
  Receive("OnBtnResume", &PauseMenu::OnBtnResume);
  Receive("OBtnMenu", &PauseMenu::OBtnMenu);
}

void PauseMenu::Update() {
  if (!engine::input::GetKeyDown(engine::Key::Escape)) return;
  if (paused()) {
    OnBtnResume();
    // OnBtnResume does not lock the mouse itself, so the key path does it here.
    MouseLock::SetMouseLocked(true);
  } else {
    OnBtnPause();
  }
}

// Unlocking at each LateUpdate, not once, undoes a lock that other code set during Update.
void PauseMenu::LateUpdate() {
  // The look stays still while the pause page shows.
  if (paused()) MouseLock::SetMouseLocked(false);
}

void PauseMenu::OnBtnPause() {
  AdsController::s_ShowInterstitial(0.1f);
  // The page and the free mouse come in either case; just the stop of time depends on who is
  // connected.
  if (!ServingOthers()) runtime().time().SetTimeScale(0);
  Show(m_Menu, true);
  MouseLock::SetMouseLocked(false);
}

void PauseMenu::OnBtnResume() {
  ResumeGameTime(runtime());
  Show(m_Menu, false);
}

// ---------------------------------------------------------------- touch buttons

void VirtualButton::OnEnable() {
  // A nonzero id means the entry exists already, and a button without a name gets none.
  if (*touchId_ != 0 || ButtonName.empty()) return;
  // No area of its own: the retained control takes the pointer and presses it.
  if (auto* input = runtime().GetSystem<engine::InputSystem>()) *touchId_ = input->touch().AddButton({ButtonName, {}, ""});
}

// Removing the entry and clearing the id lets the next OnEnable or Hold register afresh.
void VirtualButton::OnDisable() {
  if (*touchId_ == 0) return;
  if (auto* input = runtime().GetSystem<engine::InputSystem>()) input->touch().RemoveButton(*touchId_);
  *touchId_ = 0;
}

void VirtualButton::Hold(bool pressed) {
  // Registers late when the name was set after the button was enabled. If there is still no id,
  // the press has no virtual button but the caller's display changes still happen.
  if (*touchId_ == 0) OnEnable();
  if (*touchId_ == 0) return;
  if (auto* input = runtime().GetSystem<engine::InputSystem>()) input->touch().SetButtonPressed(*touchId_, pressed);
}

SimpleButton2::SimpleButton2() {
  Receive("Press", &SimpleButton2::Press);
  Receive("OpenHudFix", &SimpleButton2::OpenHudFix);
}

void SimpleButton2::Update() {
  // Repeated each frame while active, so Inventory comes back if something else hides it.
  if (active) Show(Inventory, true);
}

void SimpleButton2::Press() {
  Hold(true);
  Show(BOTACTIVE, true);
  for (auto* bot : {&BOT, &BOT2, &BOT3, &BOT4, &BOT5}) Show(*bot, false);
  if (active) {
    Show(CloseBlock, true);
    Show(Compass, true);
    // Press alternates: with active true it shows CloseBlock and Compass and clears the flag; the
    // next press hides both and sets it.
    active = false;
  } else {
    Show(CloseBlock, false);
    Show(Compass, false);
    active = true;
    if (AdsController::AdInstance()) AdsController::s_ShowInterstitial(0.1f);
  }
}

// Makes the same switch as Press, without holding the button, touching the BOT objects or showing
// an ad.
void SimpleButton2::OpenHudFix() {
  Show(CloseBlock, active);
  Show(Compass, active);
  active = !active;
}

void MenuInv::Press() {
  // The constructor clears the name, so this does nothing until a name is assigned.
  Hold(true);
  for (auto* hidden : {&False, &False2, &False3, &False4, &False5, &False6}) Show(*hidden, false);
  Show(True, true);
  Show(TrueBOT, true);
  for (auto* bot : {&antuBOT, &antuBOT2, &antuBOT3, &antuBOT4, &antuBOT5}) Show(*bot, false);
}

void Falseinv::Press() {
  Show(FalseZone, false);
  Hold(true);
}

// ---------------------------------------------------------------- OpenDraw

OpenDraw::OpenDraw() {
  Receive("Pickup", &OpenDraw::Pickup);
  Receive("GetInfo", &OpenDraw::GetInfo);
}

void OpenDraw::Start() {
  col = GetComponent<engine::Collider>();
  anim = GetComponent<engine::Animator>();
  Drawernone = !Drawer;
}

// Counts the seconds since the last toggle, as Pick sets it back to 0.
void OpenDraw::Update() { sec += runtime().time().deltaTime(); }

void OpenDraw::Pickup(CharacterLink*) { Pick(); }

void OpenDraw::Pick() {
  // Any value other than 0 counts as open, so the next call closes the drawer.
  const bool opening = isOpen == 0;
  if (anim) anim->Play(opening ? Open : Close);
  sec = 0;
  isOpen = opening ? 1 : 0;
  if (SoundPickup) engine::AudioSource::PlayClipAtPoint(runtime(), SoundPickup, transform().position());
  // The Drawer collider is enabled just while the drawer is closed.
  if (Drawer) Drawer->SetEnabled(!opening);
}

void OpenDraw::GetInfo() {
  // The look-at text belongs to the head-up display; a scene without one shows nothing.
  if (!Borvek::Get().Hud) return;
}

}  // namespace borvek
