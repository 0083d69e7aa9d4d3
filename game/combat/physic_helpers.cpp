/*
 * Moves objects by fixed steps, forces and torques, and pulls particles toward a target. The two
 * force components also change the game's time scale in Start and put the old one back in
 * OnDestroy, each keeping the replaced value itself. Physics work runs in FixedUpdate or once at
 * start, while particles are moved per rendered frame.
 */
#include "game/combat/physic_helpers.h"

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "engine/runtime/transform.h"
#include "game/combat/projectile_move.h"

namespace borvek {

namespace {

// One scratch buffer per runtime, reused by the attractors to save allocations. Its contents mean
// something only within a single Update.
engine::RuntimeLocal<std::vector<engine::Particle>> sharedParticles;

// Sets the game's time scale and remembers the one it replaced.
void ScaleTime(engine::Runtime& runtime, float scale, float& before, bool& scaled) {
  // The old scale must be read before the new one is set, or there would be nothing to restore.
  before = runtime.time().timeScale();
  scaled = true;
  runtime.time().SetTimeScale(scale);
}

void RestoreTime(engine::Runtime& runtime, float before, bool scaled) {
  // A component destroyed before its Start has saved no scale, so the flag keeps it from writing
  // one.
  if (scaled) runtime.time().SetTimeScale(before);
}

}  // namespace

// ---- ProjectileMove ----

void ProjectileMove::Start() { runtime().Destroy(gameObject(), 2); }

void ProjectileMove::FixedUpdate() {
  // With a Speed of 10 and a fixed step of 0.02, the object advances 0.2 along its forward axis
  // per step.
  transform().SetPosition(transform().position() + transform().forward() * Speed * runtime().time().fixedDeltaTime());
}

// ---- PhysicAddForce ----

void PhysicAddForce::Start() {
  rb = GetComponent<engine::Rigidbody>();
  ScaleTime(runtime(), 2, *timeScaleBefore_, *scaled_);
}

bool PhysicAddForce::Held() const {
  // The value 2 counts as held all the time, without reading the mouse.
  if (theButton == 2) return true;
  return engine::input::GetMouseButton(theButton);
}

void PhysicAddForce::FixedUpdate() {
  if (!rb || !Held()) return;
  const engine::Vector3 backward = -transform().forward();
  rb->AddForce(backward * hoverForce, engine::ForceMode::Acceleration);
  rb->AddTorque(backward * torque);
}

void PhysicAddForce::OnDestroy() { RestoreTime(runtime(), *timeScaleBefore_, *scaled_); }

// ---- PhysicAddTorqueAtStart ----

void PhysicAddTorqueAtStart::Start() {
  rb = GetComponent<engine::Rigidbody>();
  // Set before the body check, so the time scale changes even on an object without a rigidbody.
  ScaleTime(runtime(), 1.5f, *timeScaleBefore_, *scaled_);
  if (!rb) return;
  rb->AddTorque(-transform().forward() * torque);
  rb->AddTorque(-transform().right() * torque);
  rb->AddTorque(-transform().up() * torque);
}

void PhysicAddTorqueAtStart::OnDestroy() { RestoreTime(runtime(), *timeScaleBefore_, *scaled_); }

// ---- ParticleAttraction ----

std::vector<engine::Particle>& ParticleAttraction::SharedParticles(engine::Runtime& runtime) {
  return sharedParticles.Get(runtime);
}

void ParticleAttraction::Start() {
  if (!system) system = GetComponent<engine::ParticleSystem>();
}

void ParticleAttraction::Update() {
  if (!system || !Target) return;
  std::vector<engine::Particle>& particles = SharedParticles(runtime());
  // GetParticles sizes the buffer to this system's count.
  const int count = system->GetParticles(particles);
  engine::Vector3 target = Target->transform().position();
  // Particles of a local-space system store local positions, so the target is converted to the
  // same space before comparing.
  if (system->simulationSpace == engine::SimulationSpace::Local)
    target = system->transform().InverseTransformPoint(target);
  // The step is a share of the remaining distance: at a frame time of 0.02 it is 0.01, so a
  // particle 1 unit away moves to 0.99.
  const float step = runtime().time().deltaTime() * 0.5f;
  for (int i = 0; i < count; ++i) {
    engine::Particle& p = particles[static_cast<std::size_t>(i)];
    if (engine::math::Magnitude(p.position - target) > 0.01f) p.position = engine::math::Lerp(p.position, target, step);
  }
  // The loop edited a copy, so the system sees the new positions only after this call. The count
  // leaves out any surplus buffer entries.
  system->SetParticles(particles, count);
}

}  // namespace borvek
