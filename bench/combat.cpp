// Combat on the engine and over loopback.
//
// Explosion: one grenade-sized blast (radius 30, so all of them are in reach) among 500 box
// colliders scattered in a 50 m cube, against its floor measured in the same run: Bullet's own
// sphere contact test on the same world and one all-hits ray per collider sorted nearest
// first, with no engine lookups, tags or messages.
//   explosion_ms           wall ms of one blast (overlap, shielding rays, pushes, messages)
//   explosion_floor_ratio  that over the floor's ms
//
// Fire: the real game's zombieland, a LAN host with 8 joined clients and 32 player
// characters (the host's, one per client and 23 more owned by the clients in turn), standing
// still; every author fires each of its characters at the rifle's rate (one shot per 0.09 s
// or more, so every sixth frame at 60 Hz) with the rifle's numbers (damage 15, distance 150,
// one ray, penetration 1) through CmddoDamage, which the server relays as RpcdoDamage to every
// client. The server's copies bound attacks at those numbers, as when they hold a rifle.
//   fire_kb_per_s_per_client  transport bytes a client sends and receives per second of
//                             game time, in KiB (1024 bytes)
//   fire_wire_ratio           those bytes less what the same stretch costs without shots
//                             (standing characters still send their movement), over the
//                             argument bytes of the shots it sends and of the relayed shots
//                             it receives
//   idle_kb_per_s_per_client  the stretch without shots
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/quick_match.h"
#include "engine/net/network_client.h"
#include "engine/net/network_connection.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/net/network_writer.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "game/ai/ai_enemy_spawner.h"
#include "game/combat/explosion.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::FramesUntil;
using bench::kFrame;
using test::Peer;

// ---- explosion ----

constexpr int kColliders = 500;
constexpr float kCube = 50;

struct Touching : btCollisionWorld::ContactResultCallback {
  std::vector<const btCollisionObject*> found;
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper* other, int, int) override {
    const btCollisionObject* object = other->getCollisionObject();
    if (found.empty() || found.back() != object) found.push_back(object);
    return 0;
  }
};

// The least a blast's queries cost: the overlap and one sorted all-hits ray per target.
std::size_t BareBlast(engine::PhysicsWorld& physics, const engine::Vector3& centre, float radius) {
  btCollisionWorld& world = physics.impl().world;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), engine::ToBt(centre)));
  Touching touching;
  world.contactTest(&probe, touching);
  std::sort(touching.found.begin(), touching.found.end());
  touching.found.erase(std::unique(touching.found.begin(), touching.found.end()), touching.found.end());
  std::size_t hits = 0;
  const btVector3 from = engine::ToBt(centre);
  for (const btCollisionObject* target : touching.found) {
    const btVector3 to = target->getWorldTransform().getOrigin();
    btCollisionWorld::AllHitsRayResultCallback ray(from, to);
    world.rayTest(from, to, ray);
    std::vector<btScalar> order(static_cast<std::size_t>(ray.m_hitFractions.size()));
    for (int h = 0; h < ray.m_hitFractions.size(); ++h) order[static_cast<std::size_t>(h)] = ray.m_hitFractions[h];
    std::sort(order.begin(), order.end());
    hits += order.size();
  }
  return hits;
}

void ExplosionAmongColliders(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.log().SetEcho(false);
  runtime.CreateScene("World");
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-kCube / 2, kCube / 2);
  for (int i = 0; i < kColliders; ++i) {
    engine::GameObject& box = runtime.CreateObject("Box");
    box.transform().SetPosition({place(random), place(random), place(random)});
    box.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
  }
  engine::GameObject& object = runtime.CreateTemplate("Blast");
  borvek::Explosion& blast = object.AddComponent<borvek::Explosion>();
  blast.Radius = 30;
  engine::GameObject* live = runtime.Instantiate(object, {0, 0, 0}, engine::math::kIdentity);
  runtime.Step(1.0f / 60);  // the world takes its colliders; the first blast goes off
  borvek::Explosion& exploding = *live->GetComponent<borvek::Explosion>();
  engine::PhysicsWorld& physics = engine::Physics(runtime);

  double blastSeconds = 0, floorSeconds = 0;
  long long rounds = 0;
  std::size_t sink = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    exploding.Blast();
    const auto t1 = Clock::now();
    sink += BareBlast(physics, {0, 0, 0}, 30);
    const auto t2 = Clock::now();
    blastSeconds += std::chrono::duration<double>(t1 - t0).count();
    floorSeconds += std::chrono::duration<double>(t2 - t1).count();
    ++rounds;
  }
  benchmark::DoNotOptimize(sink);
  const double blastMs = blastSeconds / static_cast<double>(rounds) * 1e3;
  const double floorMs = floorSeconds / static_cast<double>(rounds) * 1e3;
  state.counters["explosion_ms"] = blastMs;
  state.counters["explosion_floor_ratio"] = floorMs > 0 ? blastMs / floorMs : 0;
}
BENCHMARK(ExplosionAmongColliders)->Iterations(200)->Unit(benchmark::kMillisecond);

// ---- fire ----

constexpr int kClients = 8;
constexpr int kPlayers = 32;
constexpr int kShotEveryFrames = 6;  // the first frame past the rifle's 0.09 s at 60 Hz
constexpr int kMeasuredSeconds = 5;
constexpr int kDamage = 15;
constexpr float kDistance = 150;


engine::Vector3 Muzzle(const borvek::CharacterSystem& c) { return c.transform().position() + engine::Vector3{0, 1.6f, 0}; }

// The argument bytes of one shot of `c`, as CmddoDamage and RpcdoDamage carry them.
std::size_t ShotBytes(const borvek::CharacterSystem& c) {
  engine::NetworkWriter w;
  engine::NetCodec<engine::Vector3>::Write(w, Muzzle(c));
  engine::NetCodec<std::vector<engine::Vector3>>::Write(w, {c.transform().forward() * 10.0f});
  engine::NetCodec<int>::Write(w, kDamage);
  engine::NetCodec<float>::Write(w, kDistance);
  engine::NetCodec<std::uint8_t>::Write(w, 1);
  engine::NetCodec<std::string>::Write(w, c.ID);
  engine::NetCodec<std::string>::Write(w, c.Team);
  return w.size();
}

std::vector<borvek::CharacterSystem*> Authored(Peer& peer) {
  std::vector<borvek::CharacterSystem*> out;
  for (borvek::CharacterSystem* c : peer.characters())
    if (c->hasAuthority() && !c->ID.empty()) out.push_back(c);
  return out;
}

void FireToClients(benchmark::State& state) {
  auto match = bench::StartIdleMatch(state, kClients);
  if (!match) return;
  std::unique_ptr<Peer>& host = match->host;
  std::vector<std::unique_ptr<Peer>>& clients = match->clients;
  std::vector<Peer*>& all = match->all;
  host->With([&] {
    engine::NetworkServer& server = engine::NetworkSystem::Of(host->rt).server();
    std::vector<engine::NetworkConnection*> remote;
    for (engine::NetworkConnection* c : server.connections())
      if (c != server.localConnection()) remote.push_back(c);
    engine::GameObject* original = host->rt.FindTemplate("Hero_Survivor");
    const engine::Vector3 origin = host->playing()->transform().position();
    for (int i = 0; i < kPlayers - 1 - kClients; ++i) {
      const engine::Vector3 at = origin + engine::Vector3(static_cast<float>(i % 6) * 4 - 12, 0,
                                                          static_cast<float>(i / 6) * 4 - 12);
      engine::GameObject* copy = host->rt.Instantiate(*original, at, engine::math::kIdentity);
      auto* cs = copy->GetComponent<borvek::CharacterSystem>();
      cs->NetworkID("extra" + std::to_string(i));
      server.Spawn(*copy, remote[static_cast<std::size_t>(i) % remote.size()]);
    }
    return 0;
  });
  const bool everywhere = FramesUntil(all, [&] {
    for (Peer* p : all)
      if (p->characters().size() != static_cast<std::size_t>(kPlayers)) return false;
    return true;
  }, 600);
  if (!everywhere) {
    state.SkipWithError("clients never received every character");
    return;
  }
  // The server bounds the players' attacks at the rifle's numbers.
  host->With([&] {
    for (borvek::CharacterSystem* c : host->characters()) {
      c->Damage = kDamage;
      c->DamageLength = kDistance;
    }
    return 0;
  });
  FramesUntil(all, [] { return false; }, 60);  // the spawn traffic settles

  std::vector<std::vector<borvek::CharacterSystem*>> shooters;
  double shotBytes = 0;
  int shooterCount = 0;
  for (Peer* p : all) {
    shooters.push_back(Authored(*p));
    for (borvek::CharacterSystem* c : shooters.back()) {
      shotBytes += static_cast<double>(ShotBytes(*c));
      ++shooterCount;
    }
  }
  const double meanShotBytes = shooterCount > 0 ? shotBytes / shooterCount : 0;

  auto wire = [&] {
    std::uint64_t bytes = 0;
    for (auto& c : clients) bytes += bench::ClientWireBytes(*c);
    return bytes;
  };
  // The same stretch without shots: what standing characters cost (their movement messages,
  // the player table), taken off before the shots' bytes are set against their payload.
  const std::uint64_t idleBefore = wire();
  FramesUntil(all, [] { return false; }, kMeasuredSeconds * 60);
  const double idlePerClient = static_cast<double>(wire() - idleBefore) / kClients / kMeasuredSeconds;

  const std::uint64_t wireBefore = wire();
  long long frames = 0, shotsByClients = 0, shotsAll = 0;
  for (auto _ : state) {
    for (int f = 0; f < kMeasuredSeconds * 60; ++f, ++frames) {
      const bool fire = frames % kShotEveryFrames == 0;
      for (std::size_t i = 0; i < all.size(); ++i) {
        if (fire)
          all[i]->With([&] {
            for (borvek::CharacterSystem* c : shooters[i]) {
              c->CallCmddoDamage(Muzzle(*c), {c->transform().forward() * 10.0f}, kDamage, kDistance, 1, c->ID,
                                 c->Team);
              ++shotsAll;
              if (i > 0) ++shotsByClients;
            }
            return 0;
          });
        all[i]->rt.Step(kFrame);
      }
    }
  }
  const std::uint64_t wireAfter = wire();

  const double seconds = static_cast<double>(frames) / 60;
  const double wirePerClient = static_cast<double>(wireAfter - wireBefore) / kClients / seconds;
  // Every relayed shot reaches every client; each client's own shots leave from it alone.
  const double payloadPerClient =
      (static_cast<double>(shotsAll) + static_cast<double>(shotsByClients) / kClients) * meanShotBytes / seconds;
  state.counters["fire_kb_per_s_per_client"] = wirePerClient / 1024;
  state.counters["fire_wire_ratio"] = payloadPerClient > 0 ? (wirePerClient - idlePerClient) / payloadPerClient : 0;
  state.counters["idle_kb_per_s_per_client"] = idlePerClient / 1024;
}
BENCHMARK(FireToClients)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
