#pragma once
// Rovers: local wheeled machines driven straight from the input axes, with no seats and no
// server. While a rover lives the whole game runs at time scale 2; the scale it found comes
// back when the last one goes.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/data/template_ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/world/car_parts.h"

namespace borvek {

// Holds the doubled time scale while it lives.
class RoverClock {
 public:
  static constexpr float kRoverTimeScale = 2;
  void Take(engine::Runtime& runtime);
  void Give(engine::Runtime& runtime);

 private:
  bool holding_ = false;
};

class RoverControler_A : public engine::Component {
 public:
  std::vector<AxleInfo> axleInfos;
  float maxMotorTorque = 0;
  float maxSteeringAngle = 0;

  void Brake() {}
  // The wheel's first child object takes the wheel's world pose.
  static void ApplyLocalPositionToVisuals(engine::WheelCollider& wheel);

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  RoverClock clock_;
};

class RoverWheelDrive : public engine::Component {
 public:
  std::vector<engine::Ref<engine::WheelCollider>> wheels;
  float steerMax = 30;
  float motorMax = 300;
  engine::TemplateRef<engine::GameObject> wheelShape;
  float steer = 0;
  float motor = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  RoverClock clock_;
};

class RoverSuspension : public engine::Component {
 public:
  float naturalFrequency = 10;
  float dampingRatio = 0.8f;
  float forceShift = 0.03f;
  bool setSuspensionDistance = true;

  // Tunes one wheel on a body whose centre of mass stands `comHeight` high in the rover's
  // space; leaves it as it is while the sprung mass, spring or target is 0 (in the air).
  void Tune(engine::WheelCollider& wheel, float comHeight, float gravity) const;
  void Update() override;
};

class RoverAudio : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> jetSound;
  float jetPitch = 0;
  static constexpr float LowPitch = 0.5f;
  static constexpr float HighPitch = 1.5f;
  float SpeedToRevs = 0.1f;
  engine::Ref<engine::Rigidbody> carRigidbody;

  static float PitchAt(float forwardSpeed, float speedToRevs);
  void Awake() override;
  void FixedUpdate() override;
};

class RoverPilotHead : public engine::Component {
 public:
  engine::Vector2 clampInDegrees{360, 180};
  bool lockCursor = false;
  engine::Vector2 sensitivity{2, 2};
  engine::Vector2 smoothing{3, 3};
  engine::Vector2 targetDirection{0};
  engine::Vector2 targetCharacterDirection{0};
  engine::Ref<engine::GameObject> characterBody;
  engine::Vector2 _mouseAbsolute{0};
  engine::Vector2 _smoothMouse{0};

  // One frame of look with this raw mouse movement.
  void Look(engine::Vector2 mouseDelta);
  void Start() override;
  void Update() override;
};

}  // namespace borvek
