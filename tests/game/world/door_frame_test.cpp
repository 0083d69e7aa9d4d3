// Networked doors between a host and clients over 127.0.0.1: a client's use ray reaches the
// door on the server, which checks the key and the cooldown; every copy shows the flag.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "../characters/character_match.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "game/characters/fps_ray_active.h"
#include "game/world/door_frame.h"

namespace borvek::test {
namespace {

// Stands in for the door's opener: hands the door a key of its own when used.
class KeyOpener : public engine::Component {
 public:
  std::string key;
  KeyOpener() { Receive("Pickup", &KeyOpener::Pickup); }
  void Pickup(CharacterLink* character) {
    (void)character;
    if (auto* door = GetComponent<DoorFrame>()) door->AccessDoor(key);
  }
};

const engine::Vector3 kEye{0, 1, 0};
// Doors stand this far north of Ann, within reach of her use ray.
const engine::Vector3 kInFront{0, 1, 2};

class DoorMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    match.dress = [](engine::Runtime& runtime, engine::GameObject& character) {
      character.AddComponent<FPSRayActive>();
      engine::GameObject& door = runtime.CreateTemplate("Door");
      door.AddComponent<engine::NetObject>();
      door.AddComponent<engine::BoxCollider>().size = {1, 2, 1};
      door.AddComponent<engine::Animator>();
      door.AddComponent<DoorFrame>();
      door.AddComponent<KeyOpener>();
    };
    host = &match.Host();
    ann = &match.Join("ann");
    // The first toggle of the game waits out one cooldown from the start of the clock.
    match.Rounds(40);
  }

  // A new door in front of Ann on the server, with its key and its opener's key, once Ann
  // has it.
  std::uint32_t PlaceDoor(const std::string& doorKey, const std::string& openerKey) {
    std::uint32_t netId = 0;
    match.On(*host, [&] {
      const engine::Vector3 at = host->Copy(ann->Player()->netId())->transform().position() + kInFront;
      engine::GameObject* door =
          host->runtime->Instantiate(*host->runtime->FindTemplate("Door"), at, engine::math::kIdentity);
      door->GetComponent<DoorFrame>()->DoorKey = doorKey;
      door->GetComponent<KeyOpener>()->key = openerKey;
      host->server().Spawn(*door);
      netId = door->GetComponent<DoorFrame>()->netId();
    });
    EXPECT_TRUE(match.Until([&] { return Door(*ann, netId) != nullptr; }));
    return netId;
  }
  static DoorFrame* Door(Peer& peer, std::uint32_t netId) {
    engine::GameObject* object = peer.network().FindGameObject(netId);
    return object ? object->GetComponent<DoorFrame>() : nullptr;
  }
  static bool Shown(Peer& peer, std::uint32_t netId) {
    return Door(peer, netId)->gameObject().GetComponent<engine::Animator>()->GetBool("IsOpen");
  }
  // The player's use ray, straight ahead to the north, from its eyes.
  void Use(Peer& peer) {
    match.On(peer, [&] {
      CharacterSystem* me = peer.Player();
      me->Interactive(me->transform().position() + kEye, {0, 0, 1});
    });
  }
  void RemoveDoor(std::uint32_t netId) {
    match.On(*host, [&] { host->server().Destroy(Door(*host, netId)->gameObject()); });
    EXPECT_TRUE(match.Until([&] { return Door(*ann, netId) == nullptr; }));
  }
  // Both copies agree on the flag and show it.
  void ExpectOpen(std::uint32_t netId, bool open) {
    for (Peer* p : {host, ann}) {
      EXPECT_EQ(Door(*p, netId)->IsOpen, open) << p->name;
      EXPECT_EQ(Shown(*p, netId), open) << p->name << " shows the flag";
    }
  }

  CharacterMatch match;
  Peer* host = nullptr;
  Peer* ann = nullptr;
};

TEST_F(DoorMatch, AClientsUseOpensTheDoorOnlyWithItsKey) {
  struct Case {
    const char* name;
    std::string doorKey, openerKey;
    bool opens;
  };
  const Case cases[] = {
      {"a door without a key, an opener without one", "", "", true},
      {"the door's own key", "red", "red", true},
      {"no key for a locked door", "red", "", false},
      {"another key", "red", "blue", false},
      {"a key for a door that has none", "", "red", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint32_t door = PlaceDoor(c.doorKey, c.openerKey);
    Use(*ann);
    match.Rounds(20);
    ExpectOpen(door, c.opens);
    RemoveDoor(door);
  }
}

TEST_F(DoorMatch, UsesWithinTheCooldownToggleOnce) {
  const std::uint32_t door = PlaceDoor("", "");
  Use(*ann);
  match.Rounds(18);  // 0.3 seconds
  Use(*ann);
  match.Rounds(20);
  ExpectOpen(door, true);
  match.Rounds(20);  // the cooldown is over
  Use(*ann);
  match.Rounds(20);
  ExpectOpen(door, false);
}

TEST_F(DoorMatch, AClientsOwnCopyDoesNotOpenOnItsOwn) {
  const std::uint32_t door = PlaceDoor("", "");
  match.On(*ann, [&] { Door(*ann, door)->AccessDoor(""); });
  match.Rounds(20);
  ExpectOpen(door, false);
}

TEST_F(DoorMatch, ALateJoinerSeesAnOpenDoorOpenAtOnce) {
  const std::uint32_t door = PlaceDoor("", "");
  Use(*ann);
  ASSERT_TRUE(match.Until([&] { return Door(*host, door)->IsOpen; }));
  Peer& bo = match.Join("bo");
  ASSERT_NE(Door(bo, door), nullptr);
  EXPECT_TRUE(Door(bo, door)->IsOpen);
  EXPECT_TRUE(Shown(bo, door)) << "the animation matches the received state";
}

TEST(DoorFrameAlone, ADoorOutsideAnyMatchTogglesAndShowsItself) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.CreateScene("alone");
  engine::GameObject& object = runtime.CreateObject("Door");
  auto& animator = object.AddComponent<engine::Animator>();
  auto& door = object.AddComponent<DoorFrame>();
  door.DoorKey = "red";
  for (int i = 0; i < 40; ++i) runtime.Step(1.0f / 60);
  door.AccessDoor("blue");
  EXPECT_FALSE(door.IsOpen);
  door.AccessDoor("red");
  EXPECT_TRUE(door.IsOpen);
  EXPECT_TRUE(animator.GetBool("IsOpen"));
  for (int i = 0; i < 40; ++i) runtime.Step(1.0f / 60);
  door.AccessDoor("red");
  EXPECT_FALSE(door.IsOpen);
  EXPECT_FALSE(animator.GetBool("IsOpen"));
}

}  // namespace
}  // namespace borvek::test
