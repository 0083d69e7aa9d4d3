#pragma once
// Particles emitted from the object along its forward direction in a cone, each living for a
// while and moving at a speed. Simulated in every runtime (headless too); only drawn in a window.
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

struct Particle {
  Vector3 position{0};
  Vector3 velocity{0};
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 1;
  Color startColor{1, 1, 1, 1};
};

enum class SimulationSpace { Local, World };

class ParticleSystem : public Component {
 public:
  float duration = 5;     // one cycle of emission, seconds
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0;   // seconds between Play and the first emission
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor{1, 1, 1, 1};
  float gravityModifier = 0;  // times 9.81 m/s² downwards
  int maxParticles = 1000;
  float emissionRate = 10;    // particles per second while emitting
  float coneAngle = 25;       // degrees around the forward direction
  SimulationSpace simulationSpace = SimulationSpace::Local;
  std::shared_ptr<Material> material;  // tint multiplies each particle's colour

  void Play();
  void Stop(bool clear = false);  // stops emitting; living particles finish unless cleared
  void Pause();
  void Clear();
  // Now, whether playing or not (up to maxParticles).
  void Emit(int count);
  // Moves the simulation on (Update calls it with the frame time).
  void Simulate(float deltaSeconds);

  bool isPlaying() const { return *playing_ && !*paused_; }
  bool isPaused() const { return *paused_; }
  bool isEmitting() const;
  float time() const { return *time_; }
  int particleCount() const { return static_cast<int>(particles_->size()); }
  // Copies the living particles into `out` (resized) and returns how many.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the living particles with the first `count` of `particles`; ones whose
  // remaining lifetime is 0 or less die at once.
  void SetParticles(const std::vector<Particle>& particles, int count);
  void SetParticles(const std::vector<Particle>& particles) {
    SetParticles(particles, static_cast<int>(particles.size()));
  }
  // Particles as the renderer sees them, in world space.
  Vector3 WorldPosition(const Particle& particle) const;

  void Awake() override;
  void Update() override;

 private:
  void EmitOne();

  Transient<std::vector<Particle>> particles_;
  Transient<bool> playing_;
  Transient<bool> paused_;
  Transient<float> time_;          // since Play (the start delay included), wrapped by looping
  Transient<float> emitCarry_;     // fraction of a particle owed by the emission rate
};

}  // namespace engine
