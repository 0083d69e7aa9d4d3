// Equipment and backpacks in a match over real sockets: what a player equips is shown on every
// copy and to late joiners without any save; a dead player's whole inventory becomes one
// backpack per death on every copy, its contents kept on the server for whoever takes it; the
// loot of the dead; and the commands that only the dead character's owner may send.
#include <gtest/gtest.h>

#include "engine/net/network_system.h"
#include "game/characters/character_system.h"
#include "game/items/character_item_droper.h"
#include "game/items/item_backpack.h"
#include "game/items/item_drop_after_dead.h"
#include "game/items/item_manager.h"
#include "game/items/lot_container.h"
#include "match_items.h"
#include "match_peer.h"

namespace borvek {
namespace {

using ::test::Peer;
using ::test::StepFor;
using ::test::StepUntil;

// Records the backpacks handed to a character, as the character's own callback receives them.
class BackpackCatcher : public engine::Component {
 public:
  // Added next to a character, this receives the same message the character does, so a test can
  // see who was given a backpack and how often.
  BackpackCatcher() { Receive("PickupItemBackpackCallback", &BackpackCatcher::Caught); }
  // Keeps a copy of the text and not the pointer, since the backpack leaves the world once it is
  // taken.
  void Caught(ItemBackpack* backpack) { texts.push_back(backpack->SyncItemdata); }
  std::vector<std::string> texts;
};

// Three peers share one match. The helpers find Ann by her network id on whichever peer is asked,
// so one test can set her copies side by side.
class DropMatch : public test::ThreePlayerMatch {
 protected:
  // The players' saves come back (and revive them) before anything here happens.
  DropMatch() { StepFor(All(), 0.5f); }
  static CharacterSystem* Character(Peer& peer, std::uint32_t netId) {
    // Gives null when the peer has no such object, which the late-joiner test uses to wait until
    // Ann has appeared there.
    engine::GameObject* object = engine::NetworkSystem::Of(peer.rt).FindGameObject(netId);
    return object ? object->GetComponent<CharacterSystem>() : nullptr;
  }
  CharacterSystem& Ann(Peer& peer) { return *Character(peer, annId); }
  CharacterInventory& AnnBag(Peer& peer) { return *Ann(peer).inventory; }
  // Each peer has its own item manager, so a kind must be fetched from the same peer whose
  // inventory it is handed to.
  ItemData* Kind(Peer& peer, const std::string& id) {
    return peer.With([&] { return Borvek::Get().itemManager->GetItemDataByID(id); });
  }
  template <class T = ItemData>
  std::vector<T*> WorldItems(Peer& peer, const std::string& name) {
    return test::NetworkedItems<T>(peer, name);
  }
  std::size_t Backpacks(Peer& peer) { return WorldItems<ItemBackpack>(peer, "ItemBackpack(Clone)").size(); }
  void Kill(std::uint32_t netId) {
    host.With([&] {
      // The damage is dealt on the host's copy; the other peers learn of the death through the
      // match.
      Character(host, netId)->ApplyDamage(1000, {0, 0, 1}, "", "");
      return 0;
    });
  }
  // A hand anchor for weapons on a peer's copy of a character, in place of its model's own.
  static void AddHand(Peer& peer, CharacterInventory& inventory) {
    peer.With([&] {
      // Existing anchors are removed so that the new one is entry 0 and the equipment text has
      // exactly one entry.
      inventory.itemStickers.clear();
      engine::GameObject& anchor = peer.rt.CreateObject("Hand", &inventory.transform());
      auto& sticker = anchor.AddComponent<ItemSticker>();
      sticker.equipType = EquipType::Weapon;
      inventory.itemStickers.emplace_back(&sticker);
      return 0;
    });
  }
  static int InHand(CharacterInventory& inventory) {
    engine::Transform* hand = inventory.transform().Find("Hand");
    // -1 means there is no anchor at all, which keeps a missing hand apart from an empty one,
    // whose count is 0.
    return hand ? hand->childCount() : -1;
  }
};

TEST_F(DropMatch, WhatAPlayerEquipsIsShownOnEveryCopyAndToALateJoiner) {
  for (Peer* peer : All()) AddHand(*peer, AnnBag(*peer));
  // This lambda returns nothing, which is what lets it use ASSERT_TRUE. The bag starts empty, so
  // the knife is Items[0].
  ann.With([&] {
    ASSERT_TRUE(AnnBag(ann).AddItemByItemData(Kind(ann, "BK3"), 1, -1, -1));  // the knife
    AnnBag(ann).EquipItemByCollector(AnnBag(ann).Items[0]);
  });
  ASSERT_TRUE(StepUntil(All(), [&] { return InHand(AnnBag(host)) == 1 && InHand(AnnBag(bo)) == 1; }))
      << "a player with no save applied still tells the others";
  // The text holds one index per anchor, each ended by a comma: 3 for the knife now, and -1 once
  // the hand is empty again.
  EXPECT_EQ(AnnBag(bo).StickerTextData, "3,");
  EXPECT_EQ(AnnBag(bo).itemStickers[0]->ItemIndex, 3);
  ASSERT_TRUE(AnnBag(bo).TDEquipment) << "the shown knife is the weapon anchor's equipment";

  Peer cy("cy");
  cy.Join(port, "Cy");
  std::vector<Peer*> four{&host, &ann, &bo, &cy};
  ASSERT_TRUE(StepUntil(four, [&] { return Character(cy, annId) != nullptr; }));
  // Cy's copy gets its hand only after Ann has appeared there, long after she equipped the knife,
  // so the knife must still be shown on an anchor that came late.
  AddHand(cy, AnnBag(cy));
  ASSERT_TRUE(StepUntil(four, [&] { return InHand(AnnBag(cy)) == 1; }));

  // Using up the knife takes it off everywhere.
  ann.With([&] { return AnnBag(ann).RemoveItem(Kind(ann, "BK3"), 1); });
  ASSERT_TRUE(StepUntil(four, [&] { return InHand(AnnBag(bo)) == 0 && InHand(AnnBag(cy)) == 0; }));
  EXPECT_EQ(AnnBag(host).StickerTextData, "-1,");
}

// Goes through two deaths of the same player. Between them come false reports from the dead owner,
// from another player and from the living owner, none of which may add a backpack.
TEST_F(DropMatch, ADeadPlayersInventoryBecomesOneBackpackOnEveryCopy) {
  ann.With([&] {
    AnnBag(ann).AddItemByItemData(Kind(ann, "BK0"), 5, -1, 0);
    AnnBag(ann).AddItemByItemData(Kind(ann, "BK3"), 2, 4, -1);
    return 0;
  });
  // Taken before the kill, because the death empties the bag and there would be nothing left to
  // compare the backpack with.
  const std::string carried = ann.With([&] { return AnnBag(ann).GetItemDataText(); });
  Kill(annId);
  ASSERT_TRUE(StepUntil(All(), [&] { return Backpacks(host) == 1 && Backpacks(ann) == 1 && Backpacks(bo) == 1; }));
  // The extra half second gives a second backpack from the same death time to appear before the
  // count is checked again.
  StepFor(All(), 0.5f);
  EXPECT_EQ(Backpacks(host), 1u) << "one backpack per death";
  EXPECT_EQ(WorldItems<ItemBackpack>(host, "ItemBackpack(Clone)")[0]->SyncItemdata, carried);
  EXPECT_EQ(WorldItems<ItemBackpack>(bo, "ItemBackpack(Clone)")[0]->SyncItemdata, "")
      << "the contents stay on the server";
  EXPECT_TRUE(AnnBag(ann).Items.empty()) << "the items went into the backpack";
  const engine::Vector3 at = WorldItems<ItemBackpack>(host, "ItemBackpack(Clone)")[0]->transform().position();
  EXPECT_LT(engine::math::Magnitude(at - Ann(host).transform().position()), 0.5f);

  // A second report of the same death, and one from another player, make nothing.
  ann.With([&] {
    ann.playing()->GetComponent<CharacterItemDroper>()->CmdDropItem("BK1,|99,|-1,|-1,");
    return 0;
  });
  // Bo does not own Ann's character, so his report is written by hand: the argument is serialised
  // as the command expects it and sent to the index of her dropper component, as read on the host.
  engine::NetworkWriter args;
  engine::NetWriteValue(args, std::string("BK1,|99,|-1,|-1,"));
  const int droper = host.With([&] { return Ann(host).GetComponent<CharacterItemDroper>()->componentIndex(); });
  test::SendRawCommand(bo, annId, droper, "CmdDropItem", args);
  StepFor(All(), 0.5f);
  EXPECT_EQ(Backpacks(host), 1u);
  EXPECT_TRUE(host.rt.log().Contains("one backpack per death"));

  // Revived (the world revives after three seconds), the living cannot drop one; the next death drops again.
  ASSERT_TRUE(StepUntil(All(), [&] { return Ann(host).IsAlive && Ann(ann).IsAlive; }, 8));
  ann.With([&] {
    ann.playing()->GetComponent<CharacterItemDroper>()->CmdDropItem("BK1,|99,|-1,|-1,");
    AnnBag(ann).AddItemByItemData(Kind(ann, "BK1"), 2, -1, -1);
    return 0;
  });
  StepFor(All(), 0.3f);
  EXPECT_EQ(Backpacks(host), 1u);
  EXPECT_TRUE(host.rt.log().Contains("the character is alive"));
  Kill(annId);
  // The first backpack still lies in the world, so the second death brings the count to 2.
  ASSERT_TRUE(StepUntil(All(), [&] { return Backpacks(host) == 2 && Backpacks(bo) == 2; }));
  std::vector<std::string> texts;
  for (ItemBackpack* pack : WorldItems<ItemBackpack>(host, "ItemBackpack(Clone)")) texts.push_back(pack->SyncItemdata);
  // The order of the two backpacks is not assumed, so the text is searched for. It lists only the
  // two stones added after the revival, neither the first death's items nor the 99 of the false
  // reports.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "BK1,|2,|-1,|-1,"), texts.end());
}

// Here the dying player's owner and the server are the same peer, a case in which the drop could
// easily be made twice.
TEST_F(DropMatch, TheHostsOwnPlayerDropsWhatItHeldOnce) {
  CharacterSystem* own = host.playing();
  host.With([&] { return own->inventory->AddItemByItemData(Kind(host, "BK1"), 3, -1, 1); });
  Kill(own->netId());
  ASSERT_TRUE(StepUntil(All(), [&] { return Backpacks(bo) == 1 && Backpacks(ann) == 1; }));
  StepFor(All(), 0.3f);
  ASSERT_EQ(Backpacks(host), 1u);
  // The four lists are ids, counts and the last two arguments of the add call, so adding 3 of BK1
  // with -1 and 1 gives this text.
  EXPECT_EQ(WorldItems<ItemBackpack>(host, "ItemBackpack(Clone)")[0]->SyncItemdata, "BK1,|3,|-1,|1,");
  EXPECT_TRUE(own->inventory->Items.empty());
}

TEST_F(DropMatch, ABackpackGoesWholeToTheFirstWithRoomAndTheServerAlone) {
  Kill(annId);
  ASSERT_TRUE(StepUntil(All(), [&] { return Backpacks(bo) == 1; }));
  CharacterSystem* hostPlayer = host.playing();
  // Bo as the host sees him. Room and pick-up are decided on the server, so his limit and his
  // catcher belong on this copy.
  CharacterSystem& boOnHost = *Character(host, bo.playing()->netId());
  BackpackCatcher* full = host.With([&] { return &boOnHost.gameObject().AddComponent<BackpackCatcher>(); });
  BackpackCatcher* taker = host.With([&] { return &hostPlayer->gameObject().AddComponent<BackpackCatcher>(); });

  // A client's copy gives nothing away; a character without room cannot take it.
  bo.With([&] {
    return WorldItems<ItemBackpack>(bo, "ItemBackpack(Clone)")[0]->gameObject().SendMessage(
        "Pickup", static_cast<CharacterLink*>(bo.playing()));
  });
  host.With([&] {
    boOnHost.inventory->Limited = true;
    // A limit of zero slots leaves no room even for an empty backpack, so his catcher must stay
    // empty.
    boOnHost.inventory->LimitedSlot = 0;
    return WorldItems<ItemBackpack>(host, "ItemBackpack(Clone)")[0]->gameObject().SendMessage("Pickup", static_cast<CharacterLink*>(&boOnHost));
  });
  StepFor(All(), 0.3f);
  EXPECT_TRUE(full->texts.empty());
  ASSERT_EQ(Backpacks(bo), 1u);

  host.With([&] {
    ItemBackpack* pack = WorldItems<ItemBackpack>(host, "ItemBackpack(Clone)")[0];
    pack->gameObject().SendMessage("Pickup", static_cast<CharacterLink*>(hostPlayer));
    return pack->gameObject().SendMessage("Pickup", static_cast<CharacterLink*>(&boOnHost));  // the same frame: already taken
  });
  ASSERT_TRUE(StepUntil(All(), [&] { return Backpacks(host) == 0 && Backpacks(ann) == 0 && Backpacks(bo) == 0; }));
  // Ann died with nothing: the four lists are all empty and only the three bars between them
  // remain.
  EXPECT_EQ(taker->texts, std::vector<std::string>{"|||"}) << "an empty inventory makes an empty backpack";
  EXPECT_TRUE(full->texts.empty());
}

TEST_F(DropMatch, TheDeadLeaveTheirLootAndLotsTurnIntoBackpacks) {
  host.With([&] {
    auto& loot = Ann(host).gameObject().AddComponent<ItemDropAfterDead>();
    // Both rows name the same kind with the same count, so whichever one the roll picks, the
    // result is one pile of 4 stones.
    loot.Item = {engine::TemplateRef<ItemData>("ItemStone"), engine::TemplateRef<ItemData>("ItemStone")};
    loot.DropNum = {4, 4};
    return 0;
  });
  // Lets the newly added component run for a few frames before the death it has to react to.
  StepFor(All(), 0.1f);
  Kill(annId);
  ASSERT_TRUE(StepUntil(All(), [&] { return WorldItems(bo, "ItemStone(Clone)").size() == 1; }));
  StepFor(All(), 0.3f);
  ASSERT_EQ(WorldItems(host, "ItemStone(Clone)").size(), 1u) << "one roll per death";
  EXPECT_EQ(WorldItems(bo, "ItemStone(Clone)")[0]->Quantity, 4);
  const engine::Vector3 body = Ann(host).transform().position();
  const engine::Vector3 stone = WorldItems(host, "ItemStone(Clone)")[0]->transform().position();
  // Only the horizontal offset is measured, so the height at which the stone lies does not matter.
  EXPECT_LT(engine::math::Magnitude(engine::Vector3(stone.x - body.x, 0, stone.z - body.z)), 0.5f)
      << "a body of scale 1 scatters by nothing";

  LotContainer* lot = host.With([&] {
    engine::GameObject& crate = host.rt.CreateObject("Crate");
    crate.transform().SetPosition({3, 1, 3});
    auto& container = crate.AddComponent<LotContainer>();
    container.Backpack = engine::TemplateRef<ItemBackpack>("ItemBackpack");
    container.itemdata = "BK1,|6,|-1,|-1,";
    return &container;
  });
  // Ann's death leaves a backpack of its own. Waiting for it first means that the step from 1 to 2
  // below comes from the crate.
  ASSERT_TRUE(StepUntil(All(), [&] { return Backpacks(bo) == 1; }));  // Ann's own
  host.With([&] {
    lot->CmdDropItem();
    return 0;
  });
  ASSERT_TRUE(StepUntil(All(), [&] { return Backpacks(bo) == 2; }));
  std::vector<std::string> texts;
  for (ItemBackpack* pack : WorldItems<ItemBackpack>(host, "ItemBackpack(Clone)")) texts.push_back(pack->SyncItemdata);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "BK1,|6,|-1,|-1,"), texts.end());
}

// A table with too few counts has all of them replaced, so even the 5 that was given becomes 1.
// Surplus counts are left as they are.
TEST(LootTable, ATableWithTooFewCountsDropsOneOfEach) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.CreateScene("World");
  auto& loot = runtime.CreateObject("Wolf").AddComponent<ItemDropAfterDead>();
  loot.Item = {engine::TemplateRef<ItemData>("A"), engine::TemplateRef<ItemData>("B")};
  loot.DropNum = {5};
  auto& enough = runtime.CreateObject("Bear").AddComponent<ItemDropAfterDead>();
  enough.Item = {engine::TemplateRef<ItemData>("A")};
  enough.DropNum = {5, 7};
  // The tables are put right only when the world runs, so one step has to pass before they are
  // read.
  runtime.Step(1.0f / 60);
  EXPECT_EQ(loot.DropNum, (std::vector<int>{1, 1}));
  EXPECT_EQ(enough.DropNum, (std::vector<int>{5, 7}));
}

}  // namespace
}  // namespace borvek
