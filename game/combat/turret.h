#pragma once
// Two aiming turrets of the turret range, local only: one follows the pointer within its
// limits, one tracks a target and fires laser shots on a click.
#include <optional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/data/template_ref.h"
#include "engine/physics/physics_types.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class Turret : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hub;
  engine::Ref<engine::GameObject> barrel;
  engine::RaycastHit hitInfo;
  bool isFiring = false;
  float hubAngle = 0;
  float barrelAngle = 0;

  static constexpr float kHubLimit = 60;
  static constexpr float kBarrelLow = -30;
  static constexpr float kBarrelHigh = 15;
  static constexpr float kReach = 500;
  static constexpr float kTurnRate = 25;

  // The angle the hub stops at, or none inside its limits (the limits themselves stop it).
  static std::optional<float> HubStop(float angle);
  // The angle the barrel stops at, or none within its limits (the limits themselves do not).
  static std::optional<float> BarrelStop(float angle);

  void Update() override;
  // Turns hub and barrel toward a point.
  void Track(engine::Vector3 point);
};

class TurretLookAt : public engine::Component {
 public:
  std::vector<engine::TemplateRef<engine::GameObject>> laserShoot;
  engine::Ref<engine::GameObject> shootPosition;
  int currentLaser = 0;
  float shootSpeed = 1000;
  engine::Ref<engine::GameObject> targetGameobject;
  engine::Ref<engine::GameObject> gunGameobject;
  float turretDegreesPerSecond = 45;
  float gunDegreesPerSecond = 45;
  float maxgunAngle = 45;
  engine::Quaternion qTurret = engine::math::kIdentity;
  engine::Quaternion qgunGameobject = engine::math::kIdentity;
  engine::Quaternion gunGameobjectStartRot = engine::math::kIdentity;
  engine::Ref<engine::GameObject> trans;
  float canonStartPos = 0;
  engine::Ref<engine::AudioSource> shootAudio;

  void Start() override;
  void Update() override;
  void Shoot();
  void Aim(float dt);

 private:
  void EndAnim();
  engine::Transient<bool> outOfReach_;
};

}  // namespace borvek
