/*
 * Runs the particle simulation: each step moves and ages the living particles, removes the dead,
 * then emits what the rate owes for the time that passed. Play, Pause and Stop only change the
 * flags and clock that Simulate reads. Positions and velocities are in local or world space
 * according to simulationSpace, and WorldPosition converts them for drawing.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"

namespace engine {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(runtime().time().deltaTime()); }

void ParticleSystem::Play() {
  // Resuming from a pause keeps the clock and the owed fraction, so emission carries on where it
  // left off.
  if (paused_.get()) {
    *paused_ = false;
    return;
  }
  if (!*playing_) {
    *time_ = 0;
    *emitCarry_ = 0;
  }
  *playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  *playing_ = false;
  *paused_ = false;
  if (clear) Clear();
}

void ParticleSystem::Pause() {
  // Only a playing system can be paused, so Play can treat the paused flag as a request to resume.
  if (*playing_) *paused_ = true;
}

void ParticleSystem::Clear() { particles_->clear(); }

bool ParticleSystem::isEmitting() const {
  if (!*playing_ || *paused_) return false;
  return loop || *time_ < std::max(0.0f, startDelay) + duration;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particleCount() < std::max(0, maxParticles); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Random& random = runtime().random();
  // A direction inside the cone around local forward.
  float half = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  // Spreads directions evenly over the cone's solid angle; picking the angle itself evenly would
  // crowd them around the axis. A random value of 0 gives straight forward, 1 the cone's edge.
  float cosTheta = 1 - random.Value() * (1 - std::cos(half));
  float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  float phi = random.Range(0.0f, 6.2831853f);
  Vector3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
  Particle p;
  p.startLifetime = p.remainingLifetime = std::max(0.0f, startLifetime);
  p.startSize = startSize;
  p.startColor = startColor;
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().position();
    p.velocity = transform().rotation() * local * startSpeed;
  } else {
    p.position = Vector3(0);
    p.velocity = local * startSpeed;
  }
  particles_->push_back(p);
}

void ParticleSystem::Simulate(float deltaSeconds) {
  if (*paused_ || deltaSeconds <= 0) return;
  // Move and age the living particles.
  Vector3 gravity{0, -9.81f * gravityModifier, 0};
  // Local velocities turn with the object, so world-down has to be rotated into its space to keep
  // pulling downwards.
  if (simulationSpace == SimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
  auto& list = *particles_;
  for (Particle& p : list) {
    p.velocity += gravity * deltaSeconds;
    p.position += p.velocity * deltaSeconds;
    p.remainingLifetime -= deltaSeconds;
  }
  // Removing the dead before emitting frees their places under maxParticles.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Particle& p) { return p.remainingLifetime <= 0; }), list.end());

  if (!*playing_) return;
  // The start delay is read as the simulation runs, so it may be set after Play.
  float delay = std::max(0.0f, startDelay);
  float before = *time_;
  *time_ += deltaSeconds;
  // Only the part of the step inside the emission window counts. With delay 1, a step from 0.9 to
  // 1.1 at rate 25 covers 0.1 s and owes 2.5 particles: 2 are emitted now and 0.5 is carried over.
  float from = std::max(before, delay), to = *time_;
  if (!loop) to = std::min(to, delay + duration);
  if (to > from && emissionRate > 0) {
    float owed = *emitCarry_ + (to - from) * emissionRate;
    int whole = static_cast<int>(std::floor(owed));
    *emitCarry_ = owed - static_cast<float>(whole);
    Emit(whole);
  }
  // Wraps back to the end of the delay, so the delay isn't repeated: with delay 1 and duration 5,
  // 6.2 becomes 1.2. A zero duration would never leave this loop.
  if (loop && duration > 0)
    while (*time_ - delay >= duration) *time_ -= duration;
  // A finished one-shot system stops once its particles are gone.
  if (!loop && *time_ >= delay + duration && list.empty()) *playing_ = false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = *particles_;
  return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
  count = std::clamp(count, 0, static_cast<int>(particles.size()));
  auto& list = *particles_;
  list.assign(particles.begin(), particles.begin() + count);
  list.erase(std::remove_if(list.begin(), list.end(), [](const Particle& p) { return p.remainingLifetime <= 0; }), list.end());
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return simulationSpace == SimulationSpace::World ? particle.position : transform().TransformPoint(particle.position);
}

}  // namespace engine
