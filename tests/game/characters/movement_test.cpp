// Movement from a character's author followed by the other copies.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "character_match.h"
#include "game/shared/clean_rotation.h"

namespace borvek::test {
namespace {

// One row of the table: the three arguments and the result expected within 1e-5. With a positive
// latency the result is (now - lastTrip) / latency held to 0..1, so the third row's 1.0 / 0.2 = 5
// is cut to 1 and the fourth row's -0.1 / 0.2 = -0.5 is raised to 0. With a zero or negative
// latency the result is 1.
struct FollowCase {
  float now, lastTrip, latency, expected;
};

TEST(FollowFactor, IsTheShareOfTheLastIntervalWithinZeroAndOne) {
  const FollowCase cases[] = {
      {1.0f, 1.0f, 0.0f, 1.0f},    // first message, or two in one frame: no interval known
      {1.1f, 1.0f, 0.2f, 0.5f},    // half way
      {2.0f, 1.0f, 0.2f, 1.0f},    // a late message holds at the target
      {0.9f, 1.0f, 0.2f, 0.0f},    // never behind the previous point
      {1.0f, 1.0f, -1.0f, 1.0f},   // a clock that went back
  };
  for (const FollowCase& c : cases) {
    const float t = CharacterSystem::FollowFactor(c.now, c.lastTrip, c.latency);
    // The first row would be 0 / 0 in a plain division, so NaN gets a check of its own and a
    // failure says which kind it is.
    EXPECT_FALSE(std::isnan(t));
    EXPECT_NEAR(t, c.expected, 1e-5f) << c.now << " " << c.lastTrip << " " << c.latency;
  }
}

TEST(CleanRotation, NormalisesUsableRotationsAndRefusesBrokenOnes) {
  // Its length is 2, so it is usable but not yet of unit length. The variable itself is measured
  // after the call, as CleanRotation rescales its argument in place.
  engine::Quaternion doubled(2, 0, 0, 0);
  ASSERT_TRUE(CleanRotation(doubled));
  EXPECT_NEAR(glm::length(doubled), 1.0f, 1e-6f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Taken by value because the elements of an initializer list are const while CleanRotation needs
  // an argument it can change. The three cases are a length of zero, a NaN and an infinity, none
  // of which can be scaled to length 1.
  for (engine::Quaternion bad : {engine::Quaternion(0, 0, 0, 0), engine::Quaternion(nan, 0, 0, 0),
                                 engine::Quaternion(1, inf, 0, 0)})
    EXPECT_FALSE(CleanRotation(bad));
}

// One character seen from two sides: the client owns it and moves it, the host holds the server's
// copy. Both copies are found by the same netId, read from the client's player once it has joined.
class MovementOverNetwork : public ::testing::Test {
 protected:
  MovementOverNetwork() : host(match.Host()), client(match.Join("client")) { netId = client.Player()->netId(); }
  // Looks the copy up on each call and dereferences it, so the character must exist on that peer
  // by then.
  ProbeCharacter& OnHost() { return *host.Copy(netId); }
  ProbeCharacter& OnClient() { return *client.Copy(netId); }

  // Must stay above host and client: members are initialised in the order of declaration, and both
  // references are taken from match.
  CharacterMatch match;
  Peer& host;
  Peer& client;
  std::uint32_t netId = 0;
};

TEST_F(MovementOverNetwork, RemoteCopiesGlideToTheAuthorsPosition) {
  const engine::Vector3 target(5, 0, 3);
  const engine::Quaternion turned = engine::math::Euler(0, 90, 0);
  // Only the transform is moved here. No command is called, so the host can learn the pose only
  // through what the owner's copy sends by itself.
  match.On(client, [&] { OnClient().transform().SetPositionAndRotation(target, turned); });
  // Watch the host's copy: it must pass through points between start and target.
  const engine::Vector3 start = OnHost().transform().position();
  // A latch, set by any one poll that sees the copy more than 0.05 away from the target and more
  // than 0.05 nearer to it than the start was. A copy that jumped straight to the target would
  // leave it false.
  bool between = false;
  ASSERT_TRUE(match.Until([&] {
    const float left = glm::distance(OnHost().transform().position(), target);
    if (left > 0.05f && left < glm::distance(start, target) - 0.05f) between = true;
    return left < 0.001f;
  }));
  EXPECT_TRUE(between);
  EXPECT_LT(engine::math::Angle(OnHost().transform().rotation(), turned), 0.5f);
  EXPECT_EQ(OnHost().positionSync, target);
  // A third party sees it too: a second client's copy.
  Peer& other = match.Join("other");
  // The new client has no copy until the character has been spawned there, hence the null test
  // before the distance.
  ASSERT_TRUE(match.Until([&] {
    ProbeCharacter* copy = other.Copy(netId);
    return copy && glm::distance(copy->transform().position(), target) < 0.001f;
  }));
  // The author itself is never pulled back.
  EXPECT_EQ(OnClient().transform().position(), target);
}

TEST_F(MovementOverNetwork, SeatedCopiesOnlyTurn) {
  engine::GameObject* seat = nullptr;
  match.On(host, [&] {
    seat = &host.runtime->CreateObject("Seat");
    seat->transform().SetPosition({-4, 1, 0});
    OnHost().transform().SetParent(&seat->transform(), false);
  });
  const engine::Quaternion turned = engine::math::Euler(0, 45, 0);
  // The owner's place lies near the seat as the server has it (the vehicle's lag apart).
  match.On(client, [&] { OnClient().transform().SetPositionAndRotation({-1, 1, 3}, turned); });
  // The synchronised position arrives even though the seated copy does not use it. Waiting for it
  // first shows that the unchanged local position below is a choice of the copy and not a message
  // still under way. The point is about 4.24 from the seat, so a copy that followed it would be
  // seen to move.
  ASSERT_TRUE(match.Until([&] { return OnHost().positionSync == engine::Vector3(-1, 1, 3); }));
  match.Rounds(30);
  EXPECT_EQ(OnHost().transform().localPosition(), engine::Vector3(0));
  EXPECT_LT(engine::math::Angle(OnHost().transform().rotation(), turned), 0.5f);
}

TEST_F(MovementOverNetwork, NonFiniteMovementIsDropped) {
  match.Rounds(30);
  const engine::Vector3 before = OnHost().positionSync;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Both calls go straight to the command. The first has a broken position, the second a finite
  // position with a zero rotation, so the unchanged positionSync below also shows that a pose is
  // refused as a whole.
  match.On(client, [&] {
    OnClient().CmdUpdateTransform({nan, 0, 0}, engine::math::kIdentity);
    OnClient().CmdUpdateTransform({1, 2, 3}, engine::Quaternion(0, 0, 0, 0));
  });
  ASSERT_TRUE(match.Until([&] { return host.Logged("not a finite pose") == 2; }));
  EXPECT_EQ(OnHost().positionSync, before);
  EXPECT_TRUE(engine::math::IsFinite(OnHost().transform().position()));
  EXPECT_TRUE(engine::math::IsFinite(OnClient().transform().position()));
}

TEST_F(MovementOverNetwork, DeadCharactersStopSendingButKeepFollowing) {
  match.On(host, [&] { OnHost().NetworkHP(0); });
  // The owner's copy decides whether to send, so the test waits until the death has reached the
  // client and not just the host.
  ASSERT_TRUE(match.Until([&] { return !OnClient().IsAlive; }));
  // Lets movement already under way arrive before the reference position is read.
  match.Rounds(10);
  const engine::Vector3 before = OnHost().positionSync;
  match.On(client, [&] { OnClient().transform().SetPosition({3, 0, 3}); });
  match.Rounds(60);
  EXPECT_EQ(OnHost().positionSync, before);
}

TEST_F(MovementOverNetwork, MovesBeyondTheMotorsReachAreRefusedAndTheOwnerPutBack) {
  match.Rounds(30);
  // The reference for the whole test: it is the place the server must keep through all the refused
  // moves, and the walk at the end starts from it.
  const engine::Vector3 home = OnHost().positionSync;
  struct Case {
    const char* what;
    engine::Vector3 to;
  };
  const Case cheats[] = {
      {"to the end of the floats", {3e38f, 0, 0}},
      {"beyond the world", {0, 0, -30000}},
      {"500 m in a moment", home + engine::Vector3(500, 0, 0)},
      {"flying up 100 m", home + engine::Vector3(0, 100, 0)},
      {"through the floor 300 m", home + engine::Vector3(0, -300, 0)},
  };
  for (const Case& c : cheats) {
    SCOPED_TRACE(c.what);
    // The log count runs on over the rows, so each row compares with its own starting value.
    const int refusedBefore = host.Logged("refused:");
    match.On(client, [&] { OnClient().CmdUpdateTransform(c.to, engine::math::kIdentity); });
    match.Rounds(30);
    EXPECT_GT(host.Logged("refused:"), refusedBefore);
    EXPECT_LT(glm::distance(OnHost().positionSync, home), 0.01f) << "the server kept its place";
    EXPECT_LT(glm::distance(OnClient().transform().position(), home), 0.01f) << "the owner was put back";
    // Without this wait the next row's refusal could fall into the same second, add no line and
    // fail the count check above.
    match.Rounds(61);  // one log line a second at most
  }
  // A third party never saw a jump.
  Peer& other = match.Join("other");
  ASSERT_TRUE(match.Until([&] { return other.Copy(netId) != nullptr; }));
  match.Rounds(30);
  EXPECT_LT(glm::distance(other.Copy(netId)->transform().position(), home), 0.5f);

  // Walking, and falling, within what the motor reaches are taken.
  engine::Vector3 at = home;
  // Each step is about 1.12 long and gets 6 rounds. The ten steps end at home + (5, -10, 0).
  for (int step = 0; step < 10; ++step) {
    at += engine::Vector3(0.5f, -1.0f, 0);
    match.On(client, [&] { OnClient().transform().SetPosition(at); });
    match.Rounds(6);
  }
  ASSERT_TRUE(match.Until([&] { return OnHost().positionSync == at; }));
  EXPECT_EQ(OnClient().transform().position(), at);
}

TEST_F(MovementOverNetwork, AServerPlacedOwnerMayMoveAnywhereOnce) {
  match.Rounds(30);
  const engine::Vector3 far = OnHost().positionSync + engine::Vector3(400, 0, 0);
  match.On(host, [&] { OnHost().AllowNextMove(); });
  match.On(client, [&] { OnClient().transform().SetPosition(far); });
  ASSERT_TRUE(match.Until([&] { return OnHost().positionSync == far; }));
  // The same distance as the first jump, so only the used-up permission can make the outcome
  // differ.
  match.On(client, [&] { OnClient().transform().SetPosition(far + engine::Vector3(400, 0, 0)); });
  match.Rounds(30);
  EXPECT_EQ(OnHost().positionSync, far) << "once";
}

TEST_F(MovementOverNetwork, AServerPlacedCopyStaysThereUntilItsOwnerMoves) {
  match.Rounds(30);
  match.On(client, [&] { OnClient().SendRate = 0; });  // its movement is late, or lost
  match.Rounds(10);
  const engine::Vector3 placed = OnHost().positionSync + engine::Vector3(20, 0, 0);
  // With the owner's sending switched off, no newer movement can explain where the host's copy
  // ends up. It must hold the placed point and not return to the last synchronised one.
  match.On(host, [&] { OnHost().ExpectMoveTo(placed); });
  match.Rounds(30);
  EXPECT_LT(glm::distance(OnHost().transform().position(), placed), 0.01f) << "no glide back";
}

}  // namespace
}  // namespace borvek::test
