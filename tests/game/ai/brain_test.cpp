// AI brains over real sockets: a host and a client "a". A zombie spawned by the server at the
// origin; a wall 10 wide stands across the way north of it, from z 5.5 to 6.5.
#include <gtest/gtest.h>

#include <cmath>

#include "ai_match.h"

namespace borvek::test {
namespace {

using engine::Vector3;

// Where the zombies are spawned; the wandering test measures distances from here.
const Vector3 kHome{0, 0, 1};
// More than 40 units from kHome, so that a player parked here is no prey.
const Vector3 kFar{-30, 0, -30};

// A host and one client, both parked far away before each test. match_ owns the peers and the
// pointers only refer to them. Work on a peer's objects goes through match_.On, and time passes
// only while the match runs its rounds.
class BrainMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Host() and Join(), so that both peers get the ground, the wall and the templates.
    match_.dress = DressAIWorld;
    host_ = &match_.Host();
    a_ = &match_.Join("a");
    Place(*host_, kFar);
    Place(*a_, kFar + Vector3(-4, 0, 0));
    match_.Rounds(10);
  }
  void Place(Peer& owner, Vector3 at) {
    // Put there by the test, as the server would: its move check measures from there, and a
    // stale move still in flight only puts the owner back there.
    const std::uint32_t id = owner.Player()->netId();
    // The host must expect the move before the owner makes it; in the other order its check could
    // refuse the jump and send the player back.
    match_.On(*host_, [&] { host_->Copy(id)->ExpectMoveTo(at); });
    match_.On(owner, [&] { owner.Player()->transform().SetPosition(at); });
    match_.Rounds(20);
  }
  // Returns once the client has its copy too, so the tests can use the id on both peers without
  // waiting again.
  std::uint32_t SpawnZombie(Vector3 at) {
    std::uint32_t id = 0;
    match_.On(*host_, [&] {
      engine::GameObject* original = host_->runtime->FindTemplate("Zombie");
      engine::GameObject* zombie = host_->manager->RequestSpawnObject(original, at, engine::math::kIdentity);
      id = zombie->GetComponent<ProbeCharacter>()->netId();
    });
    EXPECT_TRUE(match_.Until([&] { return a_->Copy(id) != nullptr; }));
    return id;
  }
  float HostTime() const { return static_cast<float>(host_->runtime->time().time()); }
  // The client's player as the given peer sees it; that peer must already have a copy.
  ProbeCharacter& PlayerA(Peer& peer) { return *peer.Copy(aId()); }
  std::uint32_t aId() const { return a_->Player()->netId(); }

  CharacterMatch match_;
  Peer* host_ = nullptr;
  Peer* a_ = nullptr;
};

TEST_F(BrainMatch, WandersAroundItsHomeWhenNobodyIsInRange) {
  const std::uint32_t id = SpawnZombie(kHome);
  AICharacterControllerNav* brain = Brain(*host_, id);
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(Brain(*a_, id)->nav, nullptr) << "only the server walks the mesh";
  // The agent is not there at once: wait until the brain has one and it stands on the mesh.
  ASSERT_TRUE(match_.Until([&] { return brain->nav && brain->nav->navMeshAgent->isOnNavMesh(); }));

  int newPoints = 0;
  float farthest = 0, clientFarthest = 0;
  int lastState = brain->aiState;
  Vector3 lastPoint = brain->PositionTarget;
  for (int round = 0; round < 1200; ++round) {
    match_.Rounds(1);
    if (brain->PositionTarget != lastPoint) {
      ++newPoints;
      // lastState is the state from the round before, because by the time the new point is seen
      // the brain may already have left state 0.
      EXPECT_EQ(lastState, 0) << "a new point only when the mood is back to 0";
      const Vector3 offset = brain->PositionTarget - kHome;
      EXPECT_LE(std::abs(offset.x), brain->PatrolRange);
      EXPECT_LE(std::abs(offset.z), brain->PatrolRange);
      EXPECT_EQ(offset.y, 0);
    }
    lastState = brain->aiState;
    lastPoint = brain->PositionTarget;
    EXPECT_FALSE(brain->ObjectTarget);
    // An offset from home, not a position; the same goes for the client's view below.
    const Vector3 at = host_->Copy(id)->transform().position() - kHome;
    farthest = std::max(farthest, std::hypot(at.x, at.z));
    // The patrol area is a square, so the larger of the two axis offsets is compared, with 1 unit
    // of slack for the walk itself.
    EXPECT_LE(std::max(std::abs(at.x), std::abs(at.z)), brain->PatrolRange + 1) << "stays in its square";
    const Vector3 seen = a_->Copy(id)->transform().position() - kHome;
    clientFarthest = std::max(clientFarthest, std::hypot(seen.x, seen.z));
  }
  EXPECT_GE(newPoints, 2);
  EXPECT_GT(farthest, 1) << "it walks";
  EXPECT_GT(clientFarthest, 1) << "and the client sees it walk";
  EXPECT_TRUE(host_->Copy(id)->ID.empty());
  EXPECT_FALSE(host_->Copy(id)->isSeeAround) << "nobody near: it sends its movement rarely";
}

TEST_F(BrainMatch, ChasesAPlayerAroundTheWallAndBitesThroughTheServer) {
  const std::uint32_t id = SpawnZombie(kHome);
  AICharacterControllerNav* brain = Brain(*host_, id);
  ASSERT_TRUE(match_.Until([&] { return brain->nav && brain->nav->navMeshAgent->isOnNavMesh(); }));
  Place(*a_, {0, 0, 11});  // behind the wall, 10 away
  // The brain runs on the host, so its prey is the host's copy of the client's player.
  ASSERT_TRUE(match_.Until([&] { return brain->ObjectTarget.get() == &host_->Copy(aId())->gameObject(); }, 30))
      << "the nearest living player in range is the prey";
  ASSERT_TRUE(match_.Until([&] {
    const engine::NavMeshAgent& agent = *brain->nav->navMeshAgent;
    return agent.hasPath() && engine::math::Magnitude(agent.destination() - Vector3(0, 0, 11)) < 0.5f;
  }, 60)) << "sent to the prey";
  // A straight path has just two corners, its start and its end.
  EXPECT_GT(brain->nav->navMeshAgent->pathCorners().size(), 2u) << "the way bends around the wall";

  std::vector<float> bites;
  std::size_t seen = 0;
  ASSERT_TRUE(match_.Until([&] {
    ProbeCharacter* zombie = host_->Copy(id);
    const Vector3 at = zombie->transform().position();
    // The wall spans x -5 to 5 and z 5.5 to 6.5; in z it is widened here by the capsule's radius
    // of 0.3.
    EXPECT_FALSE(std::abs(at.x) < 5 && at.z > 5.2f && at.z < 6.8f) << "never through the wall";
    // A longer list of attack animations marks a new bite, and its time is noted for the delay
    // check below.
    if (zombie->attackAnimations.size() > seen) {
      seen = zombie->attackAnimations.size();
      bites.push_back(HostTime());
    }
    // Two bites of 10 take the player from 100 to 80. Asking the client's copy also shows that the
    // damage crossed the network.
    return bites.size() >= 3 && PlayerA(*a_).HP <= 80;
  }, 3000)) << "it reaches the player and bites";
  // Bites may not come faster than the attack delay; the small tolerance absorbs float rounding of
  // the times.
  for (std::size_t i = 1; i < bites.size(); ++i) EXPECT_GE(bites[i] - bites[i - 1], brain->AttackDelay - 1e-3f);
  // Gives the last health change time to reach the client before the two copies are compared.
  match_.Rounds(30);
  const int hp = PlayerA(*host_).HP;
  EXPECT_EQ(PlayerA(*a_).HP, hp) << "the client shows the server's health";
  EXPECT_EQ((100 - hp) % 10, 0) << "whole bites of the zombie's damage";
  // Hits are recorded on the host's copy of the torso, since the server does the biting.
  HitProbe& torso = *host_->Copy(aId())->transform().Find("Torso")->gameObject().GetComponent<HitProbe>();
  ASSERT_FALSE(torso.got.empty());
  EXPECT_EQ(torso.got.back().pack.ID, "") << "an AI has no player's name";
  EXPECT_EQ(torso.got.back().pack.Damage, 10);
  EXPECT_TRUE(host_->Copy(id)->isSeeAround);

  const Vector3 server = host_->Copy(id)->transform().position();
  const Vector3 client = a_->Copy(id)->transform().position();
  EXPECT_LT(engine::math::Magnitude(server - client), 1.5f) << "the client's copy follows the server's";
  // 6.5 is the far face of the wall.
  EXPECT_GT(client.z, 6.5f) << "past the wall on the client too";

  // A dead prey is dropped at once, and the zombie goes back to wandering.
  match_.On(*host_, [&] { host_->Copy(aId())->NetworkHP(0); });
  match_.Rounds(2);
  EXPECT_FALSE(brain->ObjectTarget);
  // Counted after the prey has been dropped; the 120 rounds that follow must add nothing.
  const int bitten = static_cast<int>(torso.got.size());
  match_.Rounds(120);
  EXPECT_EQ(static_cast<int>(torso.got.size()), bitten) << "nobody bites the dead";
}

TEST_F(BrainMatch, ADeadZombieStopsAndIsRemovedEverywhereWithItsAgent) {
  const std::uint32_t id = SpawnZombie(kHome);
  ASSERT_TRUE(match_.Until([&] { return Brain(*host_, id)->nav != nullptr; }));
  // About 3 units from the zombie and on its side of the wall, so it dies while it has a prey and
  // not while it wanders.
  Place(*host_, {3, 0, 2});
  ASSERT_TRUE(match_.Until([&] { return Brain(*host_, id)->ObjectTarget.get() != nullptr; }, 60));
  // 100 damage against 40 health kills at once, and DestroyOnDead then has the creature removed on
  // both peers.
  match_.On(*host_, [&] { host_->Copy(id)->ApplyDamage(100, {}, "0", ""); });
  ASSERT_TRUE(match_.Until([&] { return !host_->Copy(id) && !a_->Copy(id); }, 60));
  match_.Rounds(5);
  // Only the server's brain has an agent, so the host is where one could be left behind.
  EXPECT_EQ(host_->CountObjects("ZombieAgent(Clone)"), 0) << "its agent goes with it";
}

}  // namespace
}  // namespace borvek::test
