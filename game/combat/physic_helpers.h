#pragma once
// Small physics and particle helpers of effect objects. The two that speed the game's time up
// put back the time scale they found when they go.
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

// Pushes its body backwards and spins it while its input is held.
class PhysicAddForce : public engine::Component {
 public:
  float hoverForce = 0;
  float torque = 0;
  int theButton = 0;  // 0 first mouse button, 1 second, 2 always
  engine::Ref<engine::Rigidbody> rb;

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool Held() const;
  engine::Transient<float> timeScaleBefore_;
  engine::Transient<bool> scaled_;
};

// Spins its body once at start.
class PhysicAddTorqueAtStart : public engine::Component {
 public:
  float torque = 0;
  engine::Ref<engine::Rigidbody> rb;

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Transient<float> timeScaleBefore_;
  engine::Transient<bool> scaled_;
};

// Draws its particles toward a point.
class ParticleAttraction : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;
  engine::Ref<engine::ParticleSystem> system;

  void Start() override;
  void Update() override;

  // The buffer every attraction of a runtime shares.
  static std::vector<engine::Particle>& SharedParticles(engine::Runtime& runtime);
};

}  // namespace borvek
