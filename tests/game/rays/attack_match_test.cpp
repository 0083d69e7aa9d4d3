// Attacks and use over real sockets: a host and two clients, each character with rays and a
// torso that passes its hits to the character, as body parts do. Client A stands at the
// origin, client B 5 units east of it, the host's player 30 units west; every runtime has a
// dummy 8 units north of A and a crate 2 units south.
#include <cmath>

#include <gtest/gtest.h>

#include "../characters/character_match.h"
#include "engine/physics/collider.h"
#include "game/characters/fps_ray_active.h"
#include "hit_probe.h"

namespace borvek::test {
namespace {

using engine::Vector3;

const Vector3 kAPosition{0, 0, 0};
const Vector3 kBPosition{5, 0, 0};
const Vector3 kHostPosition{-30, 0, 0};
// A stands at the origin, so this serves as A's eye position in the world as well as an offset to
// add to another character's position.
const Vector3 kEye{0, 1, 0};
const Vector3 kEast{1, 0, 0};

// Gives the object a box to be hit and a probe that records what reaches it. The probe is returned
// so that the caller can set it up further.
HitProbe& AddProbe(engine::GameObject& object, Vector3 size) {
  object.AddComponent<engine::BoxCollider>().size = size;
  return object.AddComponent<HitProbe>();
}

// Builds the three-peer match anew for each test and finds characters by net id, since every
// runtime has its own object for the same character. Actions run through match_.On for the peer
// that performs them, and the tests then step all peers until the effect shows.
class AttackMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before Host and Join, which bring up the runtimes it dresses. It extends the
    // character template and also puts the dummy and the crate into that runtime.
    match_.dress = [](engine::Runtime& runtime, engine::GameObject& character) {
      character.AddComponent<FPSRayActive>();
      auto* probe = character.GetComponent<ProbeCharacter>();
      // These two values are the limits the host holds a player's attack to: the tests below ask
      // for 100000 damage or a distance of 1000 and get no more than 30 and 20.
      probe->Damage = 30;
      probe->DamageLength = 20;
      // Created in the template scene under the template's root, so characters instantiated from
      // it carry a torso.
      engine::GameObject& torso = runtime.CreateObjectIn(runtime.templateScene(), "Torso", &character.transform());
      torso.transform().SetLocalPosition({0, 0.9f, 0});
      AddProbe(torso, {0.8f, 1.8f, 0.8f}).passToRoot = true;
      engine::GameObject& dummy = runtime.CreateObject("Dummy");
      dummy.transform().SetPosition({0, 1, 8});
      AddProbe(dummy, {1, 2, 1});
      engine::GameObject& crate = runtime.CreateObject("Crate");
      crate.transform().SetPosition({0, 1, -2});
      AddProbe(crate, {1, 1, 1});
    };
    host_ = &match_.Host();
    a_ = &match_.Join("a");
    b_ = &match_.Join("b");
    hostId_ = host_->Player()->netId();
    aId_ = a_->Player()->netId();
    bId_ = b_->Player()->netId();
    Place(*host_, hostId_, kHostPosition);
    Place(*a_, aId_, kAPosition);
    Place(*b_, bId_, kBPosition);
    // Each runtime casts against its own copies, so a copy still on its way would make a shot miss
    // there. All nine combinations of peer and character must be within 0.01 units before a test
    // begins.
    ASSERT_TRUE(match_.Until([&] {
      for (Peer* peer : Peers())
        for (auto [id, at] : {std::pair{hostId_, kHostPosition}, {aId_, kAPosition}, {bId_, kBPosition}}) {
          // A copy that has not appeared yet counts as not ready, and the wait goes on.
          ProbeCharacter* copy = peer->Copy(id);
          if (!copy || engine::math::Magnitude(copy->transform().position() - at) > 0.01f) return false;
        }
      return true;
    })) << "every copy stands where its owner put it";
  }

  // Moves the character in its owner's runtime; the other copies follow over the network.
  void Place(Peer& owner, std::uint32_t id, Vector3 at) {
    match_.On(owner, [&] { owner.Copy(id)->transform().SetPosition(at); });
  }
  std::vector<Peer*> Peers() const { return {host_, a_, b_}; }
  HitProbe& Torso(Peer& peer, std::uint32_t id) {
    return *peer.Copy(id)->transform().Find("Torso")->gameObject().GetComponent<HitProbe>();
  }
  HitProbe& Thing(Peer& peer, const char* name) { return *peer.runtime->Find(name)->GetComponent<HitProbe>(); }
  // Sums over the three runtimes, so one cast seen everywhere gives 3. The sum does not show how
  // the hits are spread, so a test that needs one per copy checks each peer as well.
  int TorsoHits(std::uint32_t id) {
    int n = 0;
    for (Peer* peer : Peers()) n += Torso(*peer, id).Count("OnHit");
    return n;
  }
  ProbeCharacter& A() const { return *a_->Player(); }
  // Sends a shot from A's own copy.
  void AShoots(Vector3 origin, std::vector<Vector3> directions, int damage, float distance, int penetrate,
               std::string id, std::string team) {
    match_.On(*a_, [&] { A().DoDamage(origin, directions, damage, distance, penetrate, id, team); });
  }
  // Steps long enough for any answer to have come back.
  void Settle() { match_.Rounds(30); }

  CharacterMatch match_;
  Peer* host_ = nullptr;
  Peer* a_ = nullptr;
  Peer* b_ = nullptr;
  std::uint32_t hostId_ = 0, aId_ = 0, bId_ = 0;
};

TEST_F(AttackMatch, AShotReachesEveryCopyOnceAndOnlyTheServerHurts) {
  match_.On(*a_, [&] { A().AttackAnimation(4); });
  AShoots(kEye, {kEast}, 30, 20, 1, A().ID, A().Team);
  // Waits for the hits and the health separately, as they need not arrive in the same round: 100 -
  // 30 leaves 70.
  ASSERT_TRUE(match_.Until([&] { return TorsoHits(bId_) == 3 && b_->Player()->HP == 70; }));
  // Extra rounds give a repeated hit or a second loss of health time to show before the exact
  // counts are checked.
  Settle();
  for (Peer* peer : Peers()) {
    SCOPED_TRACE(peer->name);
    HitProbe& torso = Torso(*peer, bId_);
    ASSERT_EQ(torso.Count("OnHit"), 1) << "one cast per copy";
    EXPECT_EQ(torso.got[0].pack.Damage, 30);
    EXPECT_EQ(torso.got[0].pack.ID, A().ID);
    // B's centre is at x = 5 and its torso is 0.8 wide, so a shot from the west meets the near
    // face at 5 - 0.4 = 4.6.
    EXPECT_NEAR(torso.got[0].pack.Position.x, 4.6f, 0.02f);
    EXPECT_EQ(peer->Copy(bId_)->HP, 70) << "30 once: clients cast but do not hurt";
    EXPECT_EQ(peer->Copy(bId_)->LastHitByID, A().ID);
    EXPECT_EQ(peer->Copy(aId_)->attackAnimations, (std::vector<int>{4}));
  }

  // As held equipment sends it.
  match_.On(*a_, [&] { A().CallCmddoDamage(kEye, {{0, 0, 1}}, 30, 20, 1, A().ID, A().Team); });
  // The dummy spans z from 7.5 to 8.5, inside the distance of 20, and no character stands in the
  // way.
  ASSERT_TRUE(match_.Until([&] {
    for (Peer* peer : Peers())
      if (Thing(*peer, "Dummy").Count("OnHit") != 1) return false;
    return true;
  })) << "a shot at a world object lands in every world";
}

// One request sent by A, with what must come of it on the host and on B.
struct CheatCase {
  const char* name;
  Vector3 origin;
  std::vector<Vector3> directions;
  int damage;
  float distance;
  int penetrate;
  const char* id;  // "b" stands for B's ID
  const char* team;
  int arrives;     // damage that lands on B, 0 for none
  // Text that the host must log once more during the row; null leaves the log unchecked.
  const char* logged;
};

// The rows share one match and B is not healed between them. The damage adds up to 25 + 30 + 10 +
// 10 = 75, so B ends at 25 and stays alive; a new row that hurts must fit into what is left. The
// hundred pellets count as one hit of 10, not as 1000.
TEST_F(AttackMatch, APlayersShotIsItsOwnAndWithinItsCharacter) {
  const CheatCase cases[] = {
      {"fair", kEye, {kEast}, 25, 20, 1, "", "", 25, nullptr},
      {"huge damage", kEye, {kEast}, 100000, 20, 1, "", "", 30, "cut to what the character can deal"},
      {"in another's name", kEye, {kEast}, 10, 20, 1, "b", "blue", 10, nullptr},
      {"a hundred pellets", kEye, std::vector<Vector3>(100, kEast), 10, 20, 1, "", "", 10, nullptr},
      {"at the host beyond reach", kEye, {{-1, 0, 0}}, 10, 1000, 1, "", "", 0, "cut to what the character can deal"},
      {"from behind B", {5, 1, -15}, {{0, 0, 1}}, 10, 20, 1, "", "", 0, "does not start at the character"},
      {"not a number", {NAN, 1, 0}, {kEast}, 10, 20, 1, "", "", 0, "does not start at the character"},
  };
  for (const CheatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = b_->Player()->HP;
    // Two rows expect the same text and the log keeps growing, so the count is compared with the
    // one from before the shot.
    const int logged = c.logged ? host_->Logged(c.logged) : 0;
    const std::string id = std::string(c.id) == "b" ? b_->Player()->ID : c.id;
    AShoots(c.origin, c.directions, c.damage, c.distance, c.penetrate, id, c.team);
    if (c.arrives > 0) {
      ASSERT_TRUE(match_.Until([&] { return b_->Player()->HP == before - c.arrives; }));
    }
    // Rows that expect no damage have nothing to wait for, so these rounds are what gives a
    // wrongly accepted shot time to land.
    Settle();
    EXPECT_EQ(b_->Player()->HP, before - c.arrives);
    HitProbe& torso = Torso(*host_, bId_);
    if (c.arrives > 0) {
      ASSERT_FALSE(torso.got.empty());
      // The row in another's name sends B's ID and team blue, yet the hit must carry A's own
      // values.
      EXPECT_EQ(torso.got.back().pack.ID, A().ID) << "always the shooter";
      EXPECT_EQ(torso.got.back().pack.Team, A().Team);
      EXPECT_EQ(host_->Copy(bId_)->LastHitByID, A().ID);
    }
    if (c.logged) {
      EXPECT_GT(host_->Logged(c.logged), logged);
    }
    // Emptied so that the next row's check for a hit cannot be met by this one's.
    torso.got.clear();
  }
  // The host's torso begins 29.6 units west of A, so the shot asked to go 1000 ends short of it
  // once cut to 20.
  EXPECT_EQ(TorsoHits(hostId_), 0);
}

TEST_F(AttackMatch, TeammatesCannotBeShotByLeavingTheTeamOut) {
  // Teams are set on the host, and both owners must have them before the shot is fired.
  match_.On(*host_, [&] {
    host_->Copy(aId_)->NetworkTeam("red");
    host_->Copy(bId_)->NetworkTeam("red");
  });
  ASSERT_TRUE(match_.Until([&] { return A().Team == "red" && b_->Player()->Team == "red"; }));
  AShoots(kEye, {kEast}, 30, 20, 1, A().ID, "");
  // The rays still land on the torso in all three worlds; what the shared team prevents is the
  // loss of health.
  ASSERT_TRUE(match_.Until([&] { return TorsoHits(bId_) == 3; }));
  Settle();
  // The shot was sent with an empty team, and the host put the shooter's real one in its place.
  EXPECT_EQ(Torso(*host_, bId_).got[0].pack.Team, "red");
  EXPECT_EQ(b_->Player()->HP, 100);
  // The hit is credited to the shooter even though it took no health.
  EXPECT_EQ(host_->Copy(bId_)->LastHitByID, A().ID);
}

TEST_F(AttackMatch, NobodyAttacksOrUsesThroughAnotherPlayersCharacter) {
  match_.On(*a_, [&] {
    // A's copy of B, which A does not own. The attacks start at B and point west, towards A, so
    // one let through would show as hits on A's torso.
    ProbeCharacter* other = a_->Copy(bId_);
    other->DoDamage(kBPosition + kEye, {{-1, 0, 0}}, 30, 20, 1, other->ID, "");
    other->DoOverlapDamage(kBPosition + kEye, {-1, 0, 0}, 30, 20, -1, other->ID, "");
    other->AttackAnimation(2);
    other->Interactive(kBPosition + kEye, {-1, 0, 0});
    other->CmdInteractive(kBPosition + kEye, {-1, 0, 0});
  });
  Settle();
  // The refusal is logged in A's own runtime.
  EXPECT_GT(a_->Logged("this client does not own it"), 0);
  EXPECT_EQ(TorsoHits(aId_), 0);
  for (Peer* peer : Peers()) {
    SCOPED_TRACE(peer->name);
    EXPECT_EQ(peer->Copy(aId_)->HP, 100);
    EXPECT_TRUE(peer->Copy(bId_)->attackAnimations.empty());
    EXPECT_TRUE(Thing(*peer, "Crate").got.empty());
  }
}

TEST_F(AttackMatch, ADeadPlayerNeitherShootsNorUses) {
  match_.On(*host_, [&] { host_->Copy(aId_)->NetworkHP(0); });
  // A's own copy has to know of the death first, so that both requests below come from a character
  // already dead on either side.
  ASSERT_TRUE(match_.Until([&] { return !A().IsAlive; }));
  AShoots(kEye, {kEast}, 30, 20, 1, A().ID, A().Team);
  match_.On(*a_, [&] { A().CmdInteractive(kEye, {0, 0, -1}); });
  Settle();
  EXPECT_GT(host_->Logged("dropped: it is dead"), 0);
  // A dead character's use request is turned down with the same text as one made from too far
  // away, so this text does not tell the two apart.
  EXPECT_GT(host_->Logged("dropped: not at the character"), 0);
  EXPECT_EQ(TorsoHits(bId_), 0);
  EXPECT_EQ(Thing(*host_, "Crate").Count("Pickup"), 0);
}

TEST_F(AttackMatch, AnOwnerlessCharactersBiteIsTheServersAndReachesEveryCopy) {
  std::uint32_t wolfId = 0;
  match_.On(*host_, [&] {
    engine::GameObject* original = engine::TemplateRef<engine::GameObject>("Character").Get(*host_->runtime);
    // Placed 3 units south of B and not rotated, so it faces north along +z with B well within its
    // reach of 20.
    engine::GameObject* wolf = host_->runtime->Instantiate(*original, {5, 0, -3}, engine::math::kIdentity);
    // Spawned without naming an owning client, which leaves the character to the server.
    ASSERT_TRUE(host_->server().Spawn(*wolf));
    wolfId = wolf->GetComponent<ProbeCharacter>()->netId();
  });
  // Both clients need their copy first: A uses its own just below, and the later count of 3 needs
  // the bite cast in each world.
  ASSERT_TRUE(match_.Until([&] { return a_->Copy(wolfId) && b_->Copy(wolfId); }));
  match_.On(*a_, [&] { a_->Copy(wolfId)->DoDamage(); });
  Settle();
  EXPECT_EQ(TorsoHits(bId_), 0) << "no client commands the server's own characters";

  // Without arguments the attack takes its values from the character, hence the 30 set in the
  // fixture and the forward direction checked below.
  match_.On(*host_, [&] { host_->Copy(wolfId)->DoDamage(); });
  ASSERT_TRUE(match_.Until([&] { return TorsoHits(bId_) == 3 && b_->Player()->HP == 70; }));
  Settle();
  const DamagePackage& bite = Torso(*host_, bId_).got[0].pack;
  EXPECT_EQ(bite.Damage, 30);
  EXPECT_EQ(bite.ID, "") << "an ownerless attacker has no name";
  EXPECT_EQ(bite.Direction, Vector3(0, 0, 1));
  // The bite flies level from a height of 1, so it meets the torso at that height.
  EXPECT_NEAR(bite.Position.y, 1, 1e-4f);
  EXPECT_EQ(b_->Player()->HP, 70);
}

TEST_F(AttackMatch, TheSweepReachesEveryCopyWithinTheCharactersReach) {
  // Asked for a radius of 1000 all around, which would take in the host's player too.
  match_.On(*a_, [&] { A().DoOverlapDamage(kEye, kEast, 30, 1000, -1, A().ID, A().Team); });
  // B is 5 units away and the host's player 30. Cut from 1000 to 20, the radius takes in the first
  // and leaves out the second.
  ASSERT_TRUE(match_.Until([&] { return TorsoHits(bId_) == 3 && b_->Player()->HP == 70; }));
  Settle();
  EXPECT_EQ(TorsoHits(hostId_), 0) << "the radius is cut to the character's reach";
  EXPECT_EQ(TorsoHits(bId_), 3);
  EXPECT_EQ(host_->Player()->HP, 100);
  EXPECT_EQ(b_->Player()->HP, 70);
}

TEST_F(AttackMatch, UsingPicksUpOnTheServerAndLocallyOnTheUser) {
  match_.On(*a_, [&] { A().Interactive(kEye, {0, 0, -1}); });
  ASSERT_TRUE(match_.Until([&] { return Thing(*host_, "Crate").Count("Pickup") == 1; }));
  Settle();
  HitProbe& server = Thing(*host_, "Crate");
  HitProbe& user = Thing(*a_, "Crate");
  EXPECT_EQ(server.Count("PickupLocal"), 0);
  // Compared by address: the server has to be handed its own copy of A, and A's runtime, further
  // down, the one that A plays.
  EXPECT_EQ(server.got[0].character, host_->Copy(aId_)) << "the server's copy of the user";
  ASSERT_EQ(user.Count("PickupLocal"), 1);
  EXPECT_EQ(user.Count("Pickup"), 0);
  EXPECT_EQ(user.got[0].character, &A());
  // Using has no effect in a third player's world, unlike an attack, which is cast in every one.
  EXPECT_TRUE(Thing(*b_, "Crate").got.empty());

  const int dropped = host_->Logged("dropped: not at the character");
  // The start point is 60 units north of A and the ray points back south towards the crate. It is
  // refused for where it starts, so the pickup count stays at the 1 from before.
  match_.On(*a_, [&] { A().CmdInteractive({0, 1, 60}, {0, 0, -1}); });
  Settle();
  EXPECT_GT(host_->Logged("dropped: not at the character"), dropped);
  EXPECT_EQ(server.Count("Pickup"), 1) << "nothing picked up from across the map";
}

}  // namespace
}  // namespace borvek::test
