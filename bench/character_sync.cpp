// Movement of the real game's characters over loopback: a LAN host with 8 joined clients,
// 32 player characters (the host's, one per client through the game's own road, and 23 more
// spawned on the server for the clients, each with an ID and an owning client) and 100
// ownerless characters of the server. Every author walks its characters on a circle each
// frame; CharacterSystem sends the movement at its SendRate (5/s for players, 1/s for the
// ownerless). Every runtime is stepped in turn on one thread at 60 frames a second of game
// time; each measured iteration is 10 s of game time.
//   wire_ratio           transport bytes a client sends and receives / the payload bytes of
//                        the movement messages it sends (CmdUpdateTransform) and receives
//                        (RpcUpdateTransform), a 3D vector and a rotation each (28 bytes),
//                        and of the spine turns of the local players' characters
//                        (CmdCameraUpdate, RpcRotation: a rotation, 16 bytes); the messages
//                        are counted as the game sends them, not from the rate
//   kb_per_s_per_client  transport bytes a client sends and receives per second of game
//                        time, in KiB (1024 bytes)
//   server_ms_per_frame  wall ms of one host frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "bench/quick_match.h"
#include "engine/net/network_client.h"
#include "engine/net/network_connection.h"
#include "engine/net/network_system.h"
#include "game/ai/ai_enemy_spawner.h"
#include "game/characters/character_animation.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::FramesUntil;
using bench::kFrame;
using test::Peer;

constexpr int kClients = 8;
constexpr int kPlayers = 32;
constexpr int kOwnerless = 100;
constexpr int kCharacters = kPlayers + kOwnerless;
constexpr int kFramesPerSecond = 60;
constexpr int kMeasuredSeconds = 10;
constexpr double kMovementBytes = 3 * 4 + 4 * 4;  // a 3D vector and a rotation
constexpr double kSpineBytes = 4 * 4;            // a rotation

// Where each authored character walks: a circle of its own around where it started.
struct Walker {
  borvek::CharacterSystem* character = nullptr;
  engine::Vector3 centre{0};
  float phase = 0;
};

std::vector<Walker> AuthoredBy(Peer& peer) {
  std::vector<Walker> walkers;
  for (borvek::CharacterSystem* c : peer.characters())
    if (c->hasAuthority())
      walkers.push_back({c, c->transform().position(), static_cast<float>(walkers.size()) * 0.7f});
  return walkers;
}

void Walk(Peer& peer, std::vector<Walker>& walkers, float time) {
  peer.With([&] {
    for (Walker& w : walkers) {
      const float angle = time * 0.8f + w.phase;
      const engine::Vector3 at = w.centre + engine::Vector3(std::cos(angle), 0, std::sin(angle)) * 3.0f;
      w.character->transform().SetPositionAndRotation(
          at, engine::math::AngleAxis(angle * 57.2958f, engine::math::kUp));
    }
    return 0;
  });
}

// Messages as the game sends them, counted from the time stamps each send or arrival
// moves: a sender's send time, or the server copy's arrival time for a relayed call.
class StampCounter {
 public:
  void Watch(const float& stamp) { stamps_.push_back({&stamp, stamp}); }
  long long Count() {
    long long moved = 0;
    for (auto& [stamp, last] : stamps_) {
      if (*stamp != last) ++moved;
      last = *stamp;
    }
    return moved;
  }

 private:
  std::vector<std::pair<const float*, float>> stamps_;
};

// Payload bytes since the last call of what a peer's characters sent (`sent`) or what the
// server relayed to every client (`relayed`): movement is a 3D vector and a rotation,
// the spine a rotation.
struct MessageCounter {
  StampCounter movement, spine;
  double Bytes() {
    return kMovementBytes * static_cast<double>(movement.Count()) + kSpineBytes * static_cast<double>(spine.Count());
  }
};

// Counters of the sends by a peer's own characters.
MessageCounter SentBy(std::vector<Walker>& walkers) {
  MessageCounter counter;
  for (Walker& w : walkers) {
    counter.movement.Watch(w.character->timeTmpsending);
    if (auto* animation = w.character->GetComponent<borvek::CharacterAnimation>())
      counter.spine.Watch(animation->timeTmpsending);
  }
  return counter;
}

// Counters of the calls the server relays: its own copy runs each one once.
MessageCounter RelayedBy(Peer& server) {
  MessageCounter counter;
  for (borvek::CharacterSystem* c : server.characters()) {
    counter.movement.Watch(c->timeLastTrip);
    if (auto* animation = c->GetComponent<borvek::CharacterAnimation>()) counter.spine.Watch(animation->timeLastTrip);
  }
  return counter;
}


void CharacterSync(benchmark::State& state) {
  // The figure is about these 132 characters: the world's creature spawners stay idle.
  auto match = bench::StartIdleMatch(state, kClients);
  if (!match) return;
  std::unique_ptr<Peer>& host = match->host;
  std::vector<std::unique_ptr<Peer>>& clients = match->clients;
  std::vector<Peer*>& all = match->all;

  // The other player characters belong to the clients in turn; the ownerless ones to the server.
  host->With([&] {
    engine::NetworkServer& server = engine::NetworkSystem::Of(host->rt).server();
    std::vector<engine::NetworkConnection*> remote;
    for (engine::NetworkConnection* c : server.connections())
      if (c != server.localConnection()) remote.push_back(c);
    engine::GameObject* original = host->rt.FindTemplate("Hero_Survivor");
    const engine::Vector3 origin = host->playing()->transform().position();
    for (int i = 0; i < kPlayers - 1 - kClients + kOwnerless; ++i) {
      const engine::Vector3 at = origin + engine::Vector3(static_cast<float>(i % 12) * 8 - 44, 0,
                                                          static_cast<float>(i / 12) * 8 - 44);
      engine::GameObject* copy = host->rt.Instantiate(*original, at, engine::math::kIdentity);
      const bool player = i < kPlayers - 1 - kClients;
      if (player) {
        auto* cs = copy->GetComponent<borvek::CharacterSystem>();
        cs->NetworkID("extra" + std::to_string(i));
        cs->NetworkUserName("Extra" + std::to_string(i));
      }
      server.Spawn(*copy, player ? remote[static_cast<std::size_t>(i) % remote.size()] : nullptr);
    }
    return 0;
  });
  const bool everywhere = FramesUntil(all, [&] {
    for (Peer* p : all)
      if (p->characters().size() != static_cast<std::size_t>(kCharacters)) return false;
    return true;
  }, 600);
  if (!everywhere) {
    state.SkipWithError("clients never received every character");
    return;
  }
  FramesUntil(all, [] { return false; }, kFramesPerSecond);  // the spawn traffic settles

  std::vector<std::vector<Walker>> walkers;
  for (Peer* p : all) walkers.push_back(AuthoredBy(*p));
  std::vector<MessageCounter> commands;
  for (std::size_t i = 1; i < all.size(); ++i) commands.push_back(SentBy(walkers[i]));
  MessageCounter relays = RelayedBy(*host);

  std::uint64_t wireBefore = 0;
  for (auto& c : clients) wireBefore += bench::ClientWireBytes(*c);
  long long frames = 0;
  double relayed = 0, commanded = 0;
  double hostSeconds = 0;
  for (auto _ : state) {
    for (int f = 0; f < kMeasuredSeconds * kFramesPerSecond; ++f, ++frames) {
      const float time = static_cast<float>(frames) * kFrame;
      for (std::size_t i = 0; i < all.size(); ++i) Walk(*all[i], walkers[i], time);
      const auto t0 = Clock::now();
      host->rt.Step(kFrame);
      hostSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
      relayed += relays.Bytes();
      for (std::size_t i = 0; i < clients.size(); ++i) {
        clients[i]->rt.Step(kFrame);
        commanded += commands[i].Bytes();
      }
    }
  }
  std::uint64_t wireAfter = 0;
  for (auto& c : clients) wireAfter += bench::ClientWireBytes(*c);

  const double seconds = static_cast<double>(frames) / kFramesPerSecond;
  const double wirePerClient = static_cast<double>(wireAfter - wireBefore) / kClients / seconds;
  // Every relayed call reaches every client; each client's commands leave from it alone.
  const double payloadPerClient = (relayed + commanded / kClients) / seconds;
  state.counters["wire_ratio"] = payloadPerClient > 0 ? wirePerClient / payloadPerClient : 0;
  state.counters["kb_per_s_per_client"] = wirePerClient / 1024;
  state.counters["server_ms_per_frame"] = frames > 0 ? hostSeconds / static_cast<double>(frames) * 1e3 : 0;
}
BENCHMARK(CharacterSync)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
