/*
 * Moves a camera object up and down while the touch axes are off centre, in two independent ways.
 * CamWiggle runs a linear swing between its ends and eases height and roll towards it, while
 * CamWiggle2 adds a sine wave to a height that is being pulled back to rest. Both act on
 * MyTransform, which Awake fills in with their own object when unset.
 */
#include "game/view/camera_wiggle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"

namespace borvek {

namespace {
engine::Transform& Target(const engine::Ref<engine::GameObject>& chosen, const engine::Component& self) {
  // Falls back to the component's own transform if the chosen object is unset or gone.
  engine::GameObject* object = chosen.get();
  return object ? object->transform() : self.transform();
}
}  // namespace

void CamWiggle::Awake() {
  if (!MyTransform) MyTransform = &gameObject();
}

void CamWiggle::Update() {
  const float dt = runtime().time().deltaTime();
  const float horizontal = engine::touch::GetAxis("Horizontal");
  const float vertical = engine::touch::GetAxis("Vertical");
  float value = 0;
  if (horizontal == 0 && vertical == 0) {
    Progress = 0;
    PassedStep = 1;
  } else {
    // The step is dt / targetTime: 0.02 s at 0.2 adds 0.1, so about ten such frames lead from rest
    // to the end of the swing, where PassedStep turns the direction round.
    Progress += dt * (1 / targetTime) * static_cast<float>(PassedStep);
    if (std::abs(Progress) >= 1) PassedStep = -PassedStep;
    value = Progress;
  }
  engine::Transform& t = Target(MyTransform, *this);
  engine::Vector3 position = t.localPosition();
  const engine::Vector3 target(position.x, value * AmplitudeHeight + DefCamPos, position.z);
  t.SetLocalPosition(engine::math::Lerp(position, target, dt * Smooth));
  // No roll while the stick is pushed fully sideways.
  const float rollValue = std::abs(horizontal) == 1 ? 0 : value;
  const engine::Vector3 angles = t.localEulerAngles();
  float roll = angles.z;
  // Brings the angle into -180..180 so that the blend takes the short way: 359 becomes -1 and
  // eases to 0 through one degree.
  if (roll > 180) roll -= 360;
  const float rollTarget = rollValue * AmplitudeRot + DefCamRot;
  t.SetLocalEulerAngles(engine::Vector3(angles.x, angles.y, engine::math::Lerp(roll, rollTarget, dt * Smooth)));
}

void CamWiggle2::Awake() {
  if (!MyTransform) MyTransform = &gameObject();
  // Unset rest heights mean "where the camera stands now".
  if (camPos == 0 && defCamPos == 0) camPos = defCamPos = Target(MyTransform, *this).localPosition().y;
}

void CamWiggle2::FixedUpdate() {
  const float dt = runtime().time().deltaTime();
  const float horizontal = engine::touch::GetAxis("Horizontal");
  const float vertical = engine::touch::GetAxis("Vertical");
  engine::Transform& t = Target(MyTransform, *this);
  engine::Vector3 position = t.localPosition();
  // The pull towards camPos comes before the bob is added; it keeps the added offsets from piling
  // up.
  position.y = engine::math::Lerp(position.y, camPos, dt * Smooth);
  waveslice = 0;
  if (horizontal != 0 || vertical != 0) {
    // The sine is read before timer advances, so the first step after a rest adds no height and
    // the bob starts without a jump.
    waveslice = std::sin(timer);
    timer += bobSpeed;
    // Taking off a full turn leaves the sine unchanged and keeps timer small.
    if (timer > 2 * std::numbers::pi_v<float>) timer -= 2 * std::numbers::pi_v<float>;
  } else {
    timer = 0;
  }
  if (waveslice != 0) {
    totalAxes = std::clamp(std::abs(horizontal) + std::abs(vertical), 0.0f, 1.0f);
    translateChange = waveslice * bobAmount * totalAxes;
    position.y += translateChange;
  }
  t.SetLocalPosition(position);
}

}  // namespace borvek
