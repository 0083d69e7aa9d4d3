#pragma once
// The parts around a car's body: ramming damage from a trigger at its front, the anti-roll bar
// of one axle, the visible wheels, and the axle record of the rovers.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/data/template_ref.h"
#include "engine/physics/listeners.h"
#include "engine/physics/wheel_collider.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"
#include "game/shared/damage_package.h"

namespace borvek {

class Car;

// Deals ClashDamage per unit of the car's speed to whatever its trigger touches.
class CarDamage : public engine::Component, public engine::TriggerListener {
 public:
  std::shared_ptr<engine::AudioClip> ClashSound;
  int ClashDamage = 0;
  engine::Ref<Car> Root;
  float VelocityThreshold = 3;

  // The hit a contact at `speed` deals (nothing for a speed that is not finite); saturates
  // at the int range.
  static int DamageAt(int clashDamage, float speed);
  // The identifier of the character in the car's first seat: empty when free or absent.
  std::string DriverID() const;

  void OnTriggerEnter(engine::Collider& other) override;
};

class AntiRoll : public engine::Component {
 public:
  engine::Ref<engine::WheelCollider> WheelL, WheelR;
  float antiRoll = 5000;

  // How far a wheel hangs out: 0 compressed, 1 fully extended or in the air.
  static float Travel(const engine::WheelCollider& wheel);
  void FixedUpdate() override;
};

class WheelAlignment : public engine::Component {
 public:
  engine::Ref<engine::WheelCollider> CorrespondingCollider;
  engine::TemplateRef<engine::GameObject> SlipPrefab;
  float RotationValue = 0;  // accumulated spin, degrees

  void Update() override;
};

struct AxleInfo {
  engine::Ref<engine::WheelCollider> leftWheel, rightWheel;
  bool motor = false;
  bool steering = false;
};

}  // namespace borvek
