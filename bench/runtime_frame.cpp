// One frame with 10,000 objects, each with one per-frame component, against the floor of
// the same virtual call on 10,000 heap objects of the same class outside any runtime.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/runtime/runtime.h"

namespace {

constexpr int kObjects = 10000;

struct Counter {
  long long ticks = 0;
};

class Ticker : public engine::Component {
 public:
  Counter* counter = nullptr;
  void Update() override { ++counter->ticks; }
};


using Clock = std::chrono::steady_clock;

void RuntimeFrame(benchmark::State& state) {
  engine::Runtime rt;
  engine::Runtime::Scope scope(rt);
  Counter counter;
  for (int i = 0; i < kObjects; ++i) rt.CreateObject("o").AddComponent<Ticker>().counter = &counter;
  // The floor: the same virtual call on the same class, 10,000 plain heap objects, no runtime.
  std::vector<std::unique_ptr<engine::Component>> bare;
  for (int i = 0; i < kObjects; ++i) {
    auto b = std::make_unique<Ticker>();
    b->counter = &counter;
    bare.push_back(std::move(b));
  }
  rt.Step(0.0f);  // starts

  double frameSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    rt.Step(1.0f / 60.0f);
    auto t1 = Clock::now();
    for (auto& b : bare) b->Update();
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(counter.ticks);
    frameSeconds += std::chrono::duration<double>(t1 - t0).count();
    floorSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  double frames = static_cast<double>(state.iterations());
  double nsPerObject = frameSeconds / frames / kObjects * 1e9;
  double floorNs = floorSeconds / frames / kObjects * 1e9;
  state.counters["ns_per_object"] = nsPerObject;
  state.counters["floor_ns_per_object"] = floorNs;
  state.counters["floor_ratio"] = floorNs > 0 ? nsPerObject / floorNs : 0;
}

}  // namespace

BENCHMARK(RuntimeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
