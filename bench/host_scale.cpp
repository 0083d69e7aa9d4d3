// How far one host goes: a LAN host of "zombieland" with N player characters over the network
// and M zombies of its own. Eight client runtimes join over loopback; each walks its own
// character and, past the first eight players, a share of the others (spawned on the server
// for it, as a crowd of players behind eight connections). Zombies are the world's own
// template with its navigation brain, spawned among the players. Every runtime is stepped in
// turn on one thread at 60 frames a second of game time; the host's frames are timed.
// Floor, same run: the same world played alone (no sockets), with N bare controllers moved by
// `Move` on the same circles and M bare navigation agents chasing the nearest of them, each
// with a bare controller following it by `Move`.
//   frame_ms_p50, frame_ms_p99  wall ms of one host frame
//   kb_per_s_per_client         transport bytes a client connection sends and receives per
//                               second of game time, in KiB (it carries N/8 players' moves)
//   floor_ratio                 host frame p50 / floor frame p50
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/quantile.h"
#include "bench/quick_match.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_system.h"
#include "engine/net/network_client.h"
#include "engine/net/network_connection.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/physics/character_controller.h"
#include "game/ai/ai_character_controller_nav.h"
#include "game/ai/ai_enemy_spawner.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::FramesUntil;
using bench::kFrame;
using test::Peer;

constexpr int kClients = 8;
constexpr int kMeasuredFrames = 5 * 60;
constexpr float kArea = 30;  // players and zombies start within this many metres of the spawn

engine::Vector3 Scatter(const engine::Vector3& origin, int i, float spacing) {
  const int side = static_cast<int>(2 * kArea / spacing);
  return origin + engine::Vector3(static_cast<float>(i % side) * spacing - kArea, 0.5f,
                                  static_cast<float>((i / side) % side) * spacing - kArea);
}

// A circle of its own around where it started, as the network run's walkers go.
engine::Vector3 OnCircle(const engine::Vector3& centre, float phase, float time) {
  const float angle = time * 0.8f + phase;
  return centre + engine::Vector3(std::cos(angle), 0, std::sin(angle)) * 3.0f;
}

struct Walker {
  engine::Transform* transform = nullptr;
  engine::Vector3 centre{0};
  float phase = 0;
};

// --- the floor's bare pieces ---------------------------------------------------------------

class BareWalker : public engine::Component {
 public:
  engine::CharacterController* controller = nullptr;
  engine::Vector3 centre{0};
  float phase = 0;
  float time = 0;
  void Update() override {
    time += kFrame;
    engine::Vector3 to = OnCircle(centre, phase, time) - transform().position();
    to.y = -0.5f;  // kept on the ground as a motor's gravity would
    controller->Move(to);
  }
};

// A crowd agent plans and steers; a bare controller follows it with `Move`, as a creature's
// body follows its brain's agent.
class BareChaser : public engine::Component {
 public:
  engine::NavMeshAgent* agent = nullptr;
  engine::CharacterController* controller = nullptr;
  const std::vector<BareWalker*>* targets = nullptr;
  float untilPlan = 0;
  void Update() override {
    engine::Vector3 to = agent->nextPosition() - transform().position();
    to.y = -0.5f;
    controller->Move(to);
    untilPlan -= kFrame;
    if (untilPlan > 0 || targets->empty()) return;
    untilPlan = 1;  // a brain re-plans about once a second
    float best = std::numeric_limits<float>::max();
    engine::Vector3 goal = transform().position();
    for (BareWalker* w : *targets) {
      const float d = engine::math::Magnitude(w->transform().position() - transform().position());
      if (d < best) {
        best = d;
        goal = w->transform().position();
      }
    }
    agent->SetDestination(goal);
  }
};

std::vector<double> FloorFrames(int players, int zombies) {
  Peer alone("floor");
  alone.Host("zombieland", borvek::BorvekGameType::Single, "Alone");
  FramesUntil({&alone}, [&] { return alone.playing() != nullptr; }, 300);
  bench::IdleSpawners(alone);
  std::vector<BareWalker*> walkers;
  alone.With([&] {
    const engine::Vector3 origin = alone.playing() ? alone.playing()->transform().position() : engine::Vector3(0);
    for (int i = 0; i < players; ++i) {
      engine::GameObject& o = alone.rt.CreateObject("BareWalker");
      const engine::Vector3 at = Scatter(origin, i, 6);
      o.transform().SetPosition(at);
      auto& controller = o.AddComponent<engine::CharacterController>();
      controller.center = {0, 1, 0};
      auto& walker = o.AddComponent<BareWalker>();
      walker.controller = &controller;
      walker.centre = at;
      walker.phase = static_cast<float>(i) * 0.7f;
      walkers.push_back(&walker);
    }
    // As the game's navigation brains do, the first agent brings the runtime's navigation.
    if (zombies > 0 && !alone.rt.GetSystem<engine::NavigationSystem>()) {
      alone.rt.AddSystem<engine::NavigationSystem>(alone.rt);
    }
    for (int i = 0; i < zombies; ++i) {
      engine::GameObject& o = alone.rt.CreateObject("BareChaser");
      o.transform().SetPosition(Scatter(origin, i, 2.5f));
      auto& controller = o.AddComponent<engine::CharacterController>();
      controller.center = {0, 1, 0};
      auto& agent = o.AddComponent<engine::NavMeshAgent>();
      agent.speed = 3;
      agent.updatePosition = false;
      auto& chaser = o.AddComponent<BareChaser>();
      chaser.agent = &agent;
      chaser.controller = &controller;
      chaser.targets = &walkers;
      chaser.untilPlan = static_cast<float>(i % 60) * kFrame;
    }
    return 0;
  });
  // The navigation mesh is built on a thread of its own: wait (in wall time) for the crowd.
  std::vector<engine::NavMeshAgent*> agents = alone.rt.FindObjectsOfType<engine::NavMeshAgent>();
  const auto giveUp = Clock::now() + std::chrono::seconds(60);
  auto moving = [&] {
    int on = 0;
    for (engine::NavMeshAgent* a : agents) on += a->isOnNavMesh() && a->hasPath();
    return on * 10 >= static_cast<int>(agents.size()) * 9;
  };
  while (!moving() && Clock::now() < giveUp) {
    alone.rt.Step(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  FramesUntil({&alone}, [] { return false; }, 60);  // the crowd under way
  std::vector<double> frames;
  for (int f = 0; f < kMeasuredFrames; ++f) {
    const auto t0 = Clock::now();
    alone.rt.Step(kFrame);
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return frames;
}

// --- the network run -------------------------------------------------------------------------

std::vector<Walker> AuthoredBy(Peer& peer) {
  std::vector<Walker> walkers;
  for (borvek::CharacterSystem* c : peer.characters())
    if (c->hasAuthority() && !c->GetComponent<borvek::AICharacterControllerNav>())
      walkers.push_back({&c->transform(), c->transform().position(), static_cast<float>(walkers.size()) * 0.7f});
  return walkers;
}

void Walk(Peer& peer, std::vector<Walker>& walkers, float time) {
  peer.With([&] {
    for (Walker& w : walkers) {
      const float angle = time * 0.8f + w.phase;
      w.transform->SetPositionAndRotation(OnCircle(w.centre, w.phase, time),
                                          engine::math::AngleAxis(angle * 57.2958f, engine::math::kUp));
    }
    return 0;
  });
}


void HostScale(benchmark::State& state) {
  const int players = static_cast<int>(state.range(0));
  const int zombies = static_cast<int>(state.range(1));
  auto match = bench::StartIdleMatch(state, kClients);
  if (!match) return;
  std::unique_ptr<Peer>& host = match->host;
  std::vector<std::unique_ptr<Peer>>& clients = match->clients;
  std::vector<Peer*>& all = match->all;
  const int extraPlayers = std::max(0, players - kClients);
  host->With([&] {
    engine::NetworkServer& server = engine::NetworkSystem::Of(host->rt).server();
    std::vector<engine::NetworkConnection*> remote;
    for (engine::NetworkConnection* c : server.connections())
      if (c != server.localConnection()) remote.push_back(c);
    engine::GameObject* hero = host->rt.FindTemplate("Hero_Survivor");
    engine::GameObject* zombie = host->rt.FindTemplate("Zombie");
    const engine::Vector3 origin = host->playing()->transform().position();
    for (int i = 0; i < extraPlayers; ++i) {
      engine::GameObject* copy = host->rt.Instantiate(*hero, Scatter(origin, i, 6), engine::math::kIdentity);
      auto* cs = copy->GetComponent<borvek::CharacterSystem>();
      cs->NetworkID("extra" + std::to_string(i));
      cs->NetworkUserName("Extra" + std::to_string(i));
      server.Spawn(*copy, remote[static_cast<std::size_t>(i) % remote.size()]);
    }
    for (int i = 0; i < zombies && zombie; ++i) {
      engine::GameObject* copy = host->rt.Instantiate(*zombie, Scatter(origin, i, 2.5f), engine::math::kIdentity);
      server.Spawn(*copy, nullptr);
    }
    return 0;
  });
  const std::size_t expected = static_cast<std::size_t>(1 + kClients + extraPlayers + zombies);
  const bool everywhere = FramesUntil(all, [&] {
    for (Peer* p : all)
      if (p->characters().size() < expected) return false;
    return true;
  }, 1200);
  if (!everywhere) {
    state.SkipWithError("clients never received every character");
    return;
  }
  FramesUntil(all, [] { return false; }, 60);  // the spawn traffic settles

  std::vector<std::vector<Walker>> walkers;
  for (Peer* p : all) walkers.push_back(AuthoredBy(*p));
  walkers[0].clear();  // the host's own player stands; its zombies move themselves
  std::uint64_t wireBefore = 0;
  for (auto& c : clients) wireBefore += bench::ClientWireBytes(*c);
  std::vector<double> frames;
  for (auto _ : state) {
    for (int f = 0; f < kMeasuredFrames; ++f) {
      const float time = static_cast<float>(f) * kFrame;
      for (std::size_t i = 1; i < all.size(); ++i) Walk(*all[i], walkers[i], time);
      const auto t0 = Clock::now();
      host->rt.Step(kFrame);
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      for (auto& c : clients) c->rt.Step(kFrame);
    }
  }
  std::uint64_t wireAfter = 0;
  for (auto& c : clients) wireAfter += bench::ClientWireBytes(*c);
  const double seconds = static_cast<double>(frames.size()) * kFrame;

  clients.clear();
  host.reset();
  const std::vector<double> floor = FloorFrames(players + 1, zombies);
  const double p50 = bench::Quantile(frames, 0.5);
  const double floorP50 = bench::Quantile(floor, 0.5);
  state.counters["frame_ms_p50"] = p50;
  state.counters["frame_ms_p99"] = bench::Quantile(frames, 0.99);
  state.counters["kb_per_s_per_client"] = static_cast<double>(wireAfter - wireBefore) / kClients / seconds / 1024;
  state.counters["floor_ms_p50"] = floorP50;
  state.counters["floor_ms_p99"] = bench::Quantile(floor, 0.99);
  state.counters["floor_ratio"] = floorP50 > 0 ? p50 / floorP50 : 0;
}
BENCHMARK(HostScale)
    ->ArgNames({"players", "zombies"})
    ->ArgsProduct({{8, 32, 64}, {0, 100, 500}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
