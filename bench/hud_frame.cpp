// What the head-up display adds to a world frame: zombieland played alone, with 10,000 more
// scene objects, the interface drawn (retained and immediate), the playing character hurt
// and healed now and then so the bars and the flash have work. Frames with the display (its
// canvas, bars and pages, the character's own bars), the blur switch and the frame counter
// alternate with the same frames without them, in the same run.
//   hud_us_per_frame  wall µs a frame with them takes more than one without
//   floor_ratio       frame with them / frame without them
// TODO: the sensitivity and quality settings' components join the measured set when they land.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/quick_match.h"
#include "engine/gui/gui_system.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/ui/character_hud.h"
#include "game/ui/character_hud_canvas.h"
#include "game/ui/interface_effects.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::kFrame;

constexpr int kSceneObjects = 10000;

// The measured components: switched off for the floor's frames.
struct Measured {
  std::vector<engine::GameObject*> roots;    // shown or hidden whole (the display)
  std::vector<engine::Component*> parts;     // enabled or disabled alone
  void Use(bool on) {
    for (engine::GameObject* o : roots) o->SetActive(on);
    for (engine::Component* c : parts) c->SetEnabled(on);
  }
};

void HudFrame(benchmark::State& state) {
  std::unique_ptr<test::Peer> game = bench::MakeQuickPeer("game");
  engine::GuiSystem::Install(game->rt);
  game->Host("zombieland", borvek::BorvekGameType::Single, "Solo");
  if (!bench::FramesUntil({game.get()}, [&] { return game->playing() && game->playing()->IsMine; }, 600)) {
    state.SkipWithError("no playing character");
    return;
  }
  Measured measured;
  borvek::CharacterSystem* hero = game->playing();
  game->With([&] {
    engine::Runtime& rt = game->rt;
    for (int i = 0; i < kSceneObjects; ++i) rt.CreateObject("Prop");
    if (auto* hud = borvek::Borvek::Get().Hud.get()) measured.roots.push_back(&hud->gameObject());
    for (auto* c : rt.FindObjectsOfType<borvek::BlurMaster>()) measured.parts.push_back(c);
    for (auto* c : rt.FindObjectsOfType<borvek::bl_FramesPerSecondsPro>()) measured.parts.push_back(c);
    if (auto* own = hero->GetComponent<borvek::CharacterHUD>()) measured.parts.push_back(own);
    return 0;
  });
  if (measured.roots.empty()) {
    state.SkipWithError("the world has no display");
    return;
  }
  bench::FramesUntil({game.get()}, [] { return false; }, 30);

  double withSeconds = 0, withoutSeconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    // The host's copy decides: a small hit and its healing, so the flash and bars move.
    game->With([&] {
      if (frames % 60 == 0) hero->NetworkHP(hero->HP > 60 ? hero->HP - 5 : hero->HPmax);
      return 0;
    });
    for (bool on : {true, false}) {
      measured.Use(on);
      const auto t0 = Clock::now();
      game->rt.Step(kFrame);
      const auto t1 = Clock::now();
      (on ? withSeconds : withoutSeconds) += std::chrono::duration<double>(t1 - t0).count();
    }
    ++frames;
  }
  measured.Use(true);
  const double with = withSeconds / static_cast<double>(frames);
  const double without = withoutSeconds / static_cast<double>(frames);
  state.counters["hud_us_per_frame"] = (with - without) * 1e6;
  state.counters["floor_us_per_frame"] = without * 1e6;
  state.counters["floor_ratio"] = without > 0 ? with / without : 0;
}

}  // namespace

BENCHMARK(HudFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_MAIN();
