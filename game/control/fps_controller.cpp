/*
 * Turns look, move and action calls into a turned body, a pitched camera holder and calls on the
 * motor, the vehicle driver and the held item. Start gathers the references and the resting field
 * of view, which Look later uses as its base. Update runs Look once per frame for the owner while
 * the mouse is locked, easing zoom, recoil, sprint factor and angles together. Move sends a
 * world-space direction through the character link, whereas jump, boost and climb go straight to
 * the motor. Missing references turn the calls that need them into no-ops.
 */
#include "game/control/fps_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/control/character_motor.h"
#include "game/control/mouse_lock.h"
#include "game/items/character_inventory.h"
#include "game/items/fps_item_equipment.h"
#include "game/shared/mortal.h"
#include "game/view/fps_camera.h"
#include "game/view/look_angle.h"
#include "game/view/player_view.h"

namespace borvek {

void FPSController::Start() {
  character = FindProvided<CharacterLink>(gameObject());
  Driver = FindProvided<DriverLink>(gameObject());
  pv = GetComponent<PlayerView>();
  // A camera that is already assigned is kept, and FPSViewPart is then left as it was too.
  if (PlayerView* view = pv.get(); view && !FPSCamera) {
    if (borvek::FPSCamera* rig = view->FPScamera.get()) {
      FPSCamera = rig->Camera();
      FPSViewPart = &rig->gameObject();
    }
  }
  motor = GetComponent<CharacterMotor>();
  if (auto* body = GetComponent<engine::Rigidbody>()) body->constraints |= engine::kFreezeRotation;
  originalRotation = transform().localRotation();
  if (engine::Camera* camera = FPSCamera.get()) fovTemp = fovTarget = camera->fieldOfView;
}

void FPSController::Update() {
  CharacterLink* c = character.get();
  // An early return freezes more than the view: zoom, recoil decay and the easing of the motor's
  // boostMults also wait.
  if (!MouseLock::MouseLocked() || !c || !c->Life().Mine()) return;
  Look();
}

void FPSController::Look() {
  const float dt = runtime().time().deltaTime();
  if (zooming) {
    // Slows the mouse in proportion to the zoom: a target of 20 against a resting 40 gives 0.5.
    // The test on fovTemp avoids dividing by zero.
    sensitivityXMult = sensitivityYMult = fovTemp > 0 ? fovTarget / fovTemp : 1;
  } else {
    fovTarget = fovTemp;
    sensitivityXMult = sensitivityYMult = 1;
  }
  if (engine::Camera* camera = FPSCamera.get())
    camera->fieldOfView = engine::math::Lerp(camera->fieldOfView, fovTarget, 0.5f);
  if (PlayerView* view = pv.get())
    if (borvek::FPSCamera* rig = view->FPScamera.get()) rig->aimOffset = aimPosition;
  if (CharacterMotor* m = motor.get()) m->boostMults += (1 - m->boostMults) * dt;
  // Recoil loses a twentieth per frame, so 10 becomes 9.5 and then 9.025. It is added only when
  // the rotations are built and never enters the stored angles, so the view returns to where the
  // player aimed.
  kickPower -= kickPower / 20.0f;

  rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult;
  rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult;
  // The temp angles are the targets and the plain ones trail them: with delayMouse at 0.5, a
  // target of 10 is approached as 5, 7.5, 8.75.
  rotationX = engine::math::Lerp(rotationX, rotationXtemp, delayMouse);
  rotationY = engine::math::Lerp(rotationY, rotationYtemp, delayMouse);
  // A whole turn starts over together with its target, so the body never jumps back.
  if (rotationX >= 360 || rotationX <= -360) rotationX = rotationXtemp = 0;
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = std::clamp(rotationY, minimumY, maximumY);
  // The target is clamped along with the smoothed pitch; otherwise pushing past the limit would
  // store up angle that must be undone before the view moves back.
  rotationYtemp = std::clamp(rotationYtemp, minimumY, maximumY);

  const engine::Quaternion yaw = engine::math::AngleAxis(rotationX + kickPower.x, engine::math::kUp);
  const engine::Quaternion pitch = engine::math::AngleAxis(rotationY + kickPower.y, -engine::math::kRight);
  // With a separate holder the body takes yaw alone and stays upright; without one, a single
  // transform has to carry both turns.
  if (engine::GameObject* holder = FPSViewPart.get()) {
    holder->transform().SetLocalRotation(originalRotation * pitch);
    transform().SetLocalRotation(originalRotation * yaw);
  } else {
    transform().SetLocalRotation(originalRotation * yaw * pitch);
  }
}

// ---- movement ----

void FPSController::Move(engine::Vector3 directionVector) {
  CharacterLink* c = character.get();
  if (!c) return;
  inputDirection = directionVector;
  const float length = engine::math::Magnitude(directionVector);
  if (length > 0 && std::isfinite(length)) {
    // A stick held half way walks at a quarter of the speed.
    const float scale = std::min(1.0f, length);
    // Dividing by the length leaves a unit direction, so the square shapes speed only: 0.5 gives
    // 0.25, and lengths above 1 count as 1.
    directionVector = directionVector / length * (scale * scale);
  } else {
    directionVector = engine::Vector3(0);
  }
  const engine::GameObject* holder = FPSViewPart.get();
  // Only the heading is used, so looking up or down does not tilt or shorten the walking
  // direction.
  const float heading = (holder ? holder->transform() : transform()).eulerAngles().y;
  c->MoveTo(engine::math::Euler(0, heading, 0) * directionVector);
}

void FPSController::Jump(bool jump) {
  if (CharacterMotor* m = motor.get()) m->inputJump = jump;
}

void FPSController::MoveCommand(engine::Vector3 direction, bool jump) {
  DriverLink* driver = Driver.get();
  if (driver && driver->Seated()) {
    // Sideways and forward input become the two driving axes, and the jump flag arrives as the
    // brake.
    Drive(engine::Vector2(direction.x, direction.z), jump);
    return;
  }
  Move(direction);
  Jump(jump);
}

void FPSController::Drive(engine::Vector2 axis, bool jump) {
  if (DriverLink* driver = Driver.get()) driver->Drive(axis, jump);
}

void FPSController::OutVehicle() {
  if (DriverLink* driver = Driver.get()) driver->OutVehicle();
}

void FPSController::Boost(float mult) {
  if (CharacterMotor* m = motor.get()) m->boostMults = mult;
}

void FPSController::Climb(float speed) {
  if (CharacterMotor* m = motor.get()) m->Climb(speed);
}

// ---- view ----

void FPSController::Zoom(float zoom) {
  fovTarget = zoom;
  // Each call toggles. When it switches zoom off, the value passed has no effect, because Look
  // sets fovTarget back to fovTemp.
  zooming = !zooming;
}

void FPSController::Zoom(float zoom, engine::Vector3 offset) {
  const bool wasZooming = zooming;
  fovTarget = zoom;
  aimPosition = offset;
  zooming = !zooming;
  // Leaving zoom discards the offset just stored, so the rig returns to its unshifted position on
  // the next Look.
  if (wasZooming) aimPosition = engine::Vector3(0);
}

void FPSController::HideGun(bool visible) {
  // The argument is the wanted state: true enables the camera, false disables it.
  if (engine::Camera* camera = FPSCamera.get()) camera->SetEnabled(visible);
}

// ---- equipment and interaction ----

FPSItemEquipment* FPSController::FPSItem() const {
  CharacterLink* c = character.get();
  CharacterInventory* inventory = c ? c->CarriedInventory() : nullptr;
  // Null when there is no character, inventory or equipment, which callers must check.
  return inventory ? inventory->FPSEquipment.get() : nullptr;
}

void FPSController::Trigger1(bool fire) {
  FPSItemEquipment* item = FPSItem();
  if (!item) return;
  if (fire)
    item->Trigger();
  else
    item->OnTriggerRelease();
}

void FPSController::Trigger2(bool fire) {
  FPSItemEquipment* item = FPSItem();
  if (!item) return;
  if (fire)
    item->Trigger2();
  else
    item->OnTrigger2Release();
}

void FPSController::Reload() {
  if (FPSItemEquipment* item = FPSItem()) item->Reload();
}

void FPSController::Interactive() {
  CharacterLink* c = character.get();
  engine::Camera* camera = FPSCamera.get();
  // Interaction also requires an inventory, unlike Checking, which needs only the character and a
  // camera.
  if (!c || !c->CarriedInventory() || !camera) return;
  c->Interactive(camera->transform().position(), camera->transform().forward());
}

void FPSController::Checking() {
  CharacterLink* c = character.get();
  engine::Camera* camera = FPSCamera.get();
  if (!c || !camera) return;
  c->Checking(camera->transform().position(), camera->transform().forward());
}

}  // namespace borvek
