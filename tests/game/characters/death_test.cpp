// Death and revival over the network: a host and a remote client, each with its character.
#include <gtest/gtest.h>

#include "character_match.h"
#include "engine/net/fnv.h"
#include "engine/net/messages.h"
#include "engine/net/network_writer.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/death_match_mod.h"
#include "game/core/network_sync_object.h"
#include "game/core/players_manager.h"

namespace borvek::test {
namespace {

class DeathOverNetwork : public ::testing::Test {
 protected:
  DeathOverNetwork() : host(match.Host()), client(match.Join("client")) {
    netId = client.Player()->netId();
  }
  // Dereferences the copy unchecked, so it needs a character that still exists on the host. Copy
  // gives null once the owner has left.
  ProbeCharacter& OnHost() { return *host.Copy(netId); }
  ProbeCharacter& OnClient() { return *client.Copy(netId); }
  // Health as every copy sees it.
  bool HealthIs(int hp) { return OnHost().HP == hp && OnClient().HP == hp; }
  void Hit(int damage, const std::string& attacker) {
    match.On(host, [&] { OnHost().ApplyDamage(damage, {0, 0, 1}, attacker, ""); });
  }
  // Brings health to 10 on both copies before the hit, so the outcome is exact: 10 - 25 = -15.
  // Health is not clamped at zero. Returns void because the ASSERT macros need that.
  void KillClientCharacter() {
    match.On(host, [&] { OnHost().NetworkHP(10); });
    ASSERT_TRUE(match.Until([&] { return HealthIs(10); }));
    Hit(25, "0");
    ASSERT_TRUE(match.Until([&] { return HealthIs(-15) && OnClient().kills.size() == 1; }));
    // The wait above ends at the first death message; these rounds leave time for the body, the
    // backpack and any surplus message.
    match.Rounds(10);
  }
  // Sends a command for `target` from the client as raw bytes, as a cheating client could.
  void SendRawCommand(std::uint32_t target, const std::string& name, const engine::NetworkWriter& args) {
    engine::CallMessage call;
    call.kind = engine::MessageKind::Command;
    call.netId = target;
    call.component = 0;
    // The command travels as a hash of its name, so the name must be spelled exactly as the
    // receiver knows it.
    call.hash = engine::Fnv1a32(name);
    call.arguments = args.bytes();
    engine::NetworkWriter message;
    engine::WriteMessage(message, call);
    client.client().SendMessageBytes(engine::Channel::Reliable, message.bytes());
  }

  // Must stay declared before host and client: members are initialised in declaration order, and
  // both references are taken from it.
  CharacterMatch match;
  Peer& host;
  Peer& client;
  std::uint32_t netId = 0;
};

TEST_F(DeathOverNetwork, LethalHitAnnouncesOnceAndLeavesOneBodyPerCopyAndOneBackpack) {
  KillClientCharacter();
  for (Peer* peer : {&host, &client}) {
    SCOPED_TRACE(peer->name);
    ProbeCharacter& copy = *peer->Copy(netId);
    ASSERT_EQ(copy.kills.size(), 1u);
    EXPECT_EQ(copy.kills[0].killer, "0");
    EXPECT_EQ(copy.kills[0].me, copy.ID);
    EXPECT_EQ(copy.kills[0].killtype, "Kill");
    EXPECT_FALSE(copy.IsAlive);
    EXPECT_FALSE(copy.transform().Find("Model")->gameObject().activeSelf());
    EXPECT_EQ(peer->CountObjects("Body(Clone)"), 1);
    EXPECT_EQ(peer->CountObjects("Backpack(Clone)"), 1);
  }
  // A second hit on the dead character must change nothing: health stays -15 instead of falling to
  // -40, with no new kill, body or backpack.
  Hit(25, "0");
  match.Rounds(20);
  for (Peer* peer : {&host, &client}) {
    EXPECT_EQ(peer->Copy(netId)->HP, -15);
    EXPECT_EQ(peer->Copy(netId)->kills.size(), 1u);
    EXPECT_EQ(peer->CountObjects("Body(Clone)"), 1);
    EXPECT_EQ(peer->CountObjects("Backpack(Clone)"), 1);
  }
}

TEST_F(DeathOverNetwork, DeadBodyGoesAfterItsLifeTime) {
  KillClientCharacter();
  // The second argument is an upper limit of 2100 rounds, about 35 seconds at 60 rounds a second.
  // Both peers must have lost the body in the same round.
  ASSERT_TRUE(match.Until([&] { return host.CountObjects("Body(Clone)") == 0 && client.CountObjects("Body(Clone)") == 0; },
                          60 * 35));
}

TEST_F(DeathOverNetwork, RespawnRevivesTheDeadOwnerAtASpawnPoint) {
  KillClientCharacter();
  match.On(client, [&] { OnClient().ReSpawn(-1); });
  ASSERT_TRUE(match.Until([&] { return HealthIs(100) && OnHost().IsAlive && OnClient().IsAlive; }));
  match.Rounds(5);
  for (Peer* peer : {&host, &client}) {
    SCOPED_TRACE(peer->name);
    ProbeCharacter& copy = *peer->Copy(netId);
    EXPECT_TRUE(copy.transform().Find("Model")->gameObject().activeSelf());
    EXPECT_TRUE(copy.transform().Find("Model")->gameObject().GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_EQ(copy.respawnMessages, 1);
  }
  EXPECT_EQ(OnClient().transform().position(), kSpawnPoint);
  // The respawn message reaches both copies, but this line is logged on the owner's peer and not
  // on the host.
  EXPECT_EQ(client.Logged("RPC respawn"), 1);
  EXPECT_EQ(host.Logged("RPC respawn"), 0);
  // The owner's new place reaches the others through its movement.
  EXPECT_TRUE(match.Until([&] { return glm::distance(OnHost().transform().position(), kSpawnPoint) < 0.01f; }));
}

// The owner's character dies far from the spawn point and lies there a while; then the owner
// revives it but sends its movement only by hand (as if every other message were lost).
class RevivalFarAway : public DeathOverNetwork {
 protected:
  // Leaves the character revived with the owner at the spawn point and its automatic movement off.
  // The host's position is not checked here; that is left to the tests.
  void SetUp() override {
    // Announced to the server before the owner jumps 60 units, so that the jump is accepted as an
    // expected move.
    match.On(host, [&] { OnHost().ExpectMoveTo(kDied); });
    match.On(client, [&] { OnClient().transform().SetPosition(kDied); });
    ASSERT_TRUE(match.Until([&] { return OnHost().positionSync == kDied; }));
    KillClientCharacter();
    match.Rounds(120);
    match.On(client, [&] {
      // Set before the revival and in the same step, so no automatic movement from the spawn point
      // can go out and hide what the tests look for.
      OnClient().SendRate = 0;
      OnClient().ReSpawn(-1);
    });
    ASSERT_TRUE(match.Until([&] { return HealthIs(100) && OnClient().transform().position() == kSpawnPoint; }));
  }
  void SendMove(const engine::Vector3& to) {
    match.On(client, [&] { OnClient().CmdUpdateTransform(to, engine::math::kIdentity); });
  }
  const engine::Vector3 kDied = kSpawnPoint + engine::Vector3(60, 0, 0);
};

TEST_F(RevivalFarAway, EveryCopyStandsAtTheSpawnPointWithoutWaitingForAMovement) {
  // Joins after the revival, so it has to get the position from the state the server gives a
  // newcomer, not from the respawn message.
  Peer& other = match.Join("other");
  ASSERT_TRUE(match.Until([&] { return other.Copy(netId) != nullptr; }));
  match.Rounds(3);
  for (Peer* peer : {&host, &other}) {
    SCOPED_TRACE(peer->name);
    EXPECT_LT(glm::distance(peer->Copy(netId)->transform().position(), kSpawnPoint), 0.01f) << "not where it died";
  }
  // The owner walks on from there: taken, and followed without a glide from where it died.
  const engine::Vector3 walked = kSpawnPoint + engine::Vector3(1, 0, 0);
  SendMove(walked);
  ASSERT_TRUE(match.Until([&] { return OnHost().positionSync == walked; }));
  // Few rounds on purpose: a copy still gliding over from the place of death, about 60 units away,
  // would not be within 0.01 yet.
  match.Rounds(3);
  EXPECT_LT(glm::distance(OnHost().transform().position(), walked), 0.01f);
  EXPECT_EQ(host.Logged("refused:"), 0);
}

TEST_F(RevivalFarAway, OnlyAMoveFromASpawnPointSpendsTheRevival) {
  struct Case {
    const char* what;
    engine::Vector3 to;
  };
  const Case refused[] = {
      {"a move sent before the death that came late", kDied},
      {"a jump of the owner's own choosing", kSpawnPoint + engine::Vector3(-200, 0, 50)},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    // Counted before the send, so the wait below needs a new log line and cannot be met by the
    // previous case's refusal.
    const int before = host.Logged("from its spawn point after its revival");
    SendMove(c.to);
    ASSERT_TRUE(match.Until([&] { return host.Logged("from its spawn point after its revival") > before; }));
    match.Rounds(15);
    EXPECT_EQ(OnHost().positionSync, kSpawnPoint) << "the server did not take it";
    EXPECT_EQ(OnClient().transform().position(), kSpawnPoint) << "put back to the spawn point, not where it died";
    // Without this pause the second case's refusal could go unlogged, and its wait for a higher
    // count would fail.
    match.Rounds(61);  // one log line a second at most
  }
  const engine::Vector3 walked = kSpawnPoint + engine::Vector3(1, 0, 0);
  // One unit from the spawn point is accepted even after two refusals, which shows that a refused
  // move does not use up the revival.
  SendMove(walked);
  ASSERT_TRUE(match.Until([&] { return OnHost().positionSync == walked; }));
  // Spent: from here on the motor's reach counts again.
  SendMove(walked + engine::Vector3(300, 0, 0));
  // Nothing is expected to change, so there is no condition to wait for; a fixed number of rounds
  // gives the 300-unit jump time to arrive and be turned down.
  match.Rounds(30);
  EXPECT_EQ(OnHost().positionSync, walked);
}

TEST_F(DeathOverNetwork, RespawnOfALivingCharacterIsRefused) {
  match.On(host, [&] { OnHost().NetworkHP(40); });
  ASSERT_TRUE(match.Until([&] { return HealthIs(40); }));
  const engine::Vector3 before = OnClient().transform().position();
  match.On(client, [&] { OnClient().ReSpawn(-1); });
  // Waits for the refusal itself, so the unchanged health, position and message count below are
  // checked after the server has decided.
  ASSERT_TRUE(match.Until([&] { return host.Logged("refused: it is alive") == 1; }));
  match.Rounds(10);
  EXPECT_TRUE(HealthIs(40));
  EXPECT_EQ(OnClient().transform().position(), before);
  EXPECT_EQ(OnClient().respawnMessages, 0);
}

struct TeamRespawnCase {
  bool teamsAllowed;
  const char* asked;
  const char* expected;
};

TEST_F(DeathOverNetwork, RespawnTakesTheAskedTeamOnlyWhereTeamsAreAllowed) {
  // Where the mode runs, only its own teams are taken; none or an unknown one keeps the team.
  const TeamRespawnCase cases[] = {
      {false, "KITTY", "PUPPY"}, {true, "KITTY", "KITTY"}, {true, "", "PUPPY"}, {true, "HACKERS", "PUPPY"}};
  for (const TeamRespawnCase& c : cases) {
    SCOPED_TRACE(std::string(c.teamsAllowed ? "teams, " : "no teams, ") + "asked '" + c.asked + "'");
    engine::GameObject* mode = nullptr;
    match.On(host, [&] {
      // Teams count as allowed when a DeathMatchMod exists on the host, so the case without teams
      // simply creates none.
      if (c.teamsAllowed) mode = &host.runtime->CreateObject("Mode");
      if (mode) mode->AddComponent<borvek::DeathMatchMod>();
      // Reset for each case, because the character is reused: the second case leaves it in KITTY,
      // and the third expects PUPPY to be kept.
      OnHost().NetworkTeam("PUPPY");
      OnHost().NetworkHP(0);
    });
    ASSERT_TRUE(match.Until([&] { return HealthIs(0) && OnClient().Team == "PUPPY"; }));
    match.On(client, [&] { OnClient().ReSpawn(c.asked, 1); });
    ASSERT_TRUE(match.Until([&] { return HealthIs(100); }));
    match.Rounds(5);
    EXPECT_EQ(OnHost().Team, c.expected);
    EXPECT_EQ(OnClient().Team, c.expected);
    // Removed so that the next case does not start with two modes in the world.
    if (mode) match.On(host, [&] { host.runtime->Destroy(*mode); });
    match.Rounds(2);
  }
}

TEST_F(DeathOverNetwork, ClientReportsOnlyItsOwnDeathAndCreditsNobodyElse) {
  // Names both a killer and a victim of the client's choosing. The server keeps neither: the kill
  // arrives with an empty killer and the sender's own character as the victim.
  match.On(client, [&] { OnClient().CmdOnDead("0", "someone else", "Kill"); });
  ASSERT_TRUE(match.Until([&] { return OnClient().kills.size() == 1 && OnHost().kills.size() == 1; }));
  for (Peer* peer : {&host, &client}) {
    const ProbeCharacter::Kill& kill = peer->Copy(netId)->kills[0];
    EXPECT_EQ(kill.killer, "");
    EXPECT_EQ(kill.me, OnHost().ID);
  }
  // Its own identifier as killer (starvation) stands.
  match.On(client, [&] { OnClient().CmdOnDead(OnClient().ID, "", "Kill"); });
  ASSERT_TRUE(match.Until([&] { return OnHost().kills.size() == 2; }));
  EXPECT_EQ(OnHost().kills[1].killer, OnHost().ID);
}

TEST_F(DeathOverNetwork, CommandsForSomeoneElsesCharacterAreRefused) {
  const std::uint32_t hostCharacter = host.Player()->netId();
  match.On(client, [&] {
    // Arguments carry no names on the wire, so they must be written in the command's own order:
    // killer, victim, kind of kill.
    engine::NetworkWriter dead;
    dead.WriteString("1");
    dead.WriteString("0");
    dead.WriteString("Kill");
    SendRawCommand(hostCharacter, "CmdOnDead", dead);
  });
  ASSERT_TRUE(match.Until([&] { return host.Logged("Refused command CmdOnDead") == 1; }));
  match.Rounds(5);
  EXPECT_TRUE(host.Player()->kills.empty());
  // The host's character has to be really dead first. A living one would be refused a respawn
  // anyway, and the test would not show that ownership is what counts.
  match.On(host, [&] { host.Player()->NetworkHP(0); });
  match.Rounds(5);
  match.On(client, [&] {
    engine::NetworkWriter respawn;
    respawn.WriteString("");
    respawn.WritePackedUInt32(0);
    SendRawCommand(hostCharacter, "CmdRespawn", respawn);
  });
  ASSERT_TRUE(match.Until([&] { return host.Logged("Refused command CmdRespawn") == 1; }));
  match.Rounds(10);
  EXPECT_EQ(host.Player()->kills.size(), 1u);  // only its real death
  EXPECT_EQ(host.Player()->HP, 0);
  EXPECT_FALSE(host.Player()->IsAlive);
}

TEST_F(DeathOverNetwork, LeavingPlayerLosesItsRowInThePlayerTable) {
  PlayersManager* table = host.runtime->FindObjectOfType<PlayersManager>();
  ASSERT_NE(table, nullptr);
  // Copied while the character exists; after the client stops, the host has no copy left to read
  // it from.
  const std::string id = OnHost().ID;
  // Gives the row a name first, so that finding it empty later proves a removal and not a row that
  // was never filled.
  match.On(host, [&] { table->UpdatePlayerInfo(id, 0, 0, "Bo", "", "", true); });
  ASSERT_EQ(table->GetPlayerData(id).Name, "Bo");
  match.On(client, [&] { client.client().Stop(); });
  ASSERT_TRUE(match.Until([&] { return host.Copy(netId) == nullptr; }));
  match.Rounds(2);
  // Asking for a row that is gone gives data with an empty ID, which is how absence is recognised
  // here.
  EXPECT_EQ(table->GetPlayerData(id).ID, "");
  EXPECT_EQ(host.Logged(id + " Removed"), 1);
}

}  // namespace
}  // namespace borvek::test
