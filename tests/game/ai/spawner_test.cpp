// Spawners over real sockets: a host and a client; the spawner's box lies at (20, 5, 20),
// 8 by 8, and spawns zombies while a player is within 8 units of it.
#include <gtest/gtest.h>

#include <cmath>

#include "ai_match.h"

namespace borvek::test {
namespace {

using engine::Vector3;

const Vector3 kSpawner{20, 5, 20};
// About 71 units from the spawner, far outside its range of 8.
const Vector3 kFar{-30, 0, -30};
// The offset from the spawner is (3.5, -5, 0.5), a distance of about 6.1, so the height of the box
// counts against the 8 units but still leaves the player in range.
const Vector3 kNear{23.5f, 0, 20.5f};

class SpawnerMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // This hook runs in every peer before it connects, so the client builds a spawner box of its
    // own too; the first test checks that it is gone once the client has joined.
    match_.dress = [](engine::Runtime& runtime, engine::GameObject& character) {
      DressAIWorld(runtime, character);
      engine::GameObject& box = runtime.CreateObject("Zombie Spawner");
      box.transform().SetPosition(kSpawner);
      box.transform().SetLocalScale({8, 1, 8});
      box.AddComponent<engine::NetObject>();
      auto& spawner = box.AddComponent<EnemySpawner>();
      spawner.Objectman = {engine::TemplateRef<engine::GameObject>("Zombie")};
      spawner.TimeSpawn = 1;
      spawner.MaxObject = 3;
    };
    host_ = &match_.Host();
    client_ = &match_.Join("a");
    PlaceHost(kFar);
    // The client's player has to be kept away as well, because a player of either peer near the
    // box would start the spawner.
    match_.On(*client_, [&] { client_->Player()->transform().SetPosition(kFar + Vector3(-5, 0, 0)); });
  }
  void PlaceHost(Vector3 at) {
    match_.On(*host_, [&] { host_->Player()->transform().SetPosition(at); });
  }
  // Dereferences the search result directly, so it may be called only while the host has a
  // spawner.
  EnemySpawner& Spawner() { return *host_->runtime->FindObjectOfType<EnemySpawner>(); }
  int Zombies(Peer& peer) const { return peer.CountObjects("Zombie(Clone)"); }
  float HostTime() const { return static_cast<float>(host_->runtime->time().time()); }
  // Rounds until the host has `count` zombies; the host's time then.
  float UntilZombies(int count) {
    // The count must match exactly, so this waits for a fall as well as for a rise. A timeout
    // marks the test as failed but still returns a time, and the caller goes on.
    EXPECT_TRUE(match_.Until([&] { return Zombies(*host_) == count; }, 600)) << "never " << count;
    return HostTime();
  }

  CharacterMatch match_;
  Peer* host_ = nullptr;
  Peer* client_ = nullptr;
};

TEST_F(SpawnerMatch, SpawnsOnlyNearAPlayerOnePerPauseUpToTheLimit) {
  match_.Rounds(240);
  EXPECT_EQ(Zombies(*host_), 0) << "nobody near";
  EXPECT_FALSE(Spawner().OnActive);
  EXPECT_FALSE(client_->runtime->Find("Zombie Spawner")) << "the spawner is the server's alone";

  // Beside the box, off the whole-number points the spawns drop onto.
  PlaceHost(kNear);
  const float first = UntilZombies(1);
  const float second = UntilZombies(2);
  const float third = UntilZombies(3);
  // TimeSpawn is 1, so a gap may not be shorter than that; the extra 0.1 allows for the time being
  // read only at a check between rounds.
  for (float pause : {second - first, third - second}) {
    EXPECT_GE(pause, 1.0f);
    EXPECT_LT(pause, 1.1f);
  }
  match_.Rounds(240);
  EXPECT_EQ(Zombies(*host_), 3) << "held at MaxObject";
  EXPECT_EQ(Spawner().ObjectsNumber, 3);
  EXPECT_TRUE(match_.Until([&] { return Zombies(*client_) == 3; })) << "every client sees them";

  for (const auto& made : Spawner().spawnList) {
    ASSERT_TRUE(made);
    // The box is 8 wide, so a whole-number offset reaches at most 4 to each side. Its centre is 5
    // above the ground, which makes the height offset -5.
    const Vector3 offset = made->GetComponent<AICharacterControllerNav>()->positionTemp - kSpawner;
    EXPECT_EQ(offset.x, std::floor(offset.x));
    EXPECT_EQ(offset.z, std::floor(offset.z));
    EXPECT_LE(std::abs(offset.x), 4);
    EXPECT_LE(std::abs(offset.z), 4);
    EXPECT_NEAR(offset.y, -5, 0.1f) << "on the ground";
  }
}

TEST_F(SpawnerMatch, ADeadZombieIsCountedOutAndReplacedAfterThePause) {
  PlaceHost(kNear);
  UntilZombies(3);
  match_.Rounds(90);
  // Two die at once on the server.
  match_.On(*host_, [&] {
    // Both deaths fall in one call, so two places are free at the same moment and the refill still
    // has to come one by one.
    for (int i = 0; i < 2; ++i)
      Spawner().spawnList[static_cast<std::size_t>(i)]->GetComponent<ProbeCharacter>()->ApplyDamage(100, {}, "0", "");
  });
  ASSERT_TRUE(match_.Until([&] { return Spawner().ObjectsNumber < 3; }, 10));
  // At most 2 rather than exactly 1, because a replacement may already have reached the client by
  // the time it is checked.
  EXPECT_TRUE(match_.Until([&] { return Zombies(*client_) <= 2; })) << "gone on the client too";
  const float refill = UntilZombies(2);
  const float last = UntilZombies(3);
  EXPECT_GE(last - refill, 1.0f) << "one per pause";
  // One more round lets the spawner's own count catch up with the zombie that was just seen.
  match_.Rounds(1);
  EXPECT_EQ(Spawner().ObjectsNumber, 3);

  // With every player away the spawner rests, however few are left.
  PlaceHost(kFar);
  // The player is moved off before the zombies are killed, so the empty places open up while
  // nobody is in range. Entries of the list can be empty and are tested before use.
  match_.On(*host_, [&] {
    for (const auto& made : Spawner().spawnList)
      if (made) made->GetComponent<ProbeCharacter>()->ApplyDamage(100, {}, "0", "");
  });
  match_.Rounds(240);
  EXPECT_EQ(Zombies(*host_), 0);
  EXPECT_FALSE(Spawner().OnActive);
}

}  // namespace
}  // namespace borvek::test
