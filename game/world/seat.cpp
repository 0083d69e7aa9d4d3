/*
 * Keeps a seat's occupant and adjusts the local player's view while seated. Update checks the
 * passenger each frame: an occupant who is the local player has the item view lowered and
 * footsteps blocked, and an empty seat puts the view back. Emptying the seat restores the view
 * first, then releases the driver.
 */
#include "game/world/seat.h"

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"
#include "game/characters/character_system.h"
#include "game/control/character_foot_step.h"
#include "game/view/fps_camera.h"
#include "game/world/character_driver.h"
#include "game/world/vehicle.h"

namespace borvek {

namespace {
constexpr float kViewSinkSpeed = 4;  // units per second the hands go down while seated
}

void Seat::Start() {
  if (!VehicleRoot) VehicleRoot = transform().root().gameObject().GetComponent<Vehicle>();
}

void Seat::CleanSeat() {
  RestoreLocalView();
  if (CharacterDriver* driver = passenger.get()) {
    driver->NoVehicle();
    passenger = nullptr;
    return;
  }
  // With no passenger recorded, drivers still hanging under the seat are detached and lose their
  // link to it.
  for (CharacterDriver* driver : GetComponentsInChildren<CharacterDriver>(true)) {
    driver->transform().SetParent(nullptr);
    driver->DrivingSeat = nullptr;
  }
}

void Seat::Update() {
  CharacterDriver* driver = passenger.get();
  if (!driver) {
    RestoreLocalView();
    return;
  }
  HideLocalView(*driver);
}

void Seat::HideLocalView(CharacterDriver& driver) {
  CharacterSystem* character = driver.GetComponent<CharacterSystem>();
  if (!character || !character->IsMine) return;
  if (!fps) {
    // The camera names its item view; a character without one may have an object so named.
    const FPSCamera* camera = driver.GetComponentInChildren<FPSCamera>(true);
    if (camera && camera->FPSItemView) {
      fps = camera->FPSItemView.get();
    } else if (engine::Transform* view = driver.transform().FindDeep("FPSItemView")) {
      fps = &view->gameObject();
    }
  }
  if (!FootStep) FootStep = driver.GetComponent<CharacterFootStep>();
  if (engine::GameObject* view = fps.get()) {
    // The rest position is saved only before the first sink; saving it each frame would record a
    // view already lowered.
    if (!sunk_) viewRest_ = view->transform().localPosition();
    sunk_ = true;
    // A frame of 0.02 seconds lowers the view by 0.08 units, and it keeps sinking for as long as
    // the seat is taken.
    view->transform().Translate(engine::Vector3(0, -kViewSinkSpeed * runtime().time().deltaTime(), 0));
  }
  if (CharacterFootStep* step = FootStep.get()) step->blocked = true;
}

void Seat::RestoreLocalView() {
  if (sunk_)
    if (engine::GameObject* view = fps.get()) view->transform().SetLocalPosition(viewRest_);
  // An empty seat comes here every frame, so the flag makes the restore happen once. Clearing the
  // references makes the next occupant's own objects be looked up.
  sunk_ = false;
  fps = nullptr;
  FootStep = nullptr;
}

}  // namespace borvek
