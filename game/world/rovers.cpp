/*
 * Drives wheeled machines from the input axes, tunes wheel suspension from the load, sets engine
 * pitch from forward speed and turns a pilot's head with the mouse. The two drive components each
 * hold a clock from Awake to OnDestroy, and the clocks share one count per runtime that decides
 * when the time scale changes back. Input is read anew in each update, and values that are not
 * finite are dropped or replaced before they reach wheels or sound.
 */
#include "game/world/rovers.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "engine/runtime/transform.h"

namespace borvek {

namespace {

// One record per runtime shared by the rovers' clocks: how many hold the scale, and the scale to
// put back when the count reaches 0.
struct RoverTime {
  int holders = 0;
  float found = 1;  // the scale before the first rover
};
engine::RuntimeLocal<RoverTime> roverTime;

// NaN or infinity becomes 0, so a bad axis or field value gives no torque, steering or look
// movement.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// Only the first child moves, so a wheel's visible shape must be its first child. A wheel without
// children is left alone.
void PoseFirstChild(engine::WheelCollider& wheel) {
  engine::Transform& at = wheel.transform();
  if (at.childCount() == 0) return;
  engine::Vector3 position;
  engine::Quaternion rotation;
  wheel.GetWorldPose(position, rotation);
  at.children().front()->SetPositionAndRotation(position, rotation);
}

}  // namespace

// ---- time scale ----

void RoverClock::Take(engine::Runtime& runtime) {
  // One clock counts once however often it is asked, which keeps the shared count right.
  if (holding_) return;
  holding_ = true;
  RoverTime& time = roverTime.Get(runtime);
  // Only the step from 0 to 1 holders saves the scale. A second rover would otherwise save the
  // rover scale of 2 as the one to return to.
  if (time.holders++ == 0) time.found = runtime.time().timeScale();
  runtime.time().SetTimeScale(kRoverTimeScale);
}

void RoverClock::Give(engine::Runtime& runtime) {
  if (!holding_) return;
  holding_ = false;
  RoverTime& time = roverTime.Get(runtime);
  // With two rovers the first to go leaves 1 holder and the scale stays; the second leaves 0 and
  // the saved scale returns.
  if (--time.holders <= 0) {
    time.holders = 0;
    runtime.time().SetTimeScale(time.found);
  }
}

// ---- axles ----

void RoverControler_A::ApplyLocalPositionToVisuals(engine::WheelCollider& wheel) { PoseFirstChild(wheel); }

void RoverControler_A::Awake() { clock_.Take(runtime()); }

void RoverControler_A::OnDestroy() { clock_.Give(runtime()); }

void RoverControler_A::FixedUpdate() {
  const float motor = Finite(maxMotorTorque * engine::input::GetAxis("Vertical"));
  const float steering = Finite(maxSteeringAngle * engine::input::GetAxis("Horizontal"));
  if (engine::input::GetKey(engine::Key::Space)) Brake();
  for (AxleInfo& axle : axleInfos) {
    engine::WheelCollider* left = axle.leftWheel.get();
    engine::WheelCollider* right = axle.rightWheel.get();
    for (engine::WheelCollider* wheel : {left, right}) {
      // Either side of an axle may be unset or gone; the other wheel still works.
      if (!wheel) continue;
      if (axle.steering) wheel->steerAngle = steering;
      if (axle.motor) {
        // A driven wheel's brake is released on each fixed step, so brake torque set elsewhere
        // lasts no longer than the next one.
        wheel->brakeTorque = 0;
        wheel->motorTorque = motor;
      }
      ApplyLocalPositionToVisuals(*wheel);
    }
  }
}

// ---- every wheel under it ----

void RoverWheelDrive::Awake() { clock_.Take(runtime()); }

void RoverWheelDrive::OnDestroy() { clock_.Give(runtime()); }

void RoverWheelDrive::Start() {
  wheels.clear();
  for (engine::WheelCollider* wheel : GetComponentsInChildren<engine::WheelCollider>(true)) {
    wheels.push_back(wheel);
    // The shape is hung under the wheel, where Update poses it as the first child.
    if (engine::GameObject* shape = wheelShape.empty() ? nullptr : wheelShape.Get(runtime()))
      runtime().Instantiate(*shape, &wheel->transform());
  }
}

void RoverWheelDrive::Update() {
  steer = Finite(steerMax * engine::input::GetAxis("Horizontal"));
  motor = Finite(motorMax * engine::input::GetAxis("Vertical"));
  for (const auto& handle : wheels) {
    engine::WheelCollider* wheel = handle.get();
    if (!wheel) continue;
    // The wheel's place in the rover's own space picks its work: at z 1.2 it steers, at z -1.2 it
    // drives, and at exactly 0 it does neither.
    const float z = transform().InverseTransformPoint(wheel->transform().position()).z;
    if (z > 0) wheel->steerAngle = steer;
    if (z < 0) wheel->motorTorque = motor;
    if (!wheelShape.empty()) PoseFirstChild(*wheel);
  }
}

// ---- suspension ----

void RoverSuspension::Tune(engine::WheelCollider& wheel, float comHeight, float gravity) const {
  const float mass = wheel.sprungMass();
  const float target = wheel.suspensionSpring.targetPosition;
  // This equals mass times frequency squared: mass 100 at frequency 10 gives (10 * 10)^2 = 10000.
  // The max keeps a negative mass from making the root NaN.
  const float spring = std::pow(std::sqrt(std::max(mass, 0.0f)) * naturalFrequency, 2.0f);
  // In the air (no load) a wheel keeps what it has.
  if (!(mass > 0) || !(spring > 0) || !(target > 0) || !std::isfinite(spring)) return;
  // Mass 100, spring 10000 and ratio 0.8 give 0.8 * 2 * 1000 = 1600.
  const float damper = dampingRatio * 2 * std::sqrt(spring * mass);
  const float height = transform().InverseTransformPoint(wheel.transform().position()).y;
  const float point = (comHeight - height) + wheel.radius - forceShift;
  // Both results are checked before the first write, so a wheel is not left with a new spring and
  // an old damper.
  if (!std::isfinite(damper) || !std::isfinite(point)) return;
  wheel.suspensionSpring.spring = spring;
  wheel.suspensionSpring.damper = damper;
  wheel.forceAppPointDistance = point;
  if (setSuspensionDistance) {
    // The travel shrinks as the spring stiffens: mass 100, gravity 9.81, target 0.5 and spring
    // 10000 give 981 / 5000, about 0.196.
    const float distance = mass * gravity / (target * spring);
    if (std::isfinite(distance)) wheel.suspensionDistance = distance;
  }
}

void RoverSuspension::Update() {
  const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  const float comHeight = body ? body->centerOfMass().y : 0.0f;
  const float gravity = engine::math::Magnitude(engine::Physics(runtime()).gravity());
  for (engine::WheelCollider* wheel : GetComponentsInChildren<engine::WheelCollider>()) Tune(*wheel, comHeight, gravity);
}

// ---- engine sound ----

float RoverAudio::PitchAt(float forwardSpeed, float speedToRevs) {
  // The sign is dropped, so reversing sounds like driving forward. At 0.1 revs per unit of speed,
  // 10 gives pitch 1, 2 is raised to 0.5 and 30 is cut to 1.5.
  const float pitch = std::abs(forwardSpeed) * speedToRevs;
  return std::isfinite(pitch) ? std::clamp(pitch, LowPitch, HighPitch) : LowPitch;
}

void RoverAudio::Awake() {
  if (!carRigidbody) carRigidbody = GetComponent<engine::Rigidbody>();
}

void RoverAudio::FixedUpdate() {
  const engine::Rigidbody* body = carRigidbody.get();
  if (!body) return;
  const float forward = transform().InverseTransformDirection(body->velocity()).z;
  jetPitch = PitchAt(forward, SpeedToRevs);
  if (engine::AudioSource* sound = jetSound.get()) sound->pitch = jetPitch;
}

// ---- pilot's look ----

void RoverPilotHead::Start() {
  // The starting angles become the base that the mouse angles are added to, so the look begins
  // where the scene placed the head.
  const engine::Vector3 head = transform().localEulerAngles();
  targetDirection = engine::Vector2(head.x, head.y);
  if (engine::GameObject* body = characterBody.get()) {
    const engine::Vector3 e = body->transform().localEulerAngles();
    targetCharacterDirection = engine::Vector2(e.x, e.y);
  }
}

void RoverPilotHead::Look(engine::Vector2 mouseDelta) {
  const engine::Quaternion target = engine::math::Euler(targetDirection.x, targetDirection.y, 0);
  const engine::Quaternion bodyTarget = engine::math::Euler(targetCharacterDirection.x, targetCharacterDirection.y, 0);
  // Smoothing below 1 would overshoot: it counts as 1.
  const engine::Vector2 smooth(std::max(Finite(smoothing.x), 1.0f), std::max(Finite(smoothing.y), 1.0f));
  // Scaling up by the smoothing and then blending by its inverse spreads a movement over frames.
  // Movement 1 with sensitivity 2 and smoothing 3 makes delta 6; from rest the first frame turns 2
  // degrees, and the following still frames bring the total towards 6.
  const engine::Vector2 delta(Finite(mouseDelta.x) * sensitivity.x * smooth.x,
                              Finite(mouseDelta.y) * sensitivity.y * smooth.y);
  _smoothMouse.x = engine::math::Lerp(_smoothMouse.x, Finite(delta.x), 1 / smooth.x);
  _smoothMouse.y = engine::math::Lerp(_smoothMouse.y, Finite(delta.y), 1 / smooth.y);
  _mouseAbsolute += _smoothMouse;
  // A range of 360 or more means no limit. The range is centred on the base, so 180 allows 90
  // degrees each way.
  if (clampInDegrees.x < 360)
    _mouseAbsolute.x = std::clamp(_mouseAbsolute.x, -clampInDegrees.x * 0.5f, clampInDegrees.x * 0.5f);
  if (clampInDegrees.y < 360)
    _mouseAbsolute.y = std::clamp(_mouseAbsolute.y, -clampInDegrees.y * 0.5f, clampInDegrees.y * 0.5f);
  // Pitch turns about the right axis of the base direction, not of the current rotation, so it is
  // rebuilt from the total each frame and does not drift.
  transform().SetLocalRotation(engine::math::AngleAxis(-_mouseAbsolute.y, target * engine::math::kRight) * target);
  if (engine::GameObject* body = characterBody.get()) {
    body->transform().SetLocalRotation(engine::math::AngleAxis(_mouseAbsolute.x, engine::math::kUp) * bodyTarget);
  } else {
    // Without a body the head takes the yaw too. The up axis is read after the pitch has been set,
    // because it must be expressed in the head's new local space.
    const engine::Vector3 up = transform().InverseTransformDirection(engine::math::kUp);
    transform().SetLocalRotation(transform().localRotation() * engine::math::AngleAxis(_mouseAbsolute.x, up));
  }
}

void RoverPilotHead::Update() {
  if (lockCursor) engine::input::SetCursorLocked(true);
  Look(engine::Vector2(engine::input::GetAxisRaw("Mouse X"), engine::input::GetAxisRaw("Mouse Y")));
}

}  // namespace borvek
