// Joining a LAN match of the real game over loopback, and the host's frame with a full house.
// Every peer is one runtime reading the real content, stepped in turn on one thread.
//   join_ms         wall ms from a client's connect (StartGame Connect) until its player
//                   manager has its own character, median of the joins. The connector's
//                   SpawnwDelay (1 s) is set to 0 in every runtime's PlayerConnector template,
//                   so the figure has no wait in it. The game clocks follow the wall clock
//                   (each Step is given the wall time since that runtime's previous one), so
//                   any wait in game time still counts.
//   idle_server_ms  wall ms of one host frame (Step 1/60) with 32 connected clients whose
//                   characters stand idle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/quick_match.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::FramesUntil;
using bench::kFrame;
using test::Peer;

constexpr int kIdleClients = 32;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

bool Playing(Peer& p) { return p.playing() != nullptr; }

// Steps every peer with the wall time since its previous step until `done` or `seconds` pass.
template <class Done>
bool RealTimeUntil(const std::vector<Peer*>& peers, Done done, double seconds = 10) {
  std::vector<Clock::time_point> last(peers.size(), Clock::now());
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (Clock::now() < end) {
    for (std::size_t i = 0; i < peers.size(); ++i) {
      const auto now = Clock::now();
      peers[i]->rt.Step(std::chrono::duration<float>(now - last[i]).count());
      last[i] = now;
    }
    if (done()) return true;
  }
  return done();
}

void SessionJoin(benchmark::State& state) {
  auto host = bench::StartQuickHost(4);
  if (!host) {
    state.SkipWithError("the host never got its own character");
    return;
  }
  const int port = host->net().listeningPort();
  std::vector<double> joins;
  for (auto _ : state) {
    state.PauseTiming();
    auto client = bench::MakeQuickPeer("client");
    // Both clocks start from here; the host has been idle while the client loaded.
    FramesUntil({host.get(), client.get()}, [] { return false; }, 1);
    state.ResumeTiming();
    const auto start = Clock::now();
    client->Join(port, "Ann");
    const bool joined = RealTimeUntil({host.get(), client.get()}, [&] { return Playing(*client); });
    const auto end = Clock::now();
    state.PauseTiming();
    if (!joined) {
      state.SkipWithError("the client never got its character");
      return;
    }
    joins.push_back(Milliseconds(end - start));
    client->With([&] {
      client->net().Disconnect();
      return 0;
    });
    FramesUntil({host.get(), client.get()}, [&] { return host->table()->PlayerList.size() == 1; }, 600);
    client.reset();
    state.ResumeTiming();
  }
  std::sort(joins.begin(), joins.end());
  state.counters["join_ms"] = joins.empty() ? 0 : joins[joins.size() / 2];
}
BENCHMARK(SessionJoin)->Iterations(15)->Unit(benchmark::kMillisecond);

void IdleServer(benchmark::State& state) {
  auto host = bench::StartQuickHost(kIdleClients + 1);  // the host's own client counts as one
  if (!host) {
    state.SkipWithError("the host never got its own character");
    return;
  }
  std::vector<std::unique_ptr<Peer>> clients;
  std::vector<Peer*> all{host.get()};
  bool full = bench::JoinQuickClients(*host, kIdleClients, clients);
  for (auto& c : clients) all.push_back(c.get());
  full = full && FramesUntil(all, [&] { return host->table()->PlayerList.size() == kIdleClients + 1u; }, 600);
  if (!full) {
    state.SkipWithError("not every client got its character");
    return;
  }
  FramesUntil(all, [] { return false; }, 60);  // the spawn traffic settles

  double hostSeconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    for (int f = 0; f < 60; ++f, ++frames) {
      const auto t0 = Clock::now();
      host->rt.Step(kFrame);
      hostSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
      for (auto& c : clients) c->rt.Step(kFrame);
    }
  }
  if (host->table()->PlayerList.size() != kIdleClients + 1u) {
    state.SkipWithError("clients left during the measurement");
    return;
  }
  state.counters["idle_server_ms"] = frames > 0 ? hostSeconds / static_cast<double>(frames) * 1e3 : 0;
}
BENCHMARK(IdleServer)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
