// One physics step of 200 character controllers walking among 1,000 static boxes on a terrain,
// with 200 rays, against the floor: the same queries with nothing around them (see
// bench/bare_queries.h), one controller sweep per move the engine made and the same 200 rays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/bare_queries.h"
#include "bench/rolling_terrain.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "engine/terrain/terrain.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kControllers = 200;
constexpr int kBoxes = 1000;
constexpr int kRays = 200;
// The terrain is centred on the origin, so ground runs from -100 to 100 on x and z. The factors
// below derive from it: 0.45 gives ±90 for boxes, rays and the turning edge, 0.4 gives ±80 for
// starting places.
constexpr float kSize = 200;

// Shared by the walkers, the Looker and the floor loop. Walkers overwrite their own motion on each
// fixed update; the rays are drawn once during setup and then stay the same.
struct Plan {
  std::vector<engine::Vector3> motions;  // this step's move of each controller
  std::vector<engine::Vector3> rayFrom, rayTo;
};

// Walks in a slowly turning direction, pushed down as a motor does.
class Walker : public engine::Component {
 public:
  engine::CharacterController* cc = nullptr;
  Plan* plan = nullptr;
  int index = 0;
  float heading = 0;
  void FixedUpdate() override {
    float dt = runtime().time().fixedDeltaTime();
    // Odd indexes turn one way and even ones the other, at 0.7 radians a second.
    heading += 0.7f * dt * (index % 2 ? 1.0f : -1.0f);
    engine::Vector3 motion(std::sin(heading) * 4 * dt, 0, std::cos(heading) * 4 * dt);
    // The downward push is a distance per step, not scaled by dt like the horizontal part:
    // stepOffset when grounded, 0.2 otherwise.
    motion.y -= cc->isGrounded() ? cc->stepOffset : 0.2f;
    // Stored before the move, so the floor sweeps with the motion asked for, not with what
    // collisions left of it.
    plan->motions[static_cast<size_t>(index)] = motion;
    cc->Move(motion);
    engine::Vector3 p = transform().position();
    // Keep inside the terrain.
    if (std::abs(p.x) > kSize * 0.45f || std::abs(p.z) > kSize * 0.45f) heading += 3.14159f;
  }
};

class Looker : public engine::Component {
 public:
  Plan* plan = nullptr;
  int hits = 0;
  void FixedUpdate() override {
    auto& world = engine::Physics(runtime());
    for (int i = 0; i < kRays; ++i) {
      engine::Vector3 d = plan->rayTo[static_cast<size_t>(i)] - plan->rayFrom[static_cast<size_t>(i)];
      // The length of d limits the ray to end at rayTo. With the offsets drawn in setup that is 30
      // * sqrt(1 + 0.1 * 0.1), about 30.15.
      hits += world.Raycast(plan->rayFrom[static_cast<size_t>(i)], d, nullptr, glm::length(d)) ? 1 : 0;
    }
  }
};

void PhysicsStep(benchmark::State& state) {
  engine::Runtime rt;
  engine::Runtime::Scope scope(rt);
  rt.CreateScene("bench");
  rt.log().SetEcho(false);
  engine::Random& random = rt.random();
  auto uniform = [&](float lo, float hi) { return random.Range(lo, hi); };

  engine::Terrain& terrain = bench::AddRollingTerrain(rt, kSize);

  for (int i = 0; i < kBoxes; ++i) {
    engine::GameObject& box = rt.CreateObject("Box");
    float x = uniform(-kSize * 0.45f, kSize * 0.45f), z = uniform(-kSize * 0.45f, kSize * 0.45f);
    box.transform().SetPosition({x, terrain.SampleHeight({x, 0, z}) + 0.5f, z});
    box.transform().SetRotation(engine::math::Euler(0, uniform(0, 360), 0));
    box.AddComponent<engine::BoxCollider>().size = {uniform(0.5f, 3), uniform(0.3f, 2), uniform(0.5f, 3)};
  }

  auto& world = engine::Physics(rt);
  Plan plan;
  // Sized before the first step, because walkers assign by index and never grow the vector.
  plan.motions.resize(kControllers);
  std::vector<engine::CharacterController*> controllers;
  for (int i = 0; i < kControllers; ++i) {
    // Somewhere clear of the boxes.
    engine::Vector3 at;
    // Draws again until the sphere touches at most one collider. Its centre is 1.2 above the
    // ground and its radius 1.5, so it dips into the terrain, and a plain hit test would reject
    // every place.
    do {
      float x = uniform(-kSize * 0.4f, kSize * 0.4f), z = uniform(-kSize * 0.4f, kSize * 0.4f);
      at = {x, terrain.SampleHeight({x, 0, z}) + 1.2f, z};
    } while (world.CheckSphere(at, 1.5f, ~0u) &&
             world.OverlapSphere(at, 1.5f).size() > 1);  // the terrain itself is always there
    engine::GameObject& o = rt.CreateObject("Walker");
    o.transform().SetPosition(at);
    auto& cc = o.AddComponent<engine::CharacterController>();
    auto& walker = o.AddComponent<Walker>();
    walker.cc = &cc;
    // This is a raw pointer to a local, so the runtime must not be stepped after this function's
    // plan is gone.
    walker.plan = &plan;
    walker.index = i;
    walker.heading = uniform(0, 6.28f);
    // Pushed in index order, so controllers[i] and plan.motions[i] belong to the same walker in
    // the floor loop.
    controllers.push_back(&cc);
  }
  for (int i = 0; i < kRays; ++i) {
    float x = uniform(-kSize * 0.45f, kSize * 0.45f), z = uniform(-kSize * 0.45f, kSize * 0.45f);
    plan.rayFrom.push_back({x, 1.5f + terrain.SampleHeight({x, 0, z}), z});
    float a = uniform(0, 6.28f);
    plan.rayTo.push_back(plan.rayFrom.back() + engine::Vector3(std::sin(a), -0.1f, std::cos(a)) * 30.0f);
  }
  rt.CreateObject("Looker").AddComponent<Looker>().plan = &plan;
  const float dt = rt.time().fixedDeltaTime();
  for (int i = 0; i < 20; ++i) rt.Step(dt);  // settle onto the ground

  double stepSeconds = 0, floorSeconds = 0;
  int floorHits = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    rt.Step(dt);
    auto t1 = Clock::now();
    // The floor runs straight after the step, against the world as the step left it. Each sweep
    // therefore starts at the controller's new position and applies the motion just recorded.
    for (int i = 0; i < kControllers; ++i) {
      const auto& cc = *controllers[static_cast<size_t>(i)];
      engine::Vector3 centre = cc.transform().position() + cc.center;
      floorHits += bench::BareControllerSweep(world, cc, centre, centre + plan.motions[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < kRays; ++i)
      floorHits += bench::BareRay(world, plan.rayFrom[static_cast<size_t>(i)], plan.rayTo[static_cast<size_t>(i)]);
    auto t2 = Clock::now();
    stepSeconds += std::chrono::duration<double>(t1 - t0).count();
    floorSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  // Using the sum keeps the compiler from dropping the floor queries as dead work.
  benchmark::DoNotOptimize(floorHits);
  double steps = static_cast<double>(state.iterations());
  state.counters["ms_per_step"] = stepSeconds / steps * 1000;
  // Both totals cover the same iterations, so they divide directly: 0.5 s of steps over 0.1 s of
  // floor gives 5.
  state.counters["floor_ratio"] = floorSeconds > 0 ? stepSeconds / floorSeconds : 0;
}

// The library's own time includes step and floor together, since neither is paused; ms_per_step
// holds the step alone.
BENCHMARK(PhysicsStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
