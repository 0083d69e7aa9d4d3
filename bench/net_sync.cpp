// Network sync: 32 networked characters each send a 5 Hz movement call (position + rotation)
// from a headless server to 8 clients over loopback, every runtime stepped in turn on one
// thread at 60 frames a second of game time.
//   wire_ratio      transport bytes a client receives a second / payload bytes of the calls
//   messages_per_s  movement calls encoded (server) plus decoded (clients) per wall second
//   rtt_ratio       median command → targeted-call round trip / median bare ENet round trip
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "engine/net/network_client.h"
#include "engine/net/net_object.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "tests/harness/match.h"

namespace {

using engine::NetworkConnection;
using engine::Quaternion;
using engine::Vector3;

constexpr int kCharacters = 32;
constexpr int kClients = 8;
constexpr int kFramesPerSecond = 60;
constexpr int kSendEveryFrames = kFramesPerSecond / 5;
constexpr double kPayloadBytes = 3 * 4 + 4 * 4;  // a vector and a rotation

struct Counts {
  long long encoded = 0;
  long long decoded = 0;
  int pongs = 0;
};

class Character : public engine::NetComponent {
 public:
  Counts* counts = nullptr;
  Character() {
    RegisterClientCall("RpcMove", &Character::RpcMove, engine::Channel::Unreliable);
    RegisterCommand("CmdPing", &Character::CmdPing);
    RegisterTargetCall("TargetPong", &Character::TargetPong);
  }
  void RpcMove(Vector3 position, Quaternion rotation) {
    if (!SendClientCall(&Character::RpcMove, position, rotation)) return;
    if (isServer()) {
      ++counts->encoded;
      return;
    }
    ++counts->decoded;
    transform().SetPositionAndRotation(position, rotation);
  }
  void CmdPing(int value) {
    if (!SendCommand(&Character::CmdPing, value)) return;
    TargetPong(connectionToClient(), value);
  }
  void TargetPong(NetworkConnection* to, int value) {
    if (!SendTargetCall(&Character::TargetPong, to, value)) return;
    ++counts->pongs;
  }
};

static_assert(match::kFrame == 1.0f / kFramesPerSecond);

using Peer = match::Peer<engine::NetworkManager>;

// The rounds themselves are measured: no pause between them.
struct Match : match::Match<Peer> {
  Match() : match::Match<Peer>(std::chrono::microseconds(0)) {}
  Peer& AddPeer(bool autoPlayer) {
    return match::Match<Peer>::AddPeer("peer " + std::to_string(peers().size()), [&](Peer& peer) {
      engine::Runtime& runtime = *peer.runtime;
      runtime.log().SetCapture(false);
      runtime.CreateScene("World");
      engine::GameObject& original = runtime.CreateTemplate("Character");
      original.AddComponent<engine::NetObject>();
      original.AddComponent<Character>();
      auto& manager = match::OnLoopback(runtime.CreateObject("Network").AddComponent<engine::NetworkManager>());
      manager.maxConnections = kClients + 1;
      manager.autoCreatePlayer = autoPlayer;
      manager.playerTemplate = engine::TemplateRef<engine::GameObject>("Character");
      manager.commandsPerSecond = 1e6f;
      manager.commandBurst = 1e6f;
      peer.manager = &manager;
    });
  }
};

constexpr int kRounds = 20000;

void AttachCounts(Peer& peer, Counts& counts) {
  for (Character* c : peer.runtime->FindObjectsOfType<Character>(true)) c->counts = &counts;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Bare ENet: one reliable packet there and one back, polled without waiting.
double BareEnetRoundTrip(int rounds) {
  enet_initialize();
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = 0;
  ENetHost* server = enet_host_create(&address, 2, 2, 0, 0);
  ENetHost* client = enet_host_create(nullptr, 1, 2, 0, 0);
  ENetAddress target{};
  enet_address_set_host(&target, "127.0.0.1");
  target.port = server->address.port;
  ENetPeer* toServer = enet_host_connect(client, &target, 2, 0);
  ENetPeer* toClient = nullptr;
  ENetEvent event;
  bool connected = false;
  while (!connected || !toClient) {
    while (enet_host_service(server, &event, 0) > 0)
      if (event.type == ENET_EVENT_TYPE_CONNECT) toClient = event.peer;
    while (enet_host_service(client, &event, 0) > 0)
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
  }
  std::vector<double> times;
  const unsigned char ping[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    enet_peer_send(toServer, 0, enet_packet_create(ping, sizeof ping, ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(client);
    bool back = false;
    while (!back) {
      while (enet_host_service(server, &event, 0) > 0)
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
          enet_packet_destroy(event.packet);
          enet_peer_send(toClient, 0, enet_packet_create(ping, sizeof ping, ENET_PACKET_FLAG_RELIABLE));
          enet_host_flush(server);
        }
      while (enet_host_service(client, &event, 0) > 0)
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
          enet_packet_destroy(event.packet);
          back = true;
        }
    }
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  enet_peer_disconnect_now(toServer, 0);
  enet_host_destroy(client);
  enet_host_destroy(server);
  return Median(times);
}

// The layer: a command from the client's player, answered by a targeted call.
double CommandRoundTrip(int rounds) {
  Match session;
  Peer& server = session.AddPeer(true);
  server.manager->StartServer();
  Peer& client = session.AddPeer(true);
  client.manager->networkPort = server.manager->listeningPort();
  client.manager->StartClient();
  Character* mine = nullptr;
  session.Until([&] {
    for (Character* c : client.runtime->FindObjectsOfType<Character>(true))
      if (c->isLocalPlayer()) mine = c;
    return mine != nullptr;
  }, kRounds);
  if (!mine) return 0;
  Counts counts;
  AttachCounts(server, counts);
  AttachCounts(client, counts);
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const int before = counts.pongs;
    const auto start = std::chrono::steady_clock::now();
    {
      engine::Runtime::Scope scope(*client.runtime);
      mine->CmdPing(i);
    }
    // The client's frame sends the command, the server's answers it, the client's next one reads it.
    while (counts.pongs == before) {
      client.runtime->Step(match::kFrame);
      if (counts.pongs != before) break;
      server.runtime->Step(match::kFrame);
    }
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(times);
}

void BM_NetSync(benchmark::State& state) {
  Match session;
  Peer& server = session.AddPeer(false);
  server.manager->StartServer();
  std::vector<Character*> characters;
  {
    engine::Runtime::Scope scope(*server.runtime);
    engine::GameObject* original = server.runtime->FindTemplate("Character");
    for (int i = 0; i < kCharacters; ++i) {
      engine::GameObject* copy = server.runtime->Instantiate(*original);
      server.network().server().Spawn(*copy);
      characters.push_back(copy->GetComponent<Character>());
    }
  }
  for (int i = 0; i < kClients; ++i) {
    Peer& client = session.AddPeer(false);
    client.manager->networkPort = server.manager->listeningPort();
    client.manager->StartClient();
  }
  const auto& peers = session.peers();
  const bool ready = session.Until([&] {
    for (std::size_t i = 1; i < peers.size(); ++i)
      if (peers[i]->network().spawnedObjects().size() != static_cast<std::size_t>(kCharacters)) return false;
    return true;
  }, kRounds);
  if (!ready) {
    state.SkipWithError("clients never received every character");
    return;
  }
  Counts counts;
  for (auto& p : peers) AttachCounts(*p, counts);
  // Let the spawn traffic settle before counting.
  session.Rounds(kFramesPerSecond);

  std::uint64_t receivedBefore = 0;
  for (std::size_t i = 1; i < peers.size(); ++i) receivedBefore += peers[i]->network().client().bytesReceived();
  long long frames = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int f = 0; f < kFramesPerSecond; ++f, ++frames) {
      if (frames % kSendEveryFrames == 0) {
        engine::Runtime::Scope scope(*server.runtime);
        for (Character* c : characters) {
          const float t = static_cast<float>(frames);
          c->RpcMove(Vector3(t, 1, -t), Quaternion(1, 0, 0, 0));
        }
      }
      session.StepAll();
    }
  }
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // Let the last frame's packets arrive before reading the totals.
  session.Rounds(3);
  std::uint64_t receivedAfter = 0;
  for (std::size_t i = 1; i < peers.size(); ++i) receivedAfter += peers[i]->network().client().bytesReceived();

  const double gameSeconds = static_cast<double>(frames) / kFramesPerSecond;
  const double wirePerClientPerSecond = static_cast<double>(receivedAfter - receivedBefore) / kClients / gameSeconds;
  const double payloadPerClientPerSecond = kCharacters * 5 * kPayloadBytes;
  const double bare = BareEnetRoundTrip(500);
  const double command = CommandRoundTrip(500);

  state.counters["wire_ratio"] = wirePerClientPerSecond / payloadPerClientPerSecond;
  state.counters["messages_per_s"] = static_cast<double>(counts.encoded + counts.decoded) / wallSeconds;
  state.counters["rtt_ratio"] = bare > 0 ? command / bare : 0;
  state.counters["wire_bytes_per_client_s"] = wirePerClientPerSecond;
  state.counters["payload_bytes_per_client_s"] = payloadPerClientPerSecond;
  state.counters["rtt_command_us"] = command;
  state.counters["rtt_enet_us"] = bare;
}
BENCHMARK(BM_NetSync)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
