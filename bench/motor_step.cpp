// 200 characters with motors walking on a terrain, per physics step, against the same 200
// controllers replaying the very offsets the motors handed to Move: the floor is the
// controller's own work, so the ratio is what the motor adds on top.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/rolling_terrain.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "engine/terrain/terrain.h"
#include "game/control/character_motor.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCharacters = 200;
constexpr float kSize = 200;
constexpr int kSteps = 100;
constexpr int kSettle = 20;

using Offsets = std::vector<engine::Vector3>;  // [step * kCharacters + character]

// Replays recorded offsets, one Move per physics step.
class BareWalker : public engine::Component {
 public:
  engine::CharacterController* cc = nullptr;
  const Offsets* offsets = nullptr;
  size_t index = 0;
  size_t step = 0;
  void FixedUpdate() override {
    const size_t at = step++ * kCharacters + index;
    if (at < offsets->size()) cc->Move((*offsets)[at]);
  }
};

// Steps a world of 200 capsules; seconds per timed step. With motors it records every
// Move offset into `offsets`; without, it replays them.
double RunWorld(bool withMotors, Offsets& offsets) {
  engine::Runtime rt;
  engine::Runtime::Scope scope(rt);
  rt.log().SetEcho(false);
  rt.CreateScene("bench");
  engine::Physics(rt);
  engine::Terrain& terrain = bench::AddRollingTerrain(rt, kSize);

  std::vector<borvek::CharacterMotor*> motors;
  for (int i = 0; i < kCharacters; ++i) {
    const float x = -80 + static_cast<float>(i % 20) * 8;
    const float z = -80 + static_cast<float>(i / 20) * 16;
    engine::GameObject& o = rt.CreateObject("Character");
    o.transform().SetPosition({x, terrain.SampleHeight({x, 0, z}) + 0.05f, z});
    auto& cc = o.AddComponent<engine::CharacterController>();
    cc.center = {0, 1, 0};
    const engine::Vector3 heading(std::sin(i * 0.7f), 0, std::cos(i * 0.7f));
    if (withMotors) {
      auto& motor = o.AddComponent<borvek::CharacterMotor>();
      motor.inputMoveDirection = heading * 0.7f;
      motors.push_back(&motor);
    } else {
      auto& walker = o.AddComponent<BareWalker>();
      walker.cc = &cc;
      walker.offsets = &offsets;
      walker.index = static_cast<size_t>(i);
    }
  }
  if (withMotors) offsets.clear();
  const float dt = rt.time().fixedDeltaTime();
  double seconds = 0;
  for (int i = 0; i < kSettle + kSteps; ++i) {
    const auto start = Clock::now();
    rt.Step(dt);
    if (i >= kSettle) seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (withMotors)
      for (const borvek::CharacterMotor* motor : motors) offsets.push_back(motor->VelocityDirection);
  }
  return seconds / kSteps;
}

void MotorStep(benchmark::State& state) {
  double motorSeconds = 0, bareSeconds = 0;
  Offsets offsets;
  for (auto _ : state) {
    motorSeconds += RunWorld(true, offsets);
    bareSeconds += RunWorld(false, offsets);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["us_per_char"] = motorSeconds / runs / kCharacters * 1e6;
  state.counters["move_ratio"] = bareSeconds > 0 ? motorSeconds / bareSeconds : 0;
}

}  // namespace

BENCHMARK(MotorStep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
