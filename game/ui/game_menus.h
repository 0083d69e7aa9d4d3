#pragma once
// In a world: the pause page and its buttons (Escape on a desktop), the leave button, the
// on-screen touch buttons that also switch parts of the display, and a drawer that opens.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/gui/event_handlers.h"
#include "engine/gui/style.h"
#include "engine/physics/collider.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace engine {
class AudioClip;
class Texture;
}  // namespace engine

namespace borvek {

class CharacterLink;

// Time scale 1 again (leaving a match while paused must not freeze the menu).
void ResumeGameTime(engine::Runtime& runtime);

// The immediate-mode pause menu (not placed in the shipped scenes).
class GameMenu : public engine::Component {
 public:
  std::shared_ptr<engine::GuiSkin> skin;
  std::shared_ptr<const engine::Texture> BG;
  bool Toggle = false;

  void OnGUI() override;
};

// The pause page's buttons.
class GameMenuCanvas : public engine::Component {
 public:
  GameMenuCanvas();
  void Resume();
  void Disconnect();
};

// The pause button: freezes game time while the pause page shows, except on a host that
// others play on (one player's pause must not stop the match for all).
class PauseMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_Menu;

  PauseMenu();
  void Update() override;
  void LateUpdate() override;
  void OnBtnPause();
  void OnBtnResume();
  void OBtnMenu() {}
  bool paused() const { return m_Menu && m_Menu->activeSelf(); }
};

// Base of the touch buttons: holds the named virtual button while the finger is down.
class VirtualButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  std::string ButtonName = "Jump";

  // Each button holds its own entry of the touch controls: buttons sharing a name each act,
  // and one let go (or switched off) does not release the name another still holds.
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerUp(engine::PointerEventData&) override { Hold(false); }

 protected:
  void Hold(bool pressed);

 private:
  engine::Transient<int> touchId_;  // 0: not registered
};

class SimpleButton2 : public VirtualButton {
 public:
  engine::Ref<engine::GameObject> Compass, CloseBlock, Inventory;
  bool active = false;
  engine::Ref<engine::GameObject> BOTACTIVE, BOT, BOT2, BOT3, BOT4, BOT5;

  SimpleButton2();
  void Update() override;
  void OnPointerDown(engine::PointerEventData&) override { Press(); }
  void Press();
  void OpenHudFix();
};

class MenuInv : public VirtualButton {
 public:
  engine::Ref<engine::GameObject> True, False, False2, False3, False4, False5, False6;
  engine::Ref<engine::GameObject> TrueBOT, antuBOT, antuBOT2, antuBOT3, antuBOT4, antuBOT5;

  MenuInv() { ButtonName.clear(); }
  void OnPointerDown(engine::PointerEventData&) override { Press(); }
  void Press();
};

class Falseinv : public VirtualButton {
 public:
  engine::Ref<engine::GameObject> FalseZone;

  void OnPointerDown(engine::PointerEventData&) override { Press(); }
  void Press();
};

// A drawer or cabinet that the interaction ray opens and closes.
class OpenDraw : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  int isOpen = 0;
  std::string Open = "Open";
  std::string Close = "Close";
  engine::Ref<engine::Collider> Drawer;
  bool Drawernone = false;
  engine::Ref<engine::Collider> col;
  std::shared_ptr<engine::AudioClip> SoundPickup;
  float sec = 0;
  float maxsec = 1;
  std::string UIName;

  OpenDraw();
  void Start() override;
  void Update() override;
  void Pickup(CharacterLink* character);
  void Pick();
  void GetInfo();
};

}  // namespace borvek
