// Combat over real sockets in zombieland with the shipped survivor: a host and two clients, Ann
// and Bo. Ann holds the rifle she starts with; shots, bites and buildings reach every copy
// through the server, which bounds what a client asks for by the catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../items/match_items.h"
#include "engine/net/network_system.h"
#include "engine/net/network_writer.h"
#include "game/ai/ai_character_controller.h"
#include "game/combat/crosshair.h"
#include "game/combat/fps_item_placing.h"
#include "game/combat/fps_weapon_equipment.h"
#include "game/control/fps_controller.h"
#include "game/items/item_manager.h"
#include "game/items/object_placing.h"
#include "match_peer.h"

namespace borvek {
namespace {

using engine::Vector3;
using ::test::Peer;
using ::test::StepFor;
using ::test::StepUntil;

// Hears "OnPlacingReady" on a placed object.
class ReadyProbe : public engine::Component {
 public:
  // Registers by message name, so whatever sends the message needs to know nothing of this type.
  ReadyProbe() { Receive("OnPlacingReady", &ReadyProbe::Ready); }
  void Ready() { ++heard; }
  int heard = 0;
};

// Ann and Bo stand 6 apart on one line along z. Ann faces north, which is +z, and so looks
// straight at Bo without turning.
const Vector3 kAnnAt{0, 0, -3};
const Vector3 kBoAt{0, 0, 3};

// Sets up a match in which Ann and Bo stand at known places and the host already knows Ann's
// rifle. The tests act through one peer and then step all of them until the result shows on the
// copies. The dedicated flag is handed to the base fixture and decides whether the host has a
// player of its own.
class CombatMatch : public test::ThreePlayerMatch {
 protected:
  explicit CombatMatch(bool dedicated = false) : ThreePlayerMatch(true, dedicated) {
    StepFor(All(), 0.5f);  // the saves come back first
    boId = bo.playing()->netId();
    Stand(ann, kAnnAt);
    Stand(bo, kBoAt);
    // The server learns what Ann shows within the inventory's send delay.
    EXPECT_TRUE(StepUntil(All(), [&] { return Shows(host, annId) == "Rifle"; }, 3));
  }
  // Gives null while the peer has no object with this id, so waits can poll it before the
  // character has arrived.
  static CharacterSystem* Character(Peer& peer, std::uint32_t netId) {
    engine::GameObject* object = engine::NetworkSystem::Of(peer.rt).FindGameObject(netId);
    return object ? object->GetComponent<CharacterSystem>() : nullptr;
  }
  // The item name on a copy's weapon anchor.
  std::string Shows(Peer& peer, std::uint32_t netId) {
    // Gives an empty string for a missing character, a missing inventory or an anchor with a
    // negative ItemIndex. A wait can therefore repeat the call until the name appears.
    return peer.With([&]() -> std::string {
      CharacterSystem* c = Character(peer, netId);
      if (!c || !c->inventory) return "";
      for (auto& sticker : c->inventory->itemStickers)
        if (sticker && sticker->equipType == EquipType::Weapon && sticker->ItemIndex >= 0)
          if (ItemData* item = Borvek::Get().itemManager->GetItem(sticker->ItemIndex)) return item->ItemName;
      return "";
    });
  }
  // The owner puts its character at `at`, facing north and looking level (or `pitch` down).
  void Stand(Peer& owner, Vector3 at, float pitch = 0) {
    const std::uint32_t id = owner.playing()->netId();
    // Put there by the test, as the server would: its move check measures from there, and a
    // stale move still in flight only puts the owner back there.
    host.With([&] {
      Character(host, id)->ExpectMoveTo(at);
      return 0;
    });
    owner.With([&] {
      CharacterSystem* c = owner.playing();
      c->transform().SetPositionAndRotation(at, engine::math::kIdentity);
      FPSController* fps = c->GetComponent<FPSController>();
      fps->rotationX = fps->rotationXtemp = 0;
      // Callers pass negative angles to look at the floor: -45 for a near spot and -20 for one
      // further off.
      fps->rotationY = fps->rotationYtemp = pitch;
      return 0;
    });
    EXPECT_TRUE(StepUntil(All(), [&] {
      for (Peer* peer : All()) {
        CharacterSystem* copy = Character(*peer, id);
        // A missing copy gets a huge offset and so counts as not there yet.
        const Vector3 off = copy ? copy->transform().position() - at : Vector3(1e9f);
        // Only x and z are compared, so a copy may stand at a slightly different height and still
        // count as in place.
        if (std::hypot(off.x, off.z) > 0.05f) return false;
      }
      return true;
    })) << "every copy stands where its owner put it";
    StepFor(All(), 0.3f);
  }
  template <class T>
  T* Held(Peer& owner) {
    // Gives null when the hand is empty or holds another kind of tool, which is why callers check
    // the result before using it. The pointer is borrowed from the inventory's FPSEquipment.
    return owner.With([&] { return dynamic_cast<T*>(owner.playing()->inventory->FPSEquipment.get()); });
  }
  // Does nothing when the bag holds no item of that name. The caller finds out through Held.
  void Equip(Peer& owner, const std::string& name) {
    owner.With([&] {
      CharacterInventory& bag = *owner.playing()->inventory;
      for (auto& entry : bag.Items)
        if (entry && entry->Item && entry->Item->ItemName == name) bag.EquipItemByCollector(entry);
      return 0;
    });
    StepFor(All(), 0.1f);
  }
  // Dereferences the copy, so the character must already exist on that peer.
  int HP(Peer& peer, std::uint32_t netId) { return Character(peer, netId)->HP; }
  std::vector<ObjectPlacing*> Placed(Peer& peer, const std::string& name) {
    return test::NetworkedItems<ObjectPlacing>(peer, name);
  }

  // Ann shoots Bo's head with no spread.
  void ShootBosHead() {
    auto* rifle = Held<FPSWeaponEquipment>(ann);
    ASSERT_NE(rifle, nullptr) << "the survivor starts with the rifle in hand";
    // Removes the random part of the shot, so the ray goes exactly where Ann looks.
    rifle->Spread = 0;
    const int before = HP(host, boId);
    // Trigger and release in one go make a single shot, which the ammunition check below confirms.
    ann.With([&] {
      rifle->Trigger();
      rifle->OnTriggerRelease();
      return 0;
    });
    EXPECT_EQ(rifle->Ammo, 29);
    // The head zone's 15 x 2.5 = 37.5 loses its fraction. The comparison is exact, so a hit
    // counted twice would read 74 less and the wait would fail.
    ASSERT_TRUE(StepUntil(All(), [&] {
      for (Peer* peer : All())
        if (HP(*peer, boId) != before - 37) return false;
      return true;
    })) << "15 x 2.5 = 37 on every copy";
    const std::string annPlayerId = Character(host, annId)->ID;
    for (Peer* peer : All()) EXPECT_EQ(Character(*peer, boId)->LastHitByID, annPlayerId);
    // Has to be asked before the 0.3 s step below, as the mark lasts only 0.2 s.
    EXPECT_TRUE(ann.With([&] { return rifle->GetComponent<Crosshair>()->HitShowing(); }));
    for (Peer* other : {&host, &bo}) {
      if (!other->playing()) continue;  // a headless host shows nobody's crosshair
      auto* held = other->With([&] { return other->playing()->inventory->FPSEquipment.get(); });
      ASSERT_NE(held, nullptr);
      EXPECT_FALSE(other->With([&] { return held->GetComponent<Crosshair>()->HitShowing(); }));
    }
    StepFor(All(), 0.3f);
    EXPECT_FALSE(ann.With([&] { return rifle->GetComponent<Crosshair>()->HitShowing(); })) << "0.2 s only";
  }

  std::uint32_t boId = 0;
};

// The same match with a host that has no player, so that shots are also proved where the server
// has no first-person view of its own.
class HeadlessCombatMatch : public CombatMatch {
 protected:
  HeadlessCombatMatch() : CombatMatch(true) {}
};

TEST_F(CombatMatch, AShotAtBosHeadHurtsHimByTheHeadZoneOnEveryCopyAndMarksOnlyAnnsCrosshair) { ShootBosHead(); }

TEST_F(HeadlessCombatMatch, AShotAtBosHeadHurtsHimByTheHeadZoneOnEveryCopyOfAHeadlessHost) {
  EXPECT_EQ(host.playing(), nullptr) << "the host has no player of its own";
  ShootBosHead();
}


TEST_F(CombatMatch, AZombiesBiteLowersAPlayersHealth) {
  const int before = HP(host, boId);
  host.With([&] {
    engine::GameObject* zombie = host.rt.FindTemplate("Zombie");
    // Spawned on the host, one unit beside Bo, so it need not first walk across the map.
    engine::GameObject* made =
        Borvek::Get().gameNetwork->RequestSpawnObject(zombie, kBoAt + Vector3(1, 0, 0), engine::math::kIdentity);
    // In its own moods a zombie bites in one of four, drawn every second or so: eight seconds
    // without that mood came up in one run of ten. This one bites whenever it is in reach.
    if (auto* brain = made ? made->GetComponent<AICharacterController>() : nullptr) brain->BrutalMode = true;
    return 0;
  });
  // Waits on Bo's own copy, so the loss of health must have travelled from the server to the
  // client. The host's copy is checked afterwards.
  ASSERT_TRUE(StepUntil(All(), [&] { return HP(bo, boId) < before; }, 8)) << "the zombie bites within a few seconds";
  EXPECT_LT(HP(host, boId), before);
}

TEST_F(CombatMatch, AnnsFloorAppearsEverywhereAndASecondOneSnapsToIt) {
  // The probe is added to each peer's template before anything is placed, so every floor cloned
  // later carries one from the start and cannot miss the message.
  for (Peer* peer : All())
    peer->With([&] { return &peer->rt.FindTemplate("WoodenFloorPlaced")->AddComponent<ReadyProbe>(); });
  Equip(ann, "Wooden floor");
  auto* tool = Held<FPSItemPlacing>(ann);
  ASSERT_NE(tool, nullptr);
  // Eight units to the side of the line between Ann and Bo, so that neither character stands where
  // the floor goes.
  Stand(ann, kAnnAt + Vector3(-8, 0, 0), -45);
  ann.With([&] {
    tool->Trigger();
    tool->OnTriggerRelease();
    return 0;
  });
  // Exactly one on each peer: the wait also fails if the placing client keeps a second floor of
  // its own beside the server's.
  ASSERT_TRUE(StepUntil(All(), [&] {
    for (Peer* peer : All())
      if (Placed(*peer, "WoodenFloorPlaced(Clone)").size() != 1) return false;
    return true;
  }));
  const std::string floorId = ann.With([&] { return tool->ItemID; });
  for (Peer* peer : All()) {
    ObjectPlacing* floor = Placed(*peer, "WoodenFloorPlaced(Clone)").front();
    EXPECT_EQ(floor->ItemID, floorId);
    EXPECT_FALSE(floor->ItemUID.empty());
  }
  EXPECT_TRUE(StepUntil(All(), [&] {
    for (Peer* peer : All())
      if (Placed(*peer, "WoodenFloorPlaced(Clone)").front()->GetComponent<ReadyProbe>()->heard == 0) return false;
    return true;
  })) << "every copy hears that its floor is ready";
  // One floor was spent by the placing, which leaves nine in Ann's bag.
  EXPECT_EQ(ann.With([&] { return ann.playing()->inventory->GetItemNum(tool->ItemUsed.Get(ann.rt)->GetComponent<ItemData>()); }), 9);

  // Looking further, at the first floor's northern neighbour slot.
  Stand(ann, kAnnAt + Vector3(-8, 0, 0), -20);
  StepFor(All(), 0.5f);  // past the tool's fire rate
  ann.With([&] {
    tool->Trigger();
    tool->OnTriggerRelease();
    return 0;
  });
  ASSERT_TRUE(StepUntil(All(), [&] { return Placed(host, "WoodenFloorPlaced(Clone)").size() == 2; }));
  // Index 0 is taken as the earlier floor and index 1 as the later one, so the check depends on
  // the order in which Placed lists them.
  const engine::Transform& first = Placed(host, "WoodenFloorPlaced(Clone)")[0]->transform();
  const engine::Transform& second = Placed(host, "WoodenFloorPlaced(Clone)")[1]->transform();
  // The offset of 3 is turned by the first floor's rotation, so the neighbour slot is right
  // however that floor is turned.
  const Vector3 expected = first.position() + first.rotation() * Vector3(0, 0, 3);
  EXPECT_LT(engine::math::Magnitude(second.position() - expected), 1e-3f) << "snapped to the neighbour slot";
  EXPECT_LT(engine::math::Angle(first.rotation(), second.rotation()), 0.1f);
}

// Raw commands from Bo's client for Bo's own character, as a cheating client could send them.
struct ShotCheat {
  // The name labels failures. The fields from origin to team are what the command claims, and
  // annLoses is what the server must make of it.
  const char* name;
  Vector3 origin;             // relative to Bo's eyes
  std::vector<Vector3> directions;
  int damage;
  float distance;
  std::string id, team;
  int annLoses;               // Ann's health lost on the server
};

TEST_F(CombatMatch, TheServerHoldsRawShotsToTheRifleBoShows) {
  // Bo turns to Ann (south) and holds his rifle; the server knows it from his shown equipment.
  ASSERT_TRUE(StepUntil(All(), [&] { return Shows(host, boId) == "Rifle"; }, 3));
  // The eye height puts a level ray to the south through Ann's head, so an accepted shot costs her
  // the head zone's 37.
  const Vector3 eye = kBoAt + Vector3(0, 1.6f, 0);
  const Vector3 south{0, 0, -1};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::string boPlayerId = Character(host, boId)->ID;
  // A loss of 37 means that the server counted one head hit by its own rules, whatever damage,
  // reach or number of rays was claimed. A loss of 0 means that the message was dropped or that
  // its ray hit nothing.
  const ShotCheat cases[] = {
      {"an honest head shot", {}, {south * 10.0f}, 15, 150, boPlayerId, "", 37},
      {"a billion damage is the rifle's 15", {}, {south}, 1000000000, 150, boPlayerId, "", 37},
      {"a thousand rays are one", {}, std::vector<Vector3>(1000, south), 15, 150, boPlayerId, "", 37},
      {"ten thousand rays are more than a message may carry", {}, std::vector<Vector3>(10000, south), 15, 150,
       boPlayerId, "", 0},
      {"a spoofed attacker is Bo", {}, {south}, 15, 150, "someone else", "Ann's team", 37},
      {"rays that are not numbers are dropped", {}, {Vector3(nan, 0, -1), south}, 15, 150, boPlayerId, "", 37},
      {"a zero ray hits nothing", {}, {Vector3(0)}, 15, 150, boPlayerId, "", 0},
      {"too far for the rifle's reach", {}, {south}, 15, 1e9f, boPlayerId, "", 37},
      {"from far away: dropped", {0, 0, 500}, {south}, 15, 150, boPlayerId, "", 0},
  };
  // A raw command names its target by object id and component index, so the index of Bo's
  // character component is looked up first.
  const int component = bo.With([&] { return bo.playing()->componentIndex(); });
  for (const ShotCheat& c : cases) {
    SCOPED_TRACE(c.name);
    host.With([&] {
      // Six of the rows cost 37 each. Without the refill 100 would fall to 63, then 26, and Ann
      // would die at the third hit.
      Character(host, annId)->NetworkHP(100);
      return 0;
    });
    StepFor(All(), 0.1f);
    const int before = HP(host, annId);
    engine::NetworkWriter args;
    // The arguments are written in the order in which the command reads them, with a byte between
    // distance and id that the table does not vary.
    engine::NetWriteValue(args, eye + c.origin);
    engine::NetWriteValue(args, c.directions);
    engine::NetWriteValue(args, c.damage);
    engine::NetWriteValue(args, c.distance);
    engine::NetWriteValue(args, std::uint8_t{200});
    engine::NetWriteValue(args, c.id);
    engine::NetWriteValue(args, c.team);
    bo.With([&] {
      test::SendRawCommand(bo, boId, component, "CmddoDamage", args);
      return 0;
    });
    StepFor(All(), 0.3f);
    EXPECT_EQ(before - HP(host, annId), c.annLoses);
    if (c.annLoses > 0) {
      // The attacker must be Bo's id in each row that hurts, including the one that claims to come
      // from someone else.
      EXPECT_EQ(Character(host, annId)->LastHitByID, boPlayerId);
    }
    EXPECT_EQ(HP(ann, annId), HP(host, annId)) << "the owner's copy agrees";
  }
}

TEST_F(CombatMatch, TheServerHoldsAFloodOfShotsToTheRiflesRate) {
  ASSERT_TRUE(StepUntil(All(), [&] { return Shows(host, boId) == "Rifle"; }, 3));
  const float fireRate = Held<FPSWeaponEquipment>(bo)->FireRate;
  const int component = bo.With([&] { return bo.playing()->componentIndex(); });
  // Enough health for the whole flood: even if all 200 shots counted, 200 x 37 = 7400 would be
  // lost and Ann would still live.
  const int lots = 1000000;
  host.With([&] {
    Character(host, annId)->NetworkHPmax(lots);
    Character(host, annId)->NetworkHP(lots);
    return 0;
  });
  StepFor(All(), 0.1f);
  // Empties the captured log, so that the drop lines counted at the end belong to this flood.
  host.rt.log().ClearCapture();
  engine::NetworkWriter args;
  engine::NetWriteValue(args, kBoAt + Vector3(0, 1.6f, 0));
  engine::NetWriteValue(args, std::vector<Vector3>{Vector3(0, 0, -1)});
  engine::NetWriteValue(args, 15);
  engine::NetWriteValue(args, 150.0f);
  engine::NetWriteValue(args, std::uint8_t{1});
  engine::NetWriteValue(args, std::string());
  engine::NetWriteValue(args, std::string());
  // 200 shots in one second: 60 frames, three or four shots a frame.
  int sent = 0;
  for (int frame = 0; frame < 60; ++frame) {
    // Multiplying before dividing keeps the total exact: 3 shots are due after the first frame, 6
    // after the second, 10 after the third and 200 after the sixtieth.
    const int due = (frame + 1) * 200 / 60;
    bo.With([&] {
      for (; sent < due; ++sent) test::SendRawCommand(bo, boId, component, "CmddoDamage", args);
      return 0;
    });
    StepFor(All(), 1.0f / 60);
  }
  ASSERT_EQ(sent, 200);
  StepFor(All(), 0.5f);
  const int lost = lots - HP(host, annId);
  // The division below gives a number of shots only if each one cost exactly 37, so this has to
  // hold first.
  ASSERT_EQ(lost % 37, 0) << "head shots only";
  const int applied = lost / 37;
  // The flood lasts one second, so the limit is the shots that the margin lets through in a second
  // plus the burst, rounded up.
  const int most = static_cast<int>(std::ceil(CharacterSystem::kFireRateMargin / fireRate + CharacterSystem::kShotBurst));
  // The lower bound keeps the limiter from passing the test by dropping nearly everything.
  EXPECT_GE(applied, static_cast<int>(1 / fireRate)) << "honest shots at the rate pass";
  EXPECT_LE(applied, most) << "the rifle fires every " << fireRate << " s";
  EXPECT_EQ(HP(ann, annId), HP(host, annId)) << "the owner's copy agrees";
  int dropLines = 0;
  for (const engine::LogLine& line : host.rt.log().captured())
    dropLines += line.text.find("dropped: faster than it can fire") != std::string::npos;
  EXPECT_GE(dropLines, 1);
  EXPECT_LE(dropLines, 2) << "a line a second at most";
  EXPECT_TRUE(bo.With([&] { return bo.playing() != nullptr; })) << "Bo's session goes on";
}

TEST_F(CombatMatch, TheServerRefusesPlacingsBeyondTheToolsReachAndHugeItemData) {
  std::string floorId;
  host.With([&] {
    // Finds the id by the item's name, so the test does not depend on the floor's place in the
    // catalogue. An index without an item is skipped.
    for (int i = 0; i < 64; ++i)
      if (ItemData* item = Borvek::Get().itemManager->GetItem(i); item && item->ItemName == "Wooden floor") floorId = item->ItemID;
    return 0;
  });
  ASSERT_FALSE(floorId.empty());
  const int component = bo.With([&] { return bo.playing()->componentIndex(); });
  // The placed count is what the row adds, 1 when the server accepts the request and 0 when it
  // refuses.
  struct PlaceCheat {
    const char* name;
    Vector3 at;
    std::size_t dataSize;
    std::size_t placed;
  };
  // The last row lies only 3 from Bo, the same distance as the accepted one, so its 1,048,576
  // bytes of data are the only reason left for a refusal.
  const PlaceCheat cases[] = {
      {"within reach", kBoAt + Vector3(3, 0, 0), 0, 1},
      {"far away", kBoAt + Vector3(40, 0, 0), 0, 0},
      {"just beyond reach and slack", kBoAt + Vector3(9.5f, 0, 0), 0, 0},
      {"a megabyte of item data", kBoAt + Vector3(0, 0, 3), 1 << 20, 0},
  };
  // Accepted floors stay in the world, so each row is compared with the running sum and not with
  // its own count.
  std::size_t total = 0;
  for (const PlaceCheat& c : cases) {
    SCOPED_TRACE(c.name);
    engine::NetworkWriter args;
    engine::NetWriteValue(args, c.at);
    engine::NetWriteValue(args, engine::math::kIdentity);
    engine::NetWriteValue(args, floorId);
    engine::NetWriteValue(args, std::string(c.dataSize, 'x'));
    bo.With([&] {
      test::SendRawCommand(bo, boId, component, "CmdRequestSpawnObject", args);
      return 0;
    });
    // A fixed time and not a wait for a result, since three of the rows expect that nothing
    // changes.
    StepFor(All(), 0.3f);
    total += c.placed;
    EXPECT_EQ(Placed(host, "WoodenFloorPlaced(Clone)").size(), total);
  }
  EXPECT_TRUE(bo.With([&] { return bo.playing() != nullptr; })) << "Bo's session goes on";
}

}  // namespace
}  // namespace borvek
