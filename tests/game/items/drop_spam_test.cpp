// A client that claims items it never had and drops them as fast as its command budget lets
// it, over real sockets: the host holds it to a rate, a stack and a cap on live items, and
// the other players' drops still arrive at once.
#include <gtest/gtest.h>

#include <climits>

#include "engine/net/net_object.h"
#include "engine/net/network_system.h"
#include "game/core/game_network.h"
#include "game/items/character_inventory.h"
#include "match_items.h"
#include "match_peer.h"

namespace borvek {
namespace {

using ::test::Peer;
using ::test::StepFor;
using ::test::StepUntil;

class DropSpam : public test::ThreePlayerMatch {
 protected:
  CharacterInventory& InventoryOf(Peer& peer) { return *peer.playing()->GetComponent<CharacterInventory>(); }
  int Stones(Peer& peer) { return static_cast<int>(test::NetworkedItems(peer, "ItemStone(Clone)").size()); }
  int Woods(Peer& peer) { return static_cast<int>(test::NetworkedItems(peer, "ItemWood(Clone)").size()); }
};

TEST_F(DropSpam, ADropFloodIsHeldToARateAStackAndACapOnLiveItems) {
  DropLimits& limits = host.net().dropLimits;
  limits.dropsPerSecond = 4;
  limits.dropBurst = 8;
  limits.liveDrops = 10;
  // 500 drops of the largest count there is, two a frame: within the command budget.
  int sent = 0;
  int most = 0;
  for (int frame = 0; frame < 250; ++frame) {
    ann.With([&] {
      CharacterInventory& inventory = InventoryOf(ann);
      for (int i = 0; i < 2; ++i, ++sent)
        inventory.CmdDropitem("BK1", -1, INT_MAX, inventory.transform().position(), engine::math::kIdentity);
      return 0;
    });
    for (Peer* p : All()) p->rt.Step(1.0f / 60);
    most = std::max(most, Stones(host));
  }
  EXPECT_EQ(sent, 500);
  EXPECT_FALSE(host.rt.log().Contains("far over its command budget")) << "the flood stayed within the budget";
  EXPECT_LE(most, limits.liveDrops) << "never more of one player's drops lying about";
  EXPECT_EQ(Stones(host), limits.liveDrops);
  for (ItemData* stone : test::NetworkedItems(host, "ItemStone(Clone)")) EXPECT_EQ(stone->Quantity, limits.stackCount);
  EXPECT_TRUE(host.rt.log().Contains("Drops from"));
  EXPECT_TRUE(host.rt.log().Contains("refused: more than 4 a second"));
  EXPECT_TRUE(host.rt.log().Contains("cut to 10000: more than one stack"));
  EXPECT_TRUE(host.rt.log().Contains("lying in the world"));
  ASSERT_TRUE(StepUntil(All(), [&] { return Stones(bo) == limits.liveDrops && Stones(ann) == limits.liveDrops; }));

  // Another player's own drops are not held back by the flood and arrive within a few frames.
  bo.With([&] {
    CharacterInventory& inventory = InventoryOf(bo);
    for (int i = 0; i < 3; ++i)
      inventory.CmdDropitem("BK0", -1, 1, inventory.transform().position(), engine::math::kIdentity);
    return 0;
  });
  int frames = 0;
  while (frames < 600 && Woods(ann) < 3) {
    for (Peer* p : All()) p->rt.Step(1.0f / 60);
    ++frames;
  }
  EXPECT_EQ(Woods(ann), 3);
  EXPECT_LT(frames, 20) << "frames until the others saw the honest drops";
}

TEST_F(DropSpam, ANonStackableKindDropsOneAtATime) {
  ann.With([&] {
    CharacterInventory& inventory = InventoryOf(ann);
    inventory.CmdDropitem("BK3", -1, 50, inventory.transform().position(), engine::math::kIdentity);
    return 0;
  });
  ASSERT_TRUE(StepUntil(All(), [&] { return !test::NetworkedItems(host, "ItemKnife(Clone)").empty(); }));
  EXPECT_EQ(test::NetworkedItems(host, "ItemKnife(Clone)")[0]->Quantity, 1);
}

}  // namespace
}  // namespace borvek
