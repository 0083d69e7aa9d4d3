// Applying the removed-trees text: every felling makes every client rebuild its forest from
// the whole list, so the cost of one apply sets how large a felled forest may grow.
// A terrain of 5,000 trees and a text of 1,000 indices (in turn with its last index and without,
// as each felling changes it); in the same run the floor is the terrain's bare set of an
// unchanged 5,000-tree array.
//   apply_ms     UpdateRemovedTrees with the terrain's update, in milliseconds
//   floor_ratio  that time / the bare set of the unchanged array
//   hit_scan_us  one server hit scan over the standing trees (a miss: every tree is looked at)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/terrain/terrain.h"
#include "game/world/removed_trees.h"
#include "game/world/trees_manager.h"

namespace {

constexpr int kTrees = 5000;
constexpr int kRemoved = 1000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void BM_TreesApply(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.log().SetEcho(false);
  runtime.CreateScene("Forest");
  engine::GameObject& object = runtime.CreateObject("Terrain");
  auto& terrain = object.AddComponent<engine::Terrain>();
  terrain.terrainData->SetSize({1000, 50, 1000});
  terrain.terrainData->SetTreePrototypes({engine::TreePrototype{}});
  std::mt19937 random(105);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<engine::TreeInstance> forest(kTrees);
  for (auto& tree : forest) tree.position = {unit(random), 0, unit(random)};
  terrain.terrainData->SetTreeInstances(forest);
  auto& trees = object.AddComponent<borvek::TreesManager>();
  runtime.Step(1.0f / 60);  // its start keeps the full forest

  // Fellings in order: each index counts in the forest left by the earlier ones.
  std::vector<int> removed;
  for (int left = kTrees; static_cast<int>(removed.size()) < kRemoved; --left)
    removed.push_back(std::uniform_int_distribution<int>(0, left - 1)(random));
  const std::string text = borvek::WriteRemovedTrees(removed);
  // Each change of the text a client applies: one felling more (or, after a reset of the bench
  // forest, one less), the rest shared with what it applied before.
  const std::string shorter = borvek::WriteRemovedTrees({removed.begin(), removed.end() - 1});

  double applySeconds = 0, floorSeconds = 0, scanSeconds = 0;
  long long rounds = 0;
  constexpr int kScans = 20;
  bool longer = true;
  for (auto _ : state) {
    auto start = Clock::now();
    trees.UpdateRemovedTrees(longer ? text : shorter);
    applySeconds += Seconds(start);
    state.PauseTiming();
    if (trees.standingTrees().size() != static_cast<std::size_t>(kTrees - kRemoved + (longer ? 0 : 1)))
      state.SkipWithError("the text did not fell its trees");
    longer = !longer;
    // A miss far outside the forest: the scan looks at every standing tree.
    start = Clock::now();
    for (int i = 0; i < kScans; ++i) trees.Cuttree({-500, 0, -500}, 10);
    scanSeconds += Seconds(start) / kScans;
    start = Clock::now();
    terrain.terrainData->SetTreeInstances(std::vector<engine::TreeInstance>(forest));
    floorSeconds += Seconds(start);
    ++rounds;
    state.ResumeTiming();
  }
  const double n = static_cast<double>(std::max(rounds, 1LL));
  state.counters["apply_ms"] = applySeconds / n * 1e3;
  state.counters["floor_ms"] = floorSeconds / n * 1e3;
  state.counters["floor_ratio"] = floorSeconds > 0 ? applySeconds / floorSeconds : 0;
  state.counters["hit_scan_us"] = scanSeconds / n * 1e6;
  state.counters["text_bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_TreesApply)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
