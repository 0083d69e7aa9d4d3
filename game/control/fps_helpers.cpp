/*
 * Holds four independent components that switch objects on and off or correct the player's
 * position. The frame-counter switch restores its choice at start from a stored key. The water
 * component shares one flag between its trigger callbacks and its physics step, which decides who
 * controls the footsteps. The height rescue checks its object every frame.
 */
#include "game/control/fps_helpers.h"

#include "engine/physics/collider.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/control/character_foot_step.h"
#include "game/control/character_motor.h"

namespace borvek {

namespace {
constexpr const char* kFpsKey = "fpsnext";

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

// ---- frame counter switch ----

void Fpsmotor::Start() {
  // Only the key's presence counts, not its value, which is why No deletes it instead of storing
  // 0.
  if (engine::Settings(runtime()).HasKey(kFpsKey))
    Yes();
  else
    No();
}

void Fpsmotor::Yes() {
  Show(fps, true);
  engine::Settings(runtime()).SetInt(kFpsKey, 1);
  Show(block1, false);
  Show(block2, true);
}

void Fpsmotor::No() {
  Show(fps, false);
  engine::Settings(runtime()).DeleteKey(kFpsKey);
  Show(block1, true);
  Show(block2, false);
}

// ---- panel switch ----

void MouseAda::MouseAdapt() {
  Show(Inv, true);
  for (const auto* person : {&PersonF1, &PersonF2, &PersonF3, &PersonF4, &PersonF5, &PersonF6}) Show(*person, false);
}

// ---- water ----

void CloseFps::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Water")) return;
  if (engine::GameObject* view = Fps.get()) {
    engine::Transform& t = view->transform();
    // Sinks 4 units per second for as long as contact lasts: a step of 0.02 lowers the view by
    // 0.08.
    t.SetPosition(t.position() - engine::math::kUp * (4 * runtime().time().deltaTime()));
  }
  if (CharacterFootStep* step = FoodStep.get()) step->WaterMode = true;
  OnTrigger = true;
}

void CloseFps::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Water")) return;
  if (CharacterFootStep* step = FoodStep.get()) {
    step->WaterMode = false;
    step->SetEnabled(true);
  }
  OnTrigger = false;
}

void CloseFps::FixedUpdate() {
  // Outside water, footsteps are put back to dry and enabled on every physics step, so disabling
  // that component elsewhere does not last.
  if (OnTrigger) return;
  if (CharacterFootStep* step = FoodStep.get()) {
    step->WaterMode = false;
    step->SetEnabled(true);
  }
}

// ---- out of the world ----

void FixDown::Awake() {
  if (!motor) motor = GetComponent<CharacterMotor>();
}

void FixDown::Update() {
  engine::Transform& t = transform();
  const engine::Vector3 p = t.position();
  // The bounds themselves count as outside: exactly 2 or 60 is moved to 21, with x and z kept.
  if (p.y > 2 && p.y < 60) return;
  t.SetPosition(engine::Vector3(p.x, 21, p.z));
  if (CharacterMotor* m = motor.get()) m->moveDistance.y = 0;
}

}  // namespace borvek
