// Beds between a host and a client over 127.0.0.1: using a bed puts only the sleeper's own
// device to sleep (its screen and its sky's morning), and the revival point follows the bed.
#include <cmath>
#include <memory>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "../characters/character_match.h"
#include "engine/physics/collider.h"
#include "engine/render/sky_dome.h"
#include "game/characters/fps_ray_active.h"
#include "game/core/game_manager.h"
#include "game/core/player_manager.h"
#include "game/shared/borvek.h"
#include "game/ui/character_hud_canvas.h"
#include "game/world/bed_system.h"
#include "game/world/sleep_screen.h"

namespace borvek::test {
namespace {

using engine::Vector3;

// Plays a host and a client, each with its own runtime holding a floor, bed, sky and HUD, and
// counts the sleep screens raised on each. SetUp sets the match's hooks before Host and Join, as
// these build the runtimes from them. UseBed moves a character to the bed, waits until both peers
// see it there, then makes its owner interact. The last test needs no match: it uses a bed in a
// lone runtime.
const Vector3 kBed{20, 0.5f, 20};

// Sleep screens shown on each runtime.
struct Sleeps {
  int count = 0;
};

class BedMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    match.dress = [](engine::Runtime&, engine::GameObject& character) { character.AddComponent<FPSRayActive>(); };
    match.furnish = [this](engine::Runtime& runtime, GameNetwork&) {
      runtime.Find("Spawn")->AddComponent<RespawnSwitch>();
      engine::GameObject& floor = runtime.CreateObject("Floor");
      floor.transform().SetPosition({0, -0.5f, 0});
      floor.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
      engine::GameObject& bed = runtime.CreateObject("Bed");
      bed.transform().SetPosition(kBed);
      bed.AddComponent<engine::BoxCollider>().size = {1, 1, 2};
      bed.AddComponent<BedSystem>();
      runtime.CreateObject("Game").AddComponent<GameManager>();
      runtime.CreateObject("Sky").AddComponent<engine::SkyDome>().Hour = 22;
      Borvek::Get().Hud = &runtime.CreateObject("HUD").AddComponent<CharacterHUDCanvas>();
      // Host is called before Join, so index 0 counts the host's sleeps and index 1 ann's.
      sleeps_.push_back(std::make_unique<Sleeps>());
      // The callback keeps the counter's own address, which stays put when the vector grows for
      // the next peer.
      Sleeps* mine = sleeps_.back().get();
      SleepScreenOf(runtime).SleepHud = [mine] { ++mine->count; };
    };
    host = &match.Host();
    ann = &match.Join("ann");
    // Each device knows which character is its player by its id.
    for (Peer* p : {host, ann})
      match.On(*p, [&] { GameManager::Instance()->PlayerID = p->Player()->ID; });
    match.Rounds(10);
  }

  int SleepsOn(std::size_t peer) const { return sleeps_[peer]->count; }
  static float Hour(Peer& peer) { return peer.runtime->FindObjectOfType<engine::SkyDome>()->Hour; }

  // The owner stands its character south of the bed (the server is told) and uses what is
  // in front of it.
  void UseBed(Peer& owner) {
    const std::uint32_t id = owner.Player()->netId();
    // The spot is (20, 0, 18). The bed is 2 long in z, so its near face is at 19, and the look
    // along +z from height 0.5 meets it one unit ahead.
    const Vector3 at = kBed + Vector3(0, -0.5f, -2);
    match.On(*host, [&] { host->Copy(id)->ExpectMoveTo(at); });
    match.On(owner, [&] { owner.Player()->transform().SetPositionAndRotation(at, engine::math::kIdentity); });
    ASSERT_TRUE(match.Until([&] {
      for (Peer* p : {host, ann}) {
        ProbeCharacter* copy = p->Copy(id);
        // A peer without a copy yet counts as hugely far off, so the wait goes on. Height is left
        // out of the distance.
        const Vector3 off = copy ? copy->transform().position() - at : Vector3(1e9f);
        if (std::hypot(off.x, off.z) > 0.05f) return false;
      }
      return true;
    }));
    match.Rounds(20);
    match.On(owner, [&] {
      CharacterSystem* me = owner.Player();
      me->Interactive(me->transform().position() + Vector3(0, 0.5f, 0), {0, 0, 1});
    });
    match.Rounds(30);
  }

  // Declared before match and so destroyed after it, because callbacks set in the match's runtimes
  // point at these counters.
  std::vector<std::unique_ptr<Sleeps>> sleeps_;  // host, then ann
  CharacterMatch match;
  Peer* host = nullptr;
  Peer* ann = nullptr;
};

TEST_F(BedMatch, ASleepShowsOnlyOnTheSleepersDevice) {
  UseBed(*ann);
  EXPECT_EQ(SleepsOn(0), 0) << "the host does not sleep when a client does";
  EXPECT_EQ(SleepsOn(1), 1) << "the client sleeps once";
  EXPECT_EQ(Hour(*ann), BedSystem::kMorning);
  EXPECT_EQ(Hour(*host), 22) << "the host's sky keeps its hour";

  // The counts carry on from the first use, so ann's must still be 1 and not 2.
  UseBed(*host);
  EXPECT_EQ(SleepsOn(0), 1) << "the host's own use sleeps once, not once for each message";
  EXPECT_EQ(SleepsOn(1), 1) << "the client does not sleep when the host does";
  EXPECT_EQ(Hour(*host), BedSystem::kMorning);
}

TEST_F(BedMatch, TheRevivalPointFollowsTheBedOnEveryCopy) {
  for (Peer* p : {host, ann}) {
    SCOPED_TRACE(p->name);
    const Vector3 spawn = p->runtime->Find("Spawn")->transform().position();
    EXPECT_NEAR(spawn.x, kBed.x, 1e-4f);
    // The bed's y is 0.5, so the point lies at 2.5.
    EXPECT_NEAR(spawn.y, kBed.y + 2, 1e-4f) << "beside (above) the bed";
    EXPECT_NEAR(spawn.z, kBed.z, 1e-4f);
  }
  // The bed goes: the point goes back where it started.
  match.On(*ann, [&] { ann->runtime->Destroy(*ann->runtime->Find("Bed")); });
  match.Rounds(3);
  EXPECT_NEAR(ann->runtime->Find("Spawn")->transform().position().x, kSpawnPoint.x, 1e-4f);
}

TEST(BedAlone, NoDisplayMeansNoSleepAndNoCrash) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.log().SetCapture(true);
  runtime.log().SetEcho(false);
  runtime.CreateScene("alone");
  auto& bed = runtime.CreateObject("Bed").AddComponent<BedSystem>();
  auto& sky = runtime.CreateObject("Sky").AddComponent<engine::SkyDome>();
  int sleeps = 0;
  SleepScreenOf(runtime).SleepHud = [&] { ++sleeps; };
  runtime.Step(1.0f / 60);
  // No character is passed, so nobody is there to sleep: the callback stays uncalled and the sky
  // keeps the 12 it started with.
  bed.Pickup(nullptr);
  bed.GetInfo();
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(sky.Hour, 12);
}

}  // namespace
}  // namespace borvek::test
