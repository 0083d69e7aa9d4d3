// Far objects' superseded updates thin out per connection, over real sockets on 127.0.0.1.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/net/update_relevance.h"
#include "session_harness.h"

namespace engine::test {
namespace {

UpdateRelevance Thinning() {
  UpdateRelevance relevance;
  relevance.fullRange = 10;
  relevance.farInterval = 1;
  relevance.longestInterval = 4;
  return relevance;
}

TestActor& SpawnAt(Peer& server, const Vector3& at, NetworkConnection* owner = nullptr) {
  Runtime::Scope scope(*server.runtime);
  GameObject* crate = server.runtime->Instantiate(*server.runtime->FindTemplate("Crate"), at, math::kIdentity);
  EXPECT_TRUE(server.server().Spawn(*crate, owner));
  return *crate->GetComponent<TestActor>();
}

// The server's copy of `client`'s player object, placed at `at`.
void PlacePlayer(Peer& server, Peer& client, const Vector3& at) {
  Runtime::Scope scope(*server.runtime);
  server.actor(client.player()->netId())->transform().SetPosition(at);
}

// The server moves `actor` one step along x a frame for `frames` frames, from `from`, and
// sends each step as a superseded update.
void MoveEachFrame(Session& session, Peer& server, TestActor& actor, const Vector3& from, int frames) {
  for (int f = 0; f < frames; ++f) {
    {
      Runtime::Scope scope(*server.runtime);
      const Vector3 at = from + Vector3(0.01f * static_cast<float>(f), 0, 0);
      actor.transform().SetPosition(at);
      actor.RpcMoved(at, math::kIdentity);
    }
    session.Rounds(1);
  }
  session.Rounds(10);  // the last datagrams arrive
}

TEST(UpdateRelevance, IntervalGrowsWithDistanceUpToTheLongest) {
  const UpdateRelevance relevance = Thinning();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vector3 object;
    double interval;
  } cases[] = {
      {{0, 0, 0}, 0},        {{10, 0, 0}, 0},       // the range's edge still hears everything
      {{0, 0, 20}, 2},       {{0, 30, 0}, 3},       {{100, 0, 0}, 4},  // capped
      {{nan, 0, 0}, 0},      // a broken position is never thinned into silence
  };
  for (const Case& c : cases)
    EXPECT_NEAR(relevance.Interval(Vector3(0), c.object), c.interval, 1e-6) << c.object.x << "," << c.object.y << "," << c.object.z;
  EXPECT_FALSE(UpdateRelevance{}.enabled());
}

TEST(UpdateRelevance, AFarObjectsUpdatesThinOutAndANearOnesArriveInFull) {
  Session session;
  Peer& host = session.StartHost();
  host.server().settings().updates = Thinning();
  Peer& a = session.JoinClient(host, "a");
  Peer& b = session.JoinClient(host, "b");
  PlacePlayer(host, a, Vector3(0));
  PlacePlayer(host, b, Vector3(30, 0, 0));
  TestActor& near = SpawnAt(host, Vector3(3, 0, 0));
  TestActor& far = SpawnAt(host, Vector3(30, 0, 0));  // 30 m from a: one update in 3 s
  const std::uint32_t nearId = near.netId();
  const std::uint32_t farId = far.netId();
  ASSERT_TRUE(session.Until([&] { return a.actor(farId) && a.actor(nearId) && b.actor(farId); }));

  MoveEachFrame(session, host, near, Vector3(3, 0, 0), 120);
  MoveEachFrame(session, host, far, Vector3(30, 0, 0), 120);
  EXPECT_EQ(a.actor(nearId)->movesHeard.size(), 120u);
  const std::size_t farHeard = a.actor(farId)->movesHeard.size();
  EXPECT_GE(farHeard, 1u) << "a far object is still updated, never frozen";
  EXPECT_LE(farHeard, 2u);
  EXPECT_EQ(b.actor(farId)->movesHeard.size(), 120u) << "near b, it arrives in full there";
  EXPECT_EQ(far.movesHeard.size(), 120u) << "the host's own copy runs every call";

  // Back in range, the next update arrives at once with where the object is now.
  MoveEachFrame(session, host, far, Vector3(5, 0, 0), 1);
  EXPECT_EQ(a.actor(farId)->movesHeard.size(), farHeard + 1);
  EXPECT_EQ(a.actor(farId)->transform().position(), Vector3(5, 0, 0));
}

TEST(UpdateRelevance, FarBeyondTheRangeACopyIsNeverStalerThanTheLongestInterval) {
  Session session;
  Peer& host = session.StartHost();
  host.server().settings().updates = Thinning();
  Peer& a = session.JoinClient(host, "a");
  PlacePlayer(host, a, Vector3(0));
  TestActor& far = SpawnAt(host, Vector3(500, 0, 0));
  const std::uint32_t id = far.netId();
  ASSERT_TRUE(session.Until([&] { return a.actor(id) != nullptr; }));
  MoveEachFrame(session, host, far, Vector3(500, 0, 0), 9 * 60);  // 9 s: updates at 0, 4 and 8 s
  ASSERT_EQ(a.actor(id)->movesHeard.size(), 3u);
  EXPECT_NEAR(a.actor(id)->movesHeard.back().x, 500 + 0.01f * 8 * 60, 0.05f);
}

TEST(UpdateRelevance, APlayersObjectsArriveInFullAtAnyRange) {
  Session session;
  Peer& host = session.StartHost();
  host.server().settings().updates = Thinning();
  Peer& a = session.JoinClient(host, "a");
  Peer& b = session.JoinClient(host, "b");
  PlacePlayer(host, a, Vector3(0));
  PlacePlayer(host, b, Vector3(200, 0, 0));
  const std::uint32_t bId = b.player()->netId();
  const std::uint32_t aId = a.player()->netId();
  NetworkConnection* aOnServer = host.actor(aId)->connectionToClient();
  ASSERT_NE(aOnServer, nullptr);
  TestActor& aCrate = SpawnAt(host, Vector3(300, 0, 0), aOnServer);
  ASSERT_TRUE(session.Until([&] { return a.actor(bId) && a.actor(aCrate.netId()); }));

  for (int f = 0; f < 60; ++f) {
    {
      Runtime::Scope scope(*b.runtime);
      b.player()->CmdMove(Vector3(200 + 0.01f * static_cast<float>(f), 0, 0), math::kIdentity);
    }
    {
      Runtime::Scope scope(*host.runtime);
      aCrate.RpcMoved(Vector3(300 + 0.01f * static_cast<float>(f), 0, 0), math::kIdentity);
    }
    session.Rounds(1);
  }
  session.Rounds(10);
  EXPECT_EQ(a.actor(bId)->movesHeard.size(), 60u) << "another player, 200 m away";
  EXPECT_EQ(a.actor(aCrate.netId())->movesHeard.size(), 60u) << "its own object, 300 m away";
}

TEST(UpdateRelevance, WithoutARangeEveryConnectionHearsEveryUpdate) {
  Session session;
  Peer& host = session.StartHost();
  Peer& a = session.JoinClient(host, "a");
  PlacePlayer(host, a, Vector3(0));
  TestActor& far = SpawnAt(host, Vector3(1000, 0, 0));
  ASSERT_TRUE(session.Until([&] { return a.actor(far.netId()) != nullptr; }));
  MoveEachFrame(session, host, far, Vector3(1000, 0, 0), 30);
  EXPECT_EQ(a.actor(far.netId())->movesHeard.size(), 30u);
}

}  // namespace
}  // namespace engine::test
