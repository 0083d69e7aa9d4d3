/*
 * Simulates a car on the server or offline, and replays its steering and engine pitch on clients.
 * Controller leaves the input for the next Update, where ServerStep works out speed and engine
 * revolutions, shifts gear, then sets torque, brakes and sound. engineUpdate publishes the rounded
 * results through the sync setters; on a client, getengineUpdate applies what OnDeserialize
 * received. pitch_ is the value in use on this copy, while audiopitch is the one that travels.
 */
#include "game/world/car_control.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace borvek {

namespace {

// Keeps NaN and infinity from input, ratios or the network out of the wheels and the sound.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

void CarControl::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  // The reader must list the same fields in the same order, and the bits must match those in the
  // two Network setters.
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 2)(steerAngleTemp)(audiopitch);
}

void CarControl::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::SyncReader(reader, initialState, 1)(steerAngleTemp)(audiopitch);
}

void CarControl::Start() {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (body && COM) {
    const engine::Vector3 local = COM->transform().localPosition() * transform().localScale();
    if (engine::math::IsFinite(local)) body->SetCenterOfMass(local);
  }
}

float CarControl::CurrentRatio() const {
  if (CurrentGear < 0 || CurrentGear >= static_cast<int>(GearRatio.size())) return 0;
  return Finite(GearRatio[static_cast<std::size_t>(CurrentGear)]);
}

engine::AudioSource* CarControl::EngineSound() { return GetComponent<engine::AudioSource>(); }

// Shifting up takes the lowest gear that brings the revolutions under the maximum, shifting down
// the highest one that keeps them above the minimum. With ratios 8, 5, 3 and limits 1000 and 3000,
// a wheel at 500 rpm in gear 0 gives 4000, so gear 1 (2500) is chosen; at 300 rpm gear 2 gives
// 900, so gear 1 (1500) is chosen again. If no gear fits, the current one stays.
void CarControl::ShiftGears() {
  const engine::WheelCollider* front = Wheel_FL.get();
  if (!front || GearRatio.empty()) return;
  const float rpm = front->rpm();
  if (EngineRPM >= MaxEngineRPM) {
    for (std::size_t i = 0; i < GearRatio.size(); ++i)
      if (rpm * GearRatio[i] < MaxEngineRPM) {
        CurrentGear = static_cast<int>(i);
        break;
      }
  }
  if (EngineRPM <= MinEngineRPM) {
    for (std::size_t j = GearRatio.size(); j-- > 0;)
      if (rpm * GearRatio[j] > MinEngineRPM) {
        CurrentGear = static_cast<int>(j);
        break;
      }
  }
}

void CarControl::engineUpdate() {
  pitch_ = std::min(pitch_, 2.0f);
  // Published in steps nobody hears or sees apart, so a steady engine sends nothing.
  Networkaudiopitch(std::round(pitch_ / kPitchStep) * kPitchStep);
  // A steering angle of 7.26 degrees goes out as 7.3.
  if (Wheel_FL) NetworksteerAngleTemp(std::round(Wheel_FL->steerAngle / kSteerStep) * kSteerStep);
}

void CarControl::getengineUpdate() {
  pitch_ = Finite(audiopitch);
  if (engine::AudioSource* sound = EngineSound()) sound->pitch = pitch_;
  const float steer = Finite(steerAngleTemp);
  if (Wheel_FL) Wheel_FL->steerAngle = steer;
  if (Wheel_FR) Wheel_FR->steerAngle = steer;
}

void CarControl::ServerStep() {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  engine::Vector3 velocity{0};
  if (body) {
    body->isKinematic = false;
    velocity = body->velocity();
  }
  const float speed = engine::math::IsFinite(velocity) ? engine::math::Magnitude(velocity) : 0.0f;
  // Metres per second to km/h: 10 becomes 36, the unit maxSpeed is compared in.
  Speed = speed * 3.6f;
  if (body) body->drag = speed / 100;

  const float ratio = CurrentRatio();
  const float frontRpm = (Wheel_FL ? Wheel_FL->rpm() : 0) + (Wheel_FR ? Wheel_FR->rpm() : 0);
  // The mean of the two front wheels times the ratio: 400 and 500 rpm at ratio 4 give 1800.
  EngineRPM = IsEngineStarted && ratio != 0 ? Finite(frontRpm * 0.5f * ratio) : 0;
  // This may change the gear, so the torque below reads the ratio anew instead of using the one
  // above.
  ShiftGears();

  const engine::Vector2 input(Finite(inputAxis.x), Finite(inputAxis.y));
  motorInput = input.y;
  // Idle sounds at 1 and the maximum revolutions at 2: 1500 of 3000 gives 1.5. A zero maximum
  // would divide by zero, hence the fixed 1.
  pitch_ = MaxEngineRPM != 0 ? std::min(std::abs(EngineRPM / MaxEngineRPM) + 1, 2.0f) : 1.0f;
  if (engine::AudioSource* sound = EngineSound()) sound->pitch = pitch_;

  const float steer = Finite(SteerAngle * input.x);
  if (Wheel_FL) Wheel_FL->steerAngle = steer;
  if (Wheel_FR) Wheel_FR->steerAngle = steer;

  // Drive torque: none above the top speed, with the engine off or without a usable gear.
  const float gearRatio = CurrentRatio();
  const bool drives = Speed <= maxSpeed && IsEngineStarted && gearRatio != 0;
  if (!drives) {
    for (auto* wheel : {Wheel_FL.get(), Wheel_FR.get(), Wheel_RL.get(), Wheel_RR.get()})
      if (wheel) wheel->motorTorque = 0;
  } else {
    // 600 of engine torque at ratio 3 and half throttle gives 100 per driven wheel.
    const float torque = Finite(EngineTorque / gearRatio * input.y);
    const bool front = Type == MortorType::Front || Type == MortorType::FourWheel;
    const bool rear = Type == MortorType::Rear || Type == MortorType::FourWheel;
    if (front) {
      if (Wheel_FL) Wheel_FL->motorTorque = torque;
      if (Wheel_FR) Wheel_FR->motorTorque = torque;
    }
    if (rear) {
      if (Wheel_RL) Wheel_RL->motorTorque = torque;
      if (Wheel_RR) Wheel_RR->motorTorque = torque;
    }
  }

  const float rearBrake = inputBrake || !IsEngineStarted ? 1.0f : 0.0f;
  if (Wheel_RL) Wheel_RL->brakeTorque = rearBrake;
  if (Wheel_RR) Wheel_RR->brakeTorque = rearBrake;
  if (Wheel_FL) Wheel_FL->brakeTorque = 0;
  if (Wheel_FR) Wheel_FR->brakeTorque = 0;

  if (engine::AudioSource* skid = skidAudio.get()) {
    engine::WheelHit hit;
    const bool skidding = Wheel_RR && Wheel_RR->GetGroundHit(hit) && std::abs(hit.sidewaysSlip) > 10;
    skid->SetEnabled(skidding);
  }

  // Input counts for one step: Controller must supply it again before the next, or the car coasts
  // with straight wheels.
  inputAxis = engine::Vector2(0);
  inputBrake = false;
  engineUpdate();
}

void CarControl::Update() {
  if (isServer() || !isNetworked()) {
    ServerStep();
  } else {
    getengineUpdate();
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  }
  latestMotorInput = motorInput;
}

}  // namespace borvek
