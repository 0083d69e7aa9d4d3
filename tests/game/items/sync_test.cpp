// Inventories in a match over real sockets: the shown equipment reaches every copy and late
// joiners, drops reach the world with what was really held, and the server runs the
// inventory commands only for the owner and within bounds.
#include <gtest/gtest.h>

#include "engine/net/fnv.h"
#include "engine/net/messages.h"
#include "engine/net/network_client.h"
#include "engine/net/net_object.h"
#include "engine/net/network_system.h"
#include "engine/net/network_writer.h"
#include "game/items/character_inventory.h"
#include "game/items/item_manager.h"
#include "match_items.h"
#include "match_peer.h"

namespace borvek {
namespace {

using ::test::Peer;
using ::test::StepFor;
using ::test::StepUntil;

class InventoryMatch : public test::ThreePlayerMatch {
 protected:
  static CharacterInventory* Inventory(Peer& peer, std::uint32_t netId) {
    engine::GameObject* object = engine::NetworkSystem::Of(peer.rt).FindGameObject(netId);
    return object ? object->GetComponent<CharacterInventory>() : nullptr;
  }
  CharacterInventory& Ann(Peer& peer) { return *Inventory(peer, annId); }
  ItemData* Kind(Peer& peer, const std::string& id) {
    return peer.With([&] { return Borvek::Get().itemManager->GetItemDataByID(id); });
  }
  std::vector<ItemData*> WorldItems(Peer& peer, const std::string& name) { return test::NetworkedItems(peer, name); }
  // Two anchors on a peer's copy of a character, as a model with a hat and a hand would have.
  static void AddAnchors(Peer& peer, CharacterInventory& inventory) {
    peer.With([&] {
      // In place of the model's own anchors, so the texts stay short.
      inventory.itemStickers.clear();
      for (const char* name : {"Hat", "Hand"}) {
        engine::GameObject& anchor = peer.rt.CreateObject(name, &inventory.transform());
        inventory.itemStickers.emplace_back(&anchor.AddComponent<ItemSticker>());
      }
      return 0;
    });
  }
  // A command for `netId`'s inventory sent from `from` as raw bytes, as a cheating client could.
  void SendRaw(Peer& from, std::uint32_t netId, const std::string& name, const engine::NetworkWriter& args) {
    test::SendRawCommand(from, netId, Ann(host).componentIndex(), name, args);
  }
};

TEST_F(InventoryMatch, ShownEquipmentReachesEveryCopyAndALateJoiner) {
  for (Peer* peer : All()) AddAnchors(*peer, Ann(*peer));
  ann.With([&] {
    Ann(ann).NetworkUpdateCount(41);
    Ann(ann).ReSetupStickers("3,-1,");  // a save puts the knife on the hat anchor
    return 0;
  });
  ASSERT_TRUE(StepUntil(All(), [&] {
    return Ann(host).StickerTextData == "3,-1," && Ann(bo).StickerTextData == "3,-1," &&
           Ann(bo).transform().Find("Hat")->childCount() == 1;
  }));
  // The owner's change counter travels with its sticker text.
  EXPECT_GE(Ann(host).UpdateCount, 41);
  EXPECT_GE(Ann(bo).UpdateCount, 41);
  EXPECT_EQ(Ann(bo).itemStickers[0]->ItemIndex, 3);
  EXPECT_EQ(Ann(bo).transform().Find("Hand")->childCount(), 0);

  Peer cy("cy");
  cy.Join(port, "Cy");
  ASSERT_TRUE(StepUntil({&host, &ann, &bo, &cy}, [&] { return Inventory(cy, annId) != nullptr; }));
  AddAnchors(cy, Ann(cy));
  ASSERT_TRUE(StepUntil({&host, &ann, &bo, &cy}, [&] { return Ann(cy).transform().Find("Hat")->childCount() == 1; }));
  EXPECT_EQ(Ann(cy).StickerTextData, "3,-1,");

  // Taking it off reaches the others within the send delay.
  ann.With([&] {
    Ann(ann).RemoveStickerItem(Ann(ann).itemStickers[0].get());
    return 0;
  });
  ASSERT_TRUE(StepUntil({&host, &ann, &bo, &cy}, [&] {
    return Ann(bo).StickerTextData == "-1,-1," && Ann(bo).transform().Find("Hat")->childCount() == 0 &&
           Ann(cy).transform().Find("Hat")->childCount() == 0;
  }));
}

TEST_F(InventoryMatch, ADropBringsWhatWasHeldIntoTheWorld) {
  ann.With([&] {
    ASSERT_TRUE(Ann(ann).AddItemByItemData(Kind(ann, "BK0"), 4, -1, -1));
    Ann(ann).DropItem(Kind(ann, "BK0"), 10, 7);  // more than held
    return;
  });
  ASSERT_TRUE(StepUntil(All(), [&] {
    return WorldItems(host, "ItemWood(Clone)").size() == 1 && WorldItems(ann, "ItemWood(Clone)").size() == 1 &&
           WorldItems(bo, "ItemWood(Clone)").size() == 1;
  }));
  StepFor(All(), 0.2f);
  for (Peer* peer : All()) {
    ItemData* wood = WorldItems(*peer, "ItemWood(Clone)")[0];
    EXPECT_EQ(wood->Quantity, 4) << "only the four that were held";
    EXPECT_EQ(wood->NumTag, 7);
  }
  EXPECT_TRUE(Ann(ann).Items.empty());
  // A client's copy of the world item gives nothing away.
  bo.With([&] {
    return WorldItems(bo, "ItemWood(Clone)")[0]->gameObject().SendMessage("Pickup", static_cast<CharacterLink*>(bo.playing()));
  });
  StepFor(All(), 0.2f);
  EXPECT_EQ(WorldItems(bo, "ItemWood(Clone)").size(), 1u);
  EXPECT_EQ(WorldItems(host, "ItemWood(Clone)").size(), 1u);
  const engine::Vector3 at = WorldItems(host, "ItemWood(Clone)")[0]->transform().position();
  EXPECT_LT(engine::math::Magnitude(at - Ann(host).transform().position()), 3.0f);
}

TEST_F(InventoryMatch, TheServerDropsOnlyBesideTheDropperAndNothingOfNothing) {
  ann.With([&] {
    const engine::Vector3 far = Ann(ann).transform().position() + engine::Vector3(500, 0, 0);
    Ann(ann).CmdDropitem("BK1", -1, 2, far, engine::math::kIdentity);
    Ann(ann).CmdDropitem("BK1", -1, 0, far, engine::math::kIdentity);
    Ann(ann).CmdDropitem("BK1", -1, 1, engine::Vector3(NAN, 0, 0), engine::math::kIdentity);
    Ann(ann).CmdDropitem("BK99", -1, 1, far, engine::math::kIdentity);
    return 0;
  });
  ASSERT_TRUE(StepUntil(All(), [&] { return WorldItems(bo, "ItemStone(Clone)").size() == 1; }));
  StepFor(All(), 0.3f);
  ASSERT_EQ(WorldItems(host, "ItemStone(Clone)").size(), 1u);
  ItemData* stone = WorldItems(host, "ItemStone(Clone)")[0];
  EXPECT_EQ(stone->Quantity, 2);
  EXPECT_LT(engine::math::Magnitude(stone->transform().position() - Ann(host).transform().position()), 0.5f);
  EXPECT_TRUE(host.rt.log().Contains("bad count or place"));
}

TEST_F(InventoryMatch, CommandsForAnotherPlayersInventoryAreDropped) {
  engine::NetworkWriter args;
  engine::NetWriteValue(args, std::string("BK1"));
  engine::NetWriteValue(args, -1);
  engine::NetWriteValue(args, 5);
  engine::NetWriteValue(args, engine::Vector3(0, 0, 0));
  engine::NetWriteValue(args, engine::math::kIdentity);
  SendRaw(bo, annId, "CmdDropitem", args);
  StepFor(All(), 0.5f);
  EXPECT_TRUE(WorldItems(host, "ItemStone(Clone)").empty());

  // The owner may.
  SendRaw(ann, annId, "CmdDropitem", args);
  EXPECT_TRUE(StepUntil(All(), [&] { return WorldItems(host, "ItemStone(Clone)").size() == 1; }));
}

TEST_F(InventoryMatch, TradeCommandsChangeOnlyTheOpenTradeOnTheServer) {
  CharacterInventory* box = host.With([&] {
    return &host.rt.CreateObject("Box").AddComponent<CharacterInventory>();
  });
  ann.With([&] {
    Ann(ann).CmdAddItemSync("BK0", 3, -1, -1);  // no trade open on the server yet
    return 0;
  });
  StepFor(All(), 0.3f);
  EXPECT_TRUE(box->Items.empty());
  EXPECT_TRUE(host.rt.log().Contains("no open trade"));

  host.With([&] {
    Ann(host).PeerTrade = box;
    return 0;
  });
  ann.With([&] {
    Ann(ann).CmdAddItemSync("BK0", 3, -1, -1);
    Ann(ann).CmdRemoveItemSync(5, 1);   // past the end
    Ann(ann).CmdRemoveItemSync(-1, 1);
    Ann(ann).CmdPutCollector("BK1", 9, 1, -1);  // past the end
    Ann(ann).CmdPutCollector("BK1", 0, 0, -1);  // a slot of nothing
    Ann(ann).CmdRemoveItemSync(0, 1);
    return 0;
  });
  ASSERT_TRUE(StepUntil(All(), [&] { return box->Items.size() == 1 && box->Items[0]->Num == 2; }));
  StepFor(All(), 0.2f);
  EXPECT_EQ(host.With([&] { return box->GetItemDataText(); }), "BK0,|2,|-1,|-1,");

  // The trade screen's senders: the owner's copy of the box names entries by their position.
  ann.With([&] {
    CharacterInventory& shown = ann.rt.CreateObject("Box shown").AddComponent<CharacterInventory>();
    shown.SetItemsFromText("BK0,|2,|-1,|-1,");
    Ann(ann).PeerTrade = &shown;
    ItemCollector rope{Kind(ann, "BK1"), 1, 6, -1, false, 3, 0};
    Ann(ann).AddItemByCollectorSync(rope);
    Ann(ann).RemoveItemByCollectorSync(shown.Items[0].get(), 2);
    Ann(ann).PutCollectorSync(rope, 0);
    return 0;
  });
  ASSERT_TRUE(StepUntil(All(), [&] { return host.With([&] { return box->GetItemDataText(); }) == "BK1,|6,|-1,|-1,"; }))
      << host.With([&] { return box->GetItemDataText(); });
}

TEST_F(InventoryMatch, AnEntryDroppedAppearsAtTheDropper) {
  ann.With([&] {
    CharacterInventory& own = Ann(ann);
    engine::GameObject& hand = ann.rt.CreateObject("Dropper", &own.transform());
    hand.transform().SetLocalPosition({0, 1, 1});
    own.Dropper = &hand;
    own.AddItemByItemData(Kind(ann, "BK3"), 2, 9, -1);  // two knives, one entry each
    own.DropItemByCollector(own.Items[1].get(), 5);
    return 0;
  });
  ASSERT_TRUE(StepUntil(All(), [&] { return WorldItems(bo, "ItemKnife(Clone)").size() == 1; }));
  StepFor(All(), 0.2f);
  ItemData* knife = WorldItems(bo, "ItemKnife(Clone)")[0];
  EXPECT_EQ(knife->Quantity, 1);
  EXPECT_EQ(knife->NumTag, 9);
  EXPECT_EQ(Ann(ann).Items.size(), 1u);
}

}  // namespace
}  // namespace borvek
