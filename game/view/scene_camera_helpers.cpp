/*
 * Turns or moves objects through their own transforms from keys, the clock or a fixed axis, and
 * switches on an animator on request. The components share no state.
 */
#include "game/view/scene_camera_helpers.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"

namespace borvek {

void TempCameraMove::Update() {
  using engine::Key;
  namespace input = engine::input;
  const float dt = runtime().time().deltaTime();
  engine::Transform& t = transform();
  // The keys are tested independently, so opposite ones cancel and others combine. At the default
  // speed a 0.02 s frame moves 4 units.
  if (input::GetKey(Key::W)) t.Translate(engine::math::kForward * (speed * dt));
  if (input::GetKey(Key::S)) t.Translate(-engine::math::kForward * (speed * dt));
  if (input::GetKey(Key::A)) t.Translate(-engine::math::kRight * (speed * dt));
  if (input::GetKey(Key::D)) t.Translate(engine::math::kRight * (speed * dt));
  if (input::GetKey(Key::UpArrow)) t.Rotate(engine::Vector3(-rotateSpeed * dt, 0, 0));
  if (input::GetKey(Key::DownArrow)) t.Rotate(engine::Vector3(rotateSpeed * dt, 0, 0));
  if (input::GetKey(Key::LeftArrow)) t.Rotate(engine::Vector3(0, -rotateSpeed * dt, 0));
  if (input::GetKey(Key::RightArrow)) t.Rotate(engine::Vector3(0, rotateSpeed * dt, 0));
}

void CameraSwing::Update() {
  // The sine changes sign over time, which makes the turn swing back and forth.
  transform().Rotate(Speed * std::sin(static_cast<float>(runtime().time().time())));
}

void CameraNext::Start() {
  if (!CamAn) CamAn = GetComponent<engine::Animator>();
}

void CameraNext::AnimationStart() {
  // Does nothing when neither a set animator nor one on this object was found.
  if (engine::Animator* animator = CamAn.get()) animator->SetEnabled(true);
}

void Rotation::Update() { transform().Rotate(Axis * runtime().time().deltaTime()); }

}  // namespace borvek
