/*
 * Plays short matches to check revival after death, the flags a restart restores, and the log line
 * a client gets when its character cannot be made. The tests drive their peers with StepFor and
 * StepUntil, and wait for a playing character before they touch the player manager.
 */
#include <gtest/gtest.h>

#include "game/core/character_manager.h"
#include "match_peer.h"

using borvek::BorvekGameType;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

// Borvek::Get() names no peer, so it is called inside With to reach p's registry. The manager must
// already exist when this is called.
borvek::PlayerManager& Manager(Peer& p) {
  return *p.With([] { return borvek::Borvek::Get().playerManager.get(); });
}

}  // namespace

TEST(Respawn, AutomaticRevivalAfterTheDelayAndOneLogLine) {
  Peer solo("solo");
  solo.Host("zombieland", BorvekGameType::Single, "Solo");
  ASSERT_TRUE(StepUntil({&solo}, [&] { return solo.playing() != nullptr; }));
  borvek::PlayerManager& pm = Manager(solo);
  pm.AutoRespawn = true;
  pm.AutoRespawnDelay = 3;
  borvek::CharacterSystem* me = solo.playing();
  StepFor({&solo}, 0.1f);  // a frame that sees it alive
  solo.With([&] {
    me->NetworkHP(0);
    return 0;
  });
  StepFor({&solo}, 0.1f);
  ASSERT_FALSE(me->IsAlive);
  // 0.1 s and 2.7 s make 2.8 s since the death, just short of the 3 s delay.
  StepFor({&solo}, 2.7f);
  EXPECT_FALSE(me->IsAlive) << "not before the delay";
  EXPECT_GT(pm.respawnTimer, 0.0f);
  ASSERT_TRUE(StepUntil({&solo}, [&] { return me->IsAlive; }, 1.0f));
  EXPECT_EQ(me->HP, me->HPmax);
  // Another second passes so that a repeated revival would show as a second log line.
  StepFor({&solo}, 1.0f);
  EXPECT_EQ(solo.rt.log().Count("Chaacter respawned ("), 1);
}

TEST(Respawn, ResetRestoresTheFlagsOfTheScene) {
  Peer solo("solo");
  solo.Host("zombieland", BorvekGameType::Single, "Solo");
  ASSERT_TRUE(StepUntil({&solo}, [&] { return solo.playing() != nullptr; }));
  borvek::PlayerManager& pm = Manager(solo);
  bool autoRespawn = pm.AutoRespawn, ask = pm.AskForRespawn, save = pm.SavePlayer;
  // Turning each flag over makes the test independent of the scene's values; a restart that
  // restored nothing would fail.
  pm.AutoRespawn = !autoRespawn;
  pm.AskForRespawn = !ask;
  pm.SavePlayer = !save;
  solo.With([&] {
    solo.gm().RestartGame();
    return 0;
  });
  EXPECT_EQ(pm.AutoRespawn, autoRespawn);
  EXPECT_EQ(pm.AskForRespawn, ask);
  EXPECT_EQ(pm.SavePlayer, save);
}

TEST(Respawn, ACharacterThatCannotBeMadeIsReportedToItsClient) {
  Peer host("host"), ann("ann");
  host.Host("zombieland", BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
  ann.Join(host.net().listeningPort(), "Ann");
  // Ann's roster entry does not exist on the server.
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] {
    auto* cm = ann.With([] { return borvek::Borvek::Get().characterManager.get(); });
    if (cm) cm->CharacterIndex = 7;
    return cm != nullptr;
  }));
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return ann.rt.log().Contains("Your character could not be made"); }, 3));
  EXPECT_EQ(ann.playing(), nullptr);
  EXPECT_EQ(host.characters().size(), 1u);
}
