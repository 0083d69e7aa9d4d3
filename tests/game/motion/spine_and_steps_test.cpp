// A remote copy turns its spine from the owner's camera pitch (over loopback); footsteps by
// distance on land and in water.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/characters/character_animation.h"
#include "game/control/character_foot_step.h"
#include "game/control/fps_controller.h"
#include "game/world/character_driver.h"
#include "motion_world.h"

namespace borvek::test {
namespace {

// Looks the spine up by its path below the character's root and gives null when there is no such
// child.
engine::GameObject* Spine(borvek::CharacterSystem& c) {
  engine::Transform* spine = c.transform().Find("Body/Chest");
  return spine ? &spine->gameObject() : nullptr;
}

TEST(CharacterAnimation, RemoteCopyTurnsItsSpineFromTheOwnersPitch) {
  ::test::Peer host("host"), client("client");
  host.Host("zombieland", BorvekGameType::HostLan, "Hoster");
  ASSERT_TRUE(::test::StepUntil({&host}, [&] { return host.playing() != nullptr; }));
  // The port is read from the running host, so the client joins whichever one it is listening on.
  const int port = host.With([&] { return static_cast<int>(host.net().listeningPort()); });
  client.Join(port, "Joiner");
  ASSERT_TRUE(::test::StepUntil({&host, &client}, [&] { return client.playing() != nullptr; }));
  CharacterSystem* hostsOwn = host.playing();
  const std::uint32_t netId = hostsOwn->netId();
  // The two runtimes hold separate objects for one character, so the client's copy is found by the
  // net id they share.
  CharacterSystem* remote = client.With([&]() -> CharacterSystem* {
    for (CharacterSystem* c : client.characters())
      if (c->netId() == netId) return c;
    return nullptr;
  });
  ASSERT_NE(remote, nullptr);

  // The host looks 30 degrees up.
  host.With([&] {
    FPSController* fps = hostsOwn->GetComponent<FPSController>();
    fps->rotationY = fps->rotationYtemp = 30;
    return 0;
  });
  const auto* owner = hostsOwn->GetComponent<CharacterAnimation>();
  ASSERT_NE(owner, nullptr);
  // Both conditions are needed: before the turn is picked up, spine and camera rotation may both
  // be near identity, and the first condition alone would end the wait too early. The bound of 20
  // degrees lies well under the 30 asked for.
  ASSERT_TRUE(::test::StepUntil({&host, &client}, [&] {
    return engine::math::Angle(Spine(*remote)->transform().localRotation(), owner->CameraRotation) < 0.5f &&
           engine::math::Angle(owner->CameraRotation, engine::math::kIdentity) > 20;
  }));
  EXPECT_NEAR(engine::math::Angle(Spine(*hostsOwn)->transform().localRotation(), engine::math::kIdentity), 30, 1);

  // A head held still is sent again only about once a second, not at the sending rate …
  int arrivals = 0;
  // A change of this time is the sign that another rotation has arrived, so its present value is
  // the baseline.
  float lastTrip = client.With([&] { return remote->GetComponent<CharacterAnimation>()->timeLastTrip; });
  ::test::StepUntil({&host, &client}, [&] {
    const float trip = client.With([&] { return remote->GetComponent<CharacterAnimation>()->timeLastTrip; });
    if (trip != lastTrip) ++arrivals;
    lastTrip = trip;
    // Never true, so the loop runs for the full 3 seconds and its result is ignored.
    return false;
  }, 3.0f);
  // About one message a second makes roughly three in 3 seconds. The bounds of 1 and 4 leave room
  // for where the window falls between two sends.
  EXPECT_GE(arrivals, 1);
  EXPECT_LE(arrivals, 4);
  // … and a turn after it still reaches the other copy at once.
  host.With([&] {
    FPSController* fps = hostsOwn->GetComponent<FPSController>();
    fps->rotationY = fps->rotationYtemp = 10;
    return 0;
  });
  // The owner's own turn from 30 down to 10 degrees is waited for first, so the frames counted
  // below cover only the way to the remote copy.
  ASSERT_TRUE(::test::StepUntil({&host, &client}, [&] {
    return engine::math::Angle(owner->CameraRotation, engine::math::kIdentity) < 10.5f;
  }));
  int frames = 0;
  EXPECT_TRUE(::test::StepUntil({&host, &client}, [&] {
    ++frames;
    return engine::math::Angle(Spine(*remote)->transform().localRotation(), owner->CameraRotation) < 0.5f;
  }));
  // 45 checks is less than the second or so between repeats of a still head at 60 steps a second,
  // so a turn that waited for the next repeat would tend to fail here.
  EXPECT_LT(frames, 45);
}

// Calls the receiving method directly on a hand-built body, so arrival times are exact and no
// network is involved.
TEST(CharacterAnimation, ASingleRotationIsShownAsItIs) {
  MotionWorld w;
  engine::GameObject& body = w.runtime.CreateObject("Body");
  engine::GameObject& spine = w.runtime.CreateObject("Spine", &body.transform());
  body.AddComponent<engine::Animator>();
  body.AddComponent<CharacterSystem>();
  auto& animation = body.AddComponent<CharacterAnimation>();
  animation.upperSpine = &spine;
  w.Steps(1);
  const engine::Quaternion turned = engine::math::Euler(0, 0, 25);
  animation.RpcRotation(turned);
  animation.RpcRotation(turned);  // two in one frame: no interval between them
  // No step runs between the two calls, so the measured interval is zero. The step below must then
  // reach the target at once, with nothing to spread the turn over.
  EXPECT_EQ(animation.latencyTime, 0);
  w.Steps(1);
  EXPECT_LT(engine::math::Angle(spine.transform().localRotation(), turned), 0.01f);
}

// One row: three switches for the setup, then the values expected from the motor and the step
// counter.
struct StepCase {
  const char* name;
  bool water;
  bool inVehicle;
  bool blocked;
  float speedAfterFirstStep;  // the motor's top speed after the first step
  float topSpeed;             // and after the second
  // Expected distance between footsteps once two have been taken.
  float delay;
};

TEST(CharacterFootStep, StepsByDistanceOnLandAndInWater) {
  const StepCase cases[] = {
      {"land", false, false, false, 9, 9, 3.1f},
      {"water", true, false, false, 4, 4, 2.6f},
      {"in a vehicle: counts, silent", false, true, false, 9, 9, 3.1f},
      {"blocked: the first step does nothing", false, false, true, 2, 9, 3.1f},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    MotionWorld w;
    w.Floor();
    CharacterMotor& m = w.Character({0, 0, 0});
    // Neither surface sets a speed of 2 (land gives 9, water 4), so any change made by a footstep
    // shows.
    m.maxForwardSpeed = 2;
    auto& source = m.gameObject().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    auto& driver = m.gameObject().AddComponent<CharacterDriver>();
    auto& steps = m.gameObject().AddComponent<CharacterFootStep>();
    steps.audios = &source;
    steps.driver = &driver;
    steps.motor = &m;
    steps.FoodSteps = {engine::AudioClip::Tone("land", 200, 0.05f)};
    steps.FoodStepsWater = {engine::AudioClip::Tone("water", 300, 0.05f)};
    steps.WaterMode = c.water;
    steps.blocked = c.blocked;
    // The seat only marks the character as driving; it still walks by motor input, so the distance
    // goes on counting while the steps are muted.
    if (c.inVehicle) driver.DrivingSeat = &m.gameObject().AddComponent<Seat>();
    int footsteps = 0;
    float walked = 0;
    float speedAfterFirst = 0;
    // The cap of 3000 steps ends the loop if footsteps fail to come; the count checked after it
    // then reports that.
    for (int i = 0; i < 3000 && footsteps < 2; ++i) {
      const engine::Vector3 before = m.transform().position();
      // The lowercase field is the running count and the capitalised one the distance at which a
      // step falls due. A count lower than before the step therefore means a footstep was taken.
      const float counted = steps.delay;
      m.inputMoveDirection = {0, 0, 1};
      w.Steps(1);
      walked += glm::distance(before, m.transform().position());
      if (steps.delay < counted) {
        if (++footsteps == 1) {
          EXPECT_NEAR(walked, 3, 0.3f) << "the first step comes after Delay metres";
          speedAfterFirst = m.maxForwardSpeed;
        }
      } else if (footsteps == 0) {
        EXPECT_EQ(m.maxForwardSpeed, 2) << "the motor keeps its own values before the first step";
      }
    }
    EXPECT_EQ(footsteps, 2);
    // In the blocked row the first footstep leaves the speed at 2 and the second raises it to 9;
    // in the others the first already sets the final value.
    EXPECT_EQ(speedAfterFirst, c.speedAfterFirstStep);
    EXPECT_EQ(m.maxForwardSpeed, c.topSpeed);
    EXPECT_EQ(m.maxSidewaysSpeed, c.topSpeed);
    EXPECT_EQ(steps.Delay, c.delay);
    EXPECT_EQ(steps.mute, c.inVehicle);
    // Holds for the blocked row too: its first footstep uses up the flag, which is why the second
    // one works.
    EXPECT_FALSE(steps.blocked);
  }
}

// With sounds in the lists, land would give 9 and 3.1 and water 4 and 2.6. Here the motor keeps 5
// and the distance stays 3 for both surfaces.
TEST(CharacterFootStep, EmptySoundListsChangeNothing) {
  MotionWorld w;
  CharacterMotor& m = w.Character({0, 0, 0});
  auto& steps = m.gameObject().AddComponent<CharacterFootStep>();
  steps.PlaySound();
  steps.WaterMode = true;
  steps.PlaySound();
  EXPECT_EQ(m.maxForwardSpeed, 5);
  EXPECT_EQ(steps.Delay, 3);
}

}  // namespace
}  // namespace borvek::test
