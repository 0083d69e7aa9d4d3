// The first world as the game plays it: a host and a client read the real content; the host's
// player walks up to the zombie spawner.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/ai/ai_character_controller_nav.h"
#include "game/ai/ai_enemy_spawner.h"

namespace {

using test::Peer;
using test::StepUntil;

// Counts by object name among the peer's characters, so it works the same on host and client; each
// match adds 1 through the comparison's result.
int Zombies(Peer& peer) {
  int n = 0;
  for (auto* c : peer.characters()) n += c->gameObject().name() == "Zombie(Clone)";
  return n;
}

TEST(ZombieWorld, ZombiesRiseNearAPlayerAndHuntHimOnTheGround) {
  Peer host("host"), ann("ann");
  host.Host("zombieland", borvek::BorvekGameType::HostLan, "Host");
  // The host must be playing before its listening port is read for the client to join.
  ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
  ann.Join(host.net().listeningPort(), "Ann");
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return ann.playing() != nullptr; }));
  test::StepFor({&host, &ann}, 1);
  EXPECT_EQ(Zombies(host), 0) << "nobody near the spawner yet";

  borvek::EnemySpawner* spawner = host.rt.FindObjectOfType<borvek::EnemySpawner>();
  ASSERT_NE(spawner, nullptr);
  // 6 to the side and 3 down puts the player about 6.7 units from the spawner's centre.
  const engine::Vector3 near = spawner->transform().position() + engine::Vector3(6, -3, 0);
  host.With([&] {
    host.playing()->transform().SetPosition(near);
    return 0;
  });
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return Zombies(host) >= 1 && Zombies(ann) >= 1; }, 10))
      << "a zombie rises and the client sees it";

  // Any zombie will do, so the loop simply keeps the last one found. The players' characters have
  // no such component and are passed over.
  borvek::AICharacterControllerNav* brain = nullptr;
  for (auto* c : host.characters())
    if (auto* b = c->GetComponent<borvek::AICharacterControllerNav>()) brain = b;
  ASSERT_NE(brain, nullptr);
  // Target and footing must hold in the same check, and nav is tested before its agent is read
  // because it may not be set yet.
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] {
    return brain->ObjectTarget.get() == &host.playing()->gameObject() && brain->nav &&
           brain->nav->navMeshAgent->isOnNavMesh();
  }, 30)) << "it takes the player as prey and stands on the world's navigation mesh";
  EXPECT_TRUE(brain->character->ID.empty());
}

}  // namespace
