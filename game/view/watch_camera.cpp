/*
 * Keeps the camera at a fixed offset from a point and eases its rotation towards that point, which
 * is refreshed from LookAtObject while one exists.
 */
#include "game/view/watch_camera.h"

#include "engine/runtime/runtime.h"

namespace borvek {

void SpectreCamera::Start() {
  LookAtPosition = transform().forward() * 10.0f;
  audioList = GetComponent<engine::AudioListener>();
}

void SpectreCamera::Active(bool active) {
  if (auto* camera = GetComponent<engine::Camera>()) camera->SetEnabled(active);
  if (engine::AudioListener* listener = audioList.get()) listener->SetEnabled(active);
}

void SpectreCamera::Update() {
  if (engine::GameObject* target = LookAtObject.get()) {
    // Stays set after the object is gone, so the camera holds on the last known point.
    lookAtSomething = true;
    // Following a ragdoll's tracked part comes with the dead-body replacements.
    if (!useragdoll) LookAtPosition = target->transform().position();
  }
  if (!lookAtSomething) return;
  engine::Transform& t = transform();
  const engine::Vector3 toTarget = LookAtPosition - t.position();
  // A direction of almost no length has no usable rotation.
  if (engine::math::Magnitude(toTarget) > 1e-5f) {
    const float dt = runtime().time().deltaTime();
    // At 0.02 s this covers a fifth of the remaining turn; the clamp stops long frames from
    // overshooting.
    t.SetRotation(engine::math::Slerp(t.rotation(), engine::math::LookRotation(toTarget), engine::math::Clamp01(dt * 10)));
  }
  t.SetPosition(LookAtPosition + PositionOffset);
}

}  // namespace borvek
