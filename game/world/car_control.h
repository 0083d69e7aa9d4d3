#pragma once
// A car's engine, gearbox and steering on four wheel colliders. The server simulates the car
// from the driver's input and publishes the steering angle and engine pitch; clients keep the
// body kinematic and show those.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/net/net_component.h"
#include "engine/physics/wheel_collider.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

enum class MortorType { Rear = 0, Front = 1, FourWheel = 2 };

class CarControl : public engine::NetComponent {
 public:
  MortorType Type = MortorType::Rear;
  engine::Ref<engine::WheelCollider> Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR;
  std::vector<float> GearRatio;
  int CurrentGear = 0;
  float EngineTorque = 600;
  float MaxEngineRPM = 3000;
  float MinEngineRPM = 1000;
  float SteerAngle = 10;
  engine::Ref<engine::GameObject> COM;
  float Speed = 0;  // km/h
  float maxSpeed = 150;
  engine::Ref<engine::AudioSource> skidAudio;
  float EngineRPM = 0;
  float motorInput = 0;
  bool IsEngineStarted = false;
  engine::Vector2 inputAxis{0};
  bool inputBrake = false;
  float steerAngleTemp = 0;  // synchronised, bit 1
  float audiopitch = 0;      // synchronised, bit 2
  float latestMotorInput = 0;

  // The published values' resolution: pitch, and steering in degrees.
  static constexpr float kPitchStep = 0.01f;
  static constexpr float kSteerStep = 0.1f;
  void NetworksteerAngleTemp(float value) { SetSyncValue(steerAngleTemp, value, 1); }
  void Networkaudiopitch(float value) { SetSyncValue(audiopitch, value, 2); }
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  void Controller(engine::Vector2 input, bool brake) {
    inputAxis = input;
    inputBrake = brake;
  }
  void StartEngine(bool start) { IsEngineStarted = start; }
  void ShiftGears();
  void engineUpdate();
  void getengineUpdate();

  // The ratio of the current gear; 0 when there is no such gear.
  float CurrentRatio() const;
  // The engine sound's pitch of this frame.
  float pitch() const { return pitch_; }

  void Start() override;
  void Update() override;

 private:
  void ServerStep();
  engine::AudioSource* EngineSound();
  float pitch_ = 1;
};

}  // namespace borvek
