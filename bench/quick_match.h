#pragma once
// Match peers for the benchmarks: runtimes of the real game stepped in turn on one thread,
// with the connector's one-second spawn wait taken out (setting up is not what is measured).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/net/network_client.h"
#include "engine/net/network_system.h"
#include "game/ai/ai_enemy_spawner.h"
#include "game/core/player_connector.h"
#include "tests/game/core/match_peer.h"

namespace bench {

constexpr float kFrame = match::kFrame;

// Steps every peer by 1/60 s until `done` holds or `frames` frames pass.
template <class Done>
bool FramesUntil(const std::vector<test::Peer*>& peers, Done done, int frames) {
  const std::vector<engine::Runtime*> runtimes = test::RuntimesOf(peers);
  for (int f = 0; f < frames; ++f) {
    match::StepEach(runtimes, kFrame);
    if (done()) return true;
  }
  return done();
}

inline std::unique_ptr<test::Peer> MakeQuickPeer(const std::string& name) {
  auto peer = std::make_unique<test::Peer>(name);
  peer->With([&] {
    if (engine::GameObject* original = peer->rt.FindTemplate("PlayerConnector"))
      if (auto* connector = original->GetComponent<borvek::PlayerConnector>()) connector->SpawnwDelay = 0;
    return 0;
  });
  return peer;
}

// A LAN host of zombieland taking `maxConnections` (its own client counts as one), once it
// has its own character; null if it never gets one.
inline std::unique_ptr<test::Peer> StartQuickHost(int maxConnections) {
  auto host = MakeQuickPeer("host");
  host->With([&] {
    host->net().maxConnections = maxConnections;
    return 0;
  });
  host->Host("zombieland", borvek::BorvekGameType::HostLan, "Host");
  if (!FramesUntil({host.get()}, [&] { return host->playing() != nullptr; }, 300)) return nullptr;
  return host;
}

// `count` clients join the host; true once every one has its character.
inline bool JoinQuickClients(test::Peer& host, int count, std::vector<std::unique_ptr<test::Peer>>& clients) {
  const int port = host.net().listeningPort();
  std::vector<test::Peer*> all{&host};
  for (int i = 0; i < count; ++i) {
    clients.push_back(MakeQuickPeer("c" + std::to_string(i)));
    clients.back()->Join(port, "Player" + std::to_string(i));
    all.push_back(clients.back().get());
  }
  return FramesUntil(all, [&] {
    for (auto& c : clients)
      if (!c->playing()) return false;
    return true;
  }, 60 * (20 + count));
}

// Transport bytes a client has sent and received since it started.
inline std::uint64_t ClientWireBytes(test::Peer& client) {
  engine::NetworkClient& transport = engine::NetworkSystem::Of(client.rt).client();
  return transport.bytesSent() + transport.bytesReceived();
}

// The world's creature spawners stay idle: a figure is about what the benchmark puts there.
inline void IdleSpawners(test::Peer& peer) {
  peer.With([&] {
    for (borvek::EnemySpawner* spawner : peer.rt.FindObjectsOfType<borvek::EnemySpawner>()) spawner->MaxObject = 0;
    return 0;
  });
}

// The match the network benchmarks measure: a host and `count` clients, each with its
// character, the creature spawners idle. Empty (the benchmark skipped, saying why) when it
// does not come together.
struct IdleMatch {
  std::unique_ptr<test::Peer> host;
  std::vector<std::unique_ptr<test::Peer>> clients;
  std::vector<test::Peer*> all;  // the host first
};
inline std::optional<IdleMatch> StartIdleMatch(benchmark::State& state, int count) {
  IdleMatch match;
  match.host = StartQuickHost(count + 1);
  if (!match.host) {
    state.SkipWithError("the host never got its own character");
    return std::nullopt;
  }
  IdleSpawners(*match.host);
  const bool joined = JoinQuickClients(*match.host, count, match.clients);
  if (!joined) {
    state.SkipWithError("not every client got its character");
    return std::nullopt;
  }
  match.all.push_back(match.host.get());
  for (auto& c : match.clients) match.all.push_back(c.get());
  return match;
}

}  // namespace bench
