// Picking up in the real world scene over real sockets: a player uses a world item in front of
// its survivor, the server gives it away and the item reaches the player's own inventory; an
// item the owner's inventory cannot take goes back into the world instead of vanishing.
#include <functional>

#include <gtest/gtest.h>

#include "engine/net/network_system.h"
#include "game/items/character_inventory.h"
#include "game/items/item_manager.h"
#include "match_peer.h"

namespace borvek {
namespace {

using ::test::Peer;
using ::test::StepFor;
using ::test::StepUntil;

// Plays a host and a joined client in one process and follows an item from the host's world into a
// player's inventory. The host spawns it ahead of its own copy of the picker, the picker's peer
// uses it, and both peers are stepped together until inventories and worlds show the result.
// Results that cross the network are awaited with StepUntil, since they arrive some steps after
// the call.
class PickupMatch : public ::testing::Test {
 protected:
  PickupMatch() : host("host"), ann("ann") {
    host.Host("zombieland", BorvekGameType::HostLan, "Host");
    // The host has to be playing before Ann joins, as she connects to its listening port. These
    // are EXPECTs because fatal assertions cannot be used in a constructor.
    EXPECT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
    ann.Join(host.net().listeningPort(), "Ann");
    EXPECT_TRUE(StepUntil(All(), [&] { return ann.playing() && host.characters().size() == 2; }));
    StepFor(All(), 1);  // let everyone land
  }
  std::vector<Peer*> All() { return {&host, &ann}; }
  // Borvek::Get() names no peer, so the lookup runs inside that peer's With.
  static ItemData* Kind(Peer& peer, const std::string& id) {
    return peer.With([&] { return Borvek::Get().itemManager->GetItemDataByID(id); });
  }
  static std::vector<ItemData*> WorldItems(Peer& peer, const std::string& name) {
    std::vector<ItemData*> found;
    // Items that are not networked are left out, and one whose destruction is already requested
    // counts as gone.
    for (ItemData* item : peer.rt.FindObjectsOfType<ItemData>())
      if (item->gameObject().name() == name && item->isNetworked() && !item->gameObject().destroyRequested())
        found.push_back(item);
    return found;
  }
  // Null when this peer has no object with that id. The callers dereference the result, relying on
  // the constructor having waited for both characters on the host.
  static CharacterSystem* Copy(Peer& peer, std::uint32_t netId) {
    engine::GameObject* object = engine::NetworkSystem::Of(peer.rt).FindGameObject(netId);
    return object ? object->GetComponent<CharacterSystem>() : nullptr;
  }
  int Held(Peer& owner, const std::string& id) {
    return owner.With([&] { return owner.playing()->inventory->GetItemNum(Kind(owner, id)); });
  }
  // The server puts something in front of the picker's character (`spawn` gets the spot);
  // the picker uses it.
  void PutInFrontAndUse(Peer& picker, const std::function<void(engine::Vector3)>& spawn) {
    const std::uint32_t netId = picker.playing()->netId();
    // The eye is one unit above the host's copy, and the spot 1.5 further along +Z, the same line
    // the picker later looks along.
    const engine::Vector3 eye = host.With([&] {
      const engine::Vector3 at = Copy(host, netId)->transform().position() + engine::Vector3{0, 1, 0};
      spawn(at + engine::Vector3{0, 0, 1.5f});
      return at;
    });
    // Gives the spawned object time to appear in the picker's world before it is used.
    StepFor(All(), 0.2f);
    picker.With([&] {
      picker.playing()->Interactive(eye, {0, 0, 1});
      return 0;
    });
  }
  void DropInFrontAndUse(Peer& picker, const std::string& id, int num) {
    PutInFrontAndUse(picker, [&](engine::Vector3 spot) {
      host.net().RequestSpawnItem(&Kind(host, id)->gameObject(), -1, num, spot, engine::math::kIdentity);
    });
  }

  Peer host, ann;
};

TEST_F(PickupMatch, AUsedWorldItemReachesThePickersOwnInventory) {
  struct Case {
    Peer* picker;
    const char* id;
    const char* name;
    int num;
  };
  // A client and the host itself each take a turn, with different kinds and amounts, so the last
  // two checks can show that nothing landed in the other player's inventory.
  const Case cases[] = {{&ann, "BK0", "ItemWood(Clone)", 3}, {&host, "BK1", "ItemStone(Clone)", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropInFrontAndUse(*c.picker, c.id, c.num);
    ASSERT_TRUE(StepUntil(All(), [&] { return Held(*c.picker, c.id) == c.num; }));
    ASSERT_TRUE(StepUntil(All(), [&] { return WorldItems(host, c.name).empty() && WorldItems(ann, c.name).empty(); }))
        << "taken from every world";
  }
  EXPECT_EQ(Held(ann, "BK1"), 0);
  EXPECT_EQ(Held(host, "BK0"), 0);
}

TEST_F(PickupMatch, AnItemThatTheOwnersInventoryCannotTakeGoesBackIntoTheWorld) {
  ann.With([&] {
    CharacterInventory& inventory = *ann.playing()->inventory;
    inventory.Limited = true;
    // A limited inventory with no slots has room for nothing, so the knife must be refused.
    inventory.LimitedSlot = 0;
    return 0;
  });
  DropInFrontAndUse(ann, "BK3", 1);
  ASSERT_TRUE(StepUntil(All(), [&] { return ann.rt.log().Count("Inventory is full") == 1; }));
  ASSERT_TRUE(StepUntil(All(), [&] { return WorldItems(host, "ItemKnife(Clone)").size() == 1; }));
  // Further steps after the item is back, so that a second copy or a late pickup would show in the
  // checks below.
  StepFor(All(), 0.5f);
  EXPECT_EQ(Held(ann, "BK3"), 0);
  ItemData& back = *WorldItems(host, "ItemKnife(Clone)")[0];
  EXPECT_EQ(back.Quantity, 1);
  const CharacterSystem& annOnHost = *Copy(host, ann.playing()->netId());
  EXPECT_LT(engine::math::Magnitude(back.transform().position() - annOnHost.transform().position()), 3.0f)
      << "beside its would-be owner";
  EXPECT_EQ(WorldItems(ann, "ItemKnife(Clone)").size(), 1u) << "and seen there again";
}

TEST_F(PickupMatch, AUsedBackpackGivesItsWholeInventoryToThePickersOwnInventory) {
  PutInFrontAndUse(ann, [&](engine::Vector3 spot) {
    // The first two groups pair up by position: BK0 with 2 and BK1 with 1, the amounts awaited in
    // Ann's inventory.
    host.net().RequestSpawnBackpack(host.rt.FindTemplate("ItemBackpack"), "BK0,BK1,|2,1,|-1,-1,|0,1,", spot,
                                    engine::math::kIdentity);
  });
  ASSERT_TRUE(StepUntil(All(), [&] { return Held(ann, "BK0") == 2 && Held(ann, "BK1") == 1; }));
  ASSERT_TRUE(StepUntil(All(), [&] {
    return WorldItems(host, "ItemBackpack(Clone)").empty() && WorldItems(ann, "ItemBackpack(Clone)").empty();
  })) << "taken from every world";
}

}  // namespace
}  // namespace borvek
