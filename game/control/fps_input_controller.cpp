/*
 * Two front ends turn player input into calls on FPSController: one reads keyboard and mouse on
 * the character itself, the other reads the touch controls and looks up the playing character
 * through the registry. Both pass movement on whatever the mouse lock says, but look and fire only
 * while it is set, so an open menu stops aiming and not walking. The touch side disables the other
 * front end on the character it finds, so that one character does not take orders from both.
 */
#include "game/control/fps_input_controller.h"

#include "engine/input/input.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "game/control/fps_controller.h"
#include "game/control/mouse_lock.h"
#include "game/items/character_inventory.h"
#include "game/items/fps_item_equipment.h"
#include "game/shared/borvek.h"
#include "game/shared/mortal.h"

namespace borvek {

// ---- keyboard and mouse ----

namespace {
// The look sensitivities of the settings (0.12 to 0.4 for steps 1 to 5) are sized for a
// finger; a desktop mouse moves many more pixels. "Mouse X" is 0.1 per pixel, so a step turns
// the view by 0.06 (step 1) to 0.2 (step 5) degrees per pixel, 0.15 at the default step 3.
constexpr float kDesktopLookScale = 5;
}  // namespace

void FPSInputController::Awake() { MouseLock::SetMouseLocked(true); }

void FPSInputController::Start() { fpsControl = GetComponent<FPSController>(); }

// Without networking every copy counts as the local one; in a session isLocalPlayer() decides,
// which keeps one keyboard from steering other players' characters.
bool FPSInputController::LocalPlayersCopy() const { return isNetworked() ? isLocalPlayer() : true; }

// Acts on a change only: cursorHeld_ remembers the last request, so Update can call this each
// frame, and OnDisable frees the pointer only if this component held it.
void FPSInputController::HoldCursor(bool locked) {
  if (cursorHeld_ == locked) return;
  cursorHeld_ = locked;
  engine::input::SetCursorLocked(locked);
  engine::input::SetCursorVisible(!locked);
}

void FPSInputController::OnDisable() { HoldCursor(false); }

void FPSInputController::Update() {
  FPSController* control = fpsControl.get();
  if (!control || !LocalPlayersCopy()) return;
  using engine::Key;
  namespace input = engine::input;
  control->MoveCommand(engine::Vector3(input::GetAxis("Horizontal"), 0, input::GetAxis("Vertical")),
                       input::GetButton("Jump"));
  if (input::GetKeyDown(Key::F)) control->OutVehicle();
  if (input::GetKey(Key::LeftShift)) control->Boost(1.4f);
  const bool locked = MouseLock::MouseLocked();
  HoldCursor(locked);
  if (locked) {
    control->Aim(engine::Vector2(input::GetAxis("Mouse X"), input::GetAxis("Mouse Y")) * kDesktopLookScale);
    // Trigger1 receives the button's held state each frame, so a release arrives as false;
    // Trigger2 gets true only on the frame of the press.
    control->Trigger1(input::GetButton("Fire1"));
    control->Trigger2(input::GetButtonDown("Fire2"));
  }
  if (input::GetKeyDown(Key::F)) control->Interactive();
  if (input::GetKeyDown(Key::R)) control->Reload();
  // F2 shows or hides the plain inventory window, with the pointer free while it shows.
  if (input::GetKeyDown(Key::F2)) ToggleInventoryWindow();
  control->Checking();
}

// Flips the window and sets the mouse lock to the opposite of Toggle. With no character or
// inventory it returns before touching the lock, so look and fire keep working. HoldCursor ran
// earlier in Update, so the pointer's visibility follows on the next frame.
void FPSInputController::ToggleInventoryWindow() {
  FPSController* control = fpsControl.get();
  CharacterLink* c = control ? control->character.get() : nullptr;
  CharacterInventory* inventory = c ? c->CarriedInventory() : nullptr;
  if (!inventory) return;
  inventory->Toggle = !inventory->Toggle;
  MouseLock::SetMouseLocked(!inventory->Toggle);
}

// ---- touch ----

void BorvekCNController::Awake() { MouseLock::SetMouseLocked(true); }

void BorvekCNController::Start() {
  FPSmotor = GetComponent<FPSController>();
  Driver = FindProvided<DriverLink>(gameObject());
  runtime().application().SetTargetFrameRate(60);
}

void BorvekCNController::Update() {
  namespace touch = engine::touch;
  LocalPlayer* players = Borvek::Get().localPlayer.get();
  if (CharacterLink* link = players ? players->PlayingCharacterLink() : nullptr) {
    engine::GameObject& playing = link->CharacterComponent().gameObject();
    // Filled only while empty, so what Start found on this object, or an earlier frame found on
    // the character, is kept.
    if (!FPSmotor) FPSmotor = playing.GetComponent<FPSController>();
    if (!Driver) Driver = FindProvided<DriverLink>(playing);
    if (auto* keyboard = playing.GetComponent<FPSInputController>()) keyboard->SetEnabled(false);
  }
  FPSController* control = FPSmotor.get();
  CharacterLink* c = control ? control->character.get() : nullptr;
  if (!c || !c->Life().Mine()) return;

  DriverLink* driver = Driver.get();
  // The same stick walks on foot and steers when seated, so just one of the two branches may read
  // it in a frame.
  if (!driver || !driver->Seated()) {
    control->Move(engine::Vector3(touch::GetAxis("Horizontal"), 0, touch::GetAxis("Vertical")));
    // One frame only: a touch jump never gets the held extra height.
    control->Jump(touch::GetButtonDown("Jump"));
  } else {
    if (touch::GetButtonDown("Fire3")) driver->OutVehicle();
    driver->Drive(engine::Vector2(touch::GetAxis("Horizontal"), touch::GetAxis("Vertical")),
                  touch::GetButtonDown("Jump"));
  }
  if (engine::input::GetKey(engine::Key::LeftShift)) control->Boost(1.4f);
  if (MouseLock::MouseLocked()) {
    control->Aim(engine::Vector2(touch::GetAxis("Mouse X touch"), touch::GetAxis("Mouse Y touch")));
    if (FPSItemEquipment* item = control->FPSItem()) {
      // Each frame reports either pressed or released, so the item hears of a release without this
      // class remembering the earlier state.
      if (touch::GetButton("Shoot")) {
        item->Trigger();
        engine::LogInfo("shoot");
      } else {
        item->OnTriggerRelease();
      }
      if (touch::GetButtonDown("Zoom"))
        item->Trigger2();
      else
        item->OnTrigger2Release();
    }
  }
  engine::Camera* camera = control->FPSCamera.get();
  if (touch::GetButtonDown("Fire3") && c->CarriedInventory() && camera)
    c->Interactive(camera->transform().position(), camera->transform().forward());
  if (engine::input::GetKeyDown(engine::Key::R))
    if (FPSItemEquipment* item = control->FPSItem()) item->Reload();
  if (camera) c->Checking(camera->transform().position(), camera->transform().forward());
}

}  // namespace borvek
