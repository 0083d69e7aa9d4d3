// Cars of the real game over loopback: a LAN host of zombieland with 8 joined clients, each
// client's character in the driver's seat of a car of its own, driving on a wavering circle
// with the throttle open on a flat plain the server adds above the hills. Every runtime is stepped in turn on one thread at 60 frames a second
// of game time; each measured iteration is 10 s of game time.
//   wire_ratio           transport bytes a client sends and receives / the payload bytes of
//                        what it sends (CmdDrive: a 2D vector and a bool, 9 bytes, every
//                        frame) and of the synchronised car values it receives when they
//                        change (the pose, 12 + 16 bytes; steering and engine pitch, 4 each),
//                        the changes counted on the server's copies frame by frame
//   kb_per_s_per_client  transport bytes a client sends and receives per second of game
//                        time, in KiB (1024 bytes)
//   server_ms_per_frame  wall ms of one host frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/quick_match.h"
#include "engine/input/input_system.h"
#include "engine/net/network_client.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/physics/collider.h"
#include "game/ai/ai_enemy_spawner.h"
#include "game/world/car.h"
#include "game/world/character_driver.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::FramesUntil;
using bench::kFrame;
using test::Peer;

constexpr int kClients = 8;
constexpr int kFramesPerSecond = 60;
constexpr int kMeasuredSeconds = 10;
constexpr double kDriveBytes = 2 * 4 + 1;  // a 2D vector and a bool
constexpr float kPlainTop = 200;

// The synchronised values of one car as the server last had them.
struct CarState {
  borvek::Car* car = nullptr;
  engine::Vector3 position{0};
  engine::Quaternion rotation{1, 0, 0, 0};
  float steer = 0, pitch = 0;

  // Payload bytes of the values that changed since the last call.
  double Changed() {
    double bytes = 0;
    if (car->positionSync != position) bytes += 12;
    if (car->rotationSync != rotation) bytes += 16;
    if (car->car && car->car->steerAngleTemp != steer) bytes += 4;
    if (car->car && car->car->audiopitch != pitch) bytes += 4;
    position = car->positionSync;
    rotation = car->rotationSync;
    if (car->car) {
      steer = car->car->steerAngleTemp;
      pitch = car->car->audiopitch;
    }
    return bytes;
  }
};


void VehicleSync(benchmark::State& state) {
  // The figure is about the cars: the world's creature spawners stay idle.
  auto match = bench::StartIdleMatch(state, kClients);
  if (!match) return;
  std::unique_ptr<Peer>& host = match->host;
  std::vector<std::unique_ptr<Peer>>& clients = match->clients;
  std::vector<Peer*>& all = match->all;

  // A car for each client, and its character in the driver's seat (as the server seats one).
  std::vector<borvek::Car*> cars;
  host->With([&] {
    engine::NetworkSystem& net = engine::NetworkSystem::Of(host->rt);
    // A flat plain above the hills, on the server (clients only follow the cars).
    engine::GameObject& plain = host->rt.CreateObject("Plain");
    plain.transform().SetPosition({0, kPlainTop - 0.5f, 0});
    plain.AddComponent<engine::BoxCollider>().size = {2000, 1, 2000};
    engine::GameObject* original = host->rt.FindTemplate("Car");
    for (int i = 0; i < kClients; ++i) {
      const engine::Vector3 at(-280.0f + static_cast<float>(i) * 80, kPlainTop + 1.2f, 0);
      engine::GameObject* car = host->rt.Instantiate(*original, at, engine::math::kIdentity);
      net.server().Spawn(*car);
      cars.push_back(car->GetComponent<borvek::Car>());
    }
    return 0;
  });
  FramesUntil(all, [] { return false; }, 30);
  for (int i = 0; i < kClients; ++i) {
    const std::uint32_t id = clients[static_cast<std::size_t>(i)]->playing()->netId();
    host->With([&] {
      engine::GameObject* character = engine::NetworkSystem::Of(host->rt).FindGameObject(id);
      character->GetComponent<borvek::CharacterDriver>()->PickupCarCallback(cars[static_cast<std::size_t>(i)]);
      return 0;
    });
  }
  const bool seated = FramesUntil(all, [&] {
    for (auto& c : clients) {
      auto* driver = c->playing()->GetComponent<borvek::CharacterDriver>();
      if (!driver || !driver->DrivingSeat) return false;
    }
    return true;
  }, 600);
  if (!seated) {
    state.SkipWithError("not every client sat in its car");
    return;
  }
  FramesUntil(all, [] { return false; }, kFramesPerSecond);  // the cars settle, the traffic too

  std::vector<CarState> watched;
  host->With([&] {
    for (borvek::Car* car : host->rt.FindObjectsOfType<borvek::Car>()) watched.push_back({car});
    for (CarState& c : watched) c.Changed();
    return 0;
  });
  // Each player drives with its keys, through the game's own control (which sends CmdDrive
  // every frame while its character sits in a driver's seat).
  std::vector<engine::InputSystem*> keys;
  for (auto& c : clients)
    keys.push_back(c->With([&] {
      engine::InputSystem* input = c->rt.GetSystem<engine::InputSystem>();
      return input ? input : &engine::InputSystem::Install(c->rt);
    }));

  std::uint64_t wireBefore = 0;
  for (auto& c : clients) wireBefore += bench::ClientWireBytes(*c);
  long long frames = 0;
  double received = 0, sent = 0;
  double hostSeconds = 0;
  for (auto _ : state) {
    for (int f = 0; f < kMeasuredSeconds * kFramesPerSecond; ++f, ++frames) {
      const float time = static_cast<float>(frames) * kFrame;
      for (std::size_t i = 0; i < clients.size(); ++i) {
        keys[i]->SetAxisOverride("Horizontal", 0.6f * std::sin(time * 0.7f + static_cast<float>(i)));
        keys[i]->SetAxisOverride("Vertical", 1);
        sent += kDriveBytes;
      }
      const auto t0 = Clock::now();
      host->rt.Step(kFrame);
      hostSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
      for (CarState& c : watched) received += c.Changed();
      for (auto& c : clients) c->rt.Step(kFrame);
    }
  }
  for (borvek::Car* car : cars)
    if (!(car->car && car->car->Speed > 5)) {
      state.SkipWithError("a car did not drive");
      return;
    }
  std::uint64_t wireAfter = 0;
  for (auto& c : clients) wireAfter += bench::ClientWireBytes(*c);

  const double seconds = static_cast<double>(frames) / kFramesPerSecond;
  const double wirePerClient = static_cast<double>(wireAfter - wireBefore) / kClients / seconds;
  // Every car's changes reach every client; each client's input leaves from it alone.
  const double payloadPerClient = (received + sent / kClients) / seconds;
  state.counters["wire_ratio"] = payloadPerClient > 0 ? wirePerClient / payloadPerClient : 0;
  state.counters["kb_per_s_per_client"] = wirePerClient / 1024;
  state.counters["server_ms_per_frame"] = frames > 0 ? hostSeconds / static_cast<double>(frames) * 1e3 : 0;
}
BENCHMARK(VehicleSync)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
