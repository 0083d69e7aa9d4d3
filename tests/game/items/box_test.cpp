// Storage boxes over real sockets: the zombieland box by the first spawn point, opened through
// the interaction ray, traded with by a host and two players; what the server refuses, what
// it hands over, and a dedicated server that keeps the box in the same order as a host.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/store/settings.h"
#include "game/characters/character_system.h"
#include "game/items/item_manager.h"
#include "game/items/item_stocker.h"
#include "game/items/object_placing.h"
#include "game/ui/character_hud_canvas.h"
#include "game/ui/developer_overlay.h"
#include "match_items.h"
#include "match_peer.h"
#include "../save/save_fixture.h"

namespace borvek {
namespace {

std::string Lines(const engine::Log& log) {
  std::string out;
  for (const auto& line : log.captured()) out += line.text + "\n";
  return out;
}

using ::test::Peer;
using ::test::StepFor;
using ::test::StepUntil;

const std::string kStartingContents = "BK0,BK1,BK2,|6,3,4,|-1,-1,-1,|-1,-1,-1,";

ItemStocker* SpawnBox(Peer& peer) {
  for (ItemStocker* box : peer.rt.FindObjectsOfType<ItemStocker>())
    if (box->gameObject().name() == "Spawn Box") return box;
  return nullptr;
}

CharacterSystem* Character(Peer& peer, std::uint32_t netId) {
  engine::GameObject* object = engine::NetworkSystem::Of(peer.rt).FindGameObject(netId);
  return object ? object->GetComponent<CharacterSystem>() : nullptr;
}

ItemData* Kind(Peer& peer, const std::string& id) {
  return peer.With([&] { return Borvek::Get().itemManager->GetItemDataByID(id); });
}

int Held(Peer& owner, const std::string& id) {
  return owner.With([&] { return owner.playing()->inventory->GetItemNum(Kind(owner, id)); });
}

// Puts the owner's character `offset` from the box and waits until the server sees it there.
void StandAt(std::vector<Peer*> peers, Peer& host, Peer& owner, engine::Vector3 offset) {
  const std::uint32_t id = owner.playing()->netId();
  const engine::Vector3 at = SpawnBox(host)->transform().position() + offset;
  // The server is told, as it would be of a save: its move check measures from there, so a
  // jump of metres is not refused as too fast when the machine is slow.
  host.With([&] {
    Character(host, id)->ExpectMoveTo(at);
    return 0;
  });
  ASSERT_TRUE(StepUntil(peers, [&] {
    owner.With([&] {
      owner.playing()->transform().SetPosition(at);
      return 0;
    });
    // Across the ground: the ground decides the height.
    engine::Vector3 off = Character(host, id)->transform().position() - at;
    off.y = 0;
    return engine::math::Magnitude(off) < 0.3f;
  })) << Lines(owner.rt.log());
}

// The owner uses the box in front of it and waits until both sides hold the link.
bool Open(std::vector<Peer*> peers, Peer& host, Peer& owner) {
  const std::uint32_t id = owner.playing()->netId();
  owner.With([&] {
    const engine::Vector3 eye = owner.playing()->transform().position() + engine::Vector3{0, 0.3f, 0};
    owner.playing()->Interactive(eye, engine::math::Normalized(SpawnBox(owner)->transform().position() - eye));
    return 0;
  });
  return StepUntil(peers, [&] {
    return owner.playing()->inventory->PeerTrade.get() == SpawnBox(owner)->inventory.get() &&
           Character(host, id)->inventory->PeerTrade.get() == SpawnBox(host)->inventory.get();
  });
}

std::string Contents(Peer& peer) {
  return peer.With([&] { return SpawnBox(peer)->inventory->GetItemDataText(); });
}

class BoxMatch : public test::ThreePlayerMatch {
 protected:
  BoxMatch() { StepFor(All(), 0.5f); }  // the players' saves come back first

  // Every copy of the box holds `text`, both as its synchronised text and as its list.
  bool SeenAlike(const std::string& text) {
    return StepUntil(All(), [&] {
      for (Peer* peer : All())
        if (SpawnBox(*peer)->DataText != text || Contents(*peer) != text) return false;
      return true;
    });
  }
  void SetContents(const std::string& text) {
    host.With([&] {
      SpawnBox(host)->inventory->SetItemsFromText(text);
      return 0;
    });
    ASSERT_TRUE(SeenAlike(text)) << Contents(host);
  }
  // The player's own list as a client would hold it before a put: taken out first.
  static ItemCollector TakeOut(Peer& owner, const std::string& id, int num) {
    return owner.With([&] {
      CharacterInventory& own = *owner.playing()->inventory;
      own.AddItemByItemData(Kind(owner, id), num, -1, -1);  // so there is something to put
      own.RemoveItem(Kind(owner, id), num);
      return ItemCollector{Kind(owner, id), 0, num, -1, false, -1, 0};
    });
  }
};

TEST_F(BoxMatch, TheBoxBySpawnStartsWithItsContentsOnEveryCopy) {
  EXPECT_TRUE(SeenAlike(kStartingContents)) << Contents(host) << " / " << Contents(bo);
  EXPECT_EQ(host.With([&] { return engine::Settings(host.rt).GetString("5B0C0-1"); }), kStartingContents);
}

TEST_F(BoxMatch, PutTakeAndSwapAreSeenAlikeEverywhere) {
  ASSERT_TRUE(SeenAlike(kStartingContents));
  StandAt(All(), host, ann, {0, 1.0f, -1.5f});
  ASSERT_TRUE(Open(All(), host, ann)) << Lines(host.rt.log());
  EXPECT_TRUE(ann.rt.log().Contains("Container"));

  // Put: two stones join the box's stack.
  const ItemCollector stones = TakeOut(ann, "BK1", 2);
  const int stonesHeld = Held(ann, "BK1");
  ann.With([&] {
    ann.playing()->inventory->AddItemByCollectorSync(stones);
    return 0;
  });
  EXPECT_TRUE(SeenAlike("BK0,BK1,BK2,|6,5,4,|-1,-1,-1,|-1,-1,-1,")) << Contents(host);
  EXPECT_EQ(Held(ann, "BK1"), stonesHeld);

  // Take: four of the wood; the server hands over exactly those.
  const int woodHeld = Held(ann, "BK0");
  ann.With([&] {
    CharacterInventory& own = *ann.playing()->inventory;
    own.RemoveItemByCollectorSync(own.PeerTrade->Items[0].get(), 4);
    return 0;
  });
  EXPECT_TRUE(SeenAlike("BK0,BK1,BK2,|2,5,4,|-1,-1,-1,|-1,-1,-1,")) << Contents(host);
  EXPECT_TRUE(StepUntil(All(), [&] { return Held(ann, "BK0") == woodHeld + 4; }));

  // Swap: a knife into the berries' slot; the berries come to the player.
  const ItemCollector knife = TakeOut(ann, "BK3", 1);
  const int berriesHeld = Held(ann, "BK2");
  ann.With([&] {
    ann.playing()->inventory->PutCollectorSync(knife, 2);
    return 0;
  });
  EXPECT_TRUE(SeenAlike("BK0,BK1,BK3,|2,5,1,|-1,-1,-1,|-1,-1,-1,")) << Contents(host);
  EXPECT_TRUE(StepUntil(All(), [&] { return Held(ann, "BK2") == berriesHeld + 4; }));
  EXPECT_EQ(host.With([&] { return engine::Settings(host.rt).GetString("5B0C0-1"); }),
            "BK0,BK1,BK3,|2,5,1,|-1,-1,-1,|-1,-1,-1,");
}

TEST_F(BoxMatch, TwoPlayersTakingTheLastStackInOneFrameGetItOnce) {
  SetContents("BK0,|6,|-1,|-1,");
  StandAt(All(), host, ann, {0, 1.0f, -1.5f});
  StandAt(All(), host, bo, {0, 1.0f, 1.5f});
  ASSERT_TRUE(Open(All(), host, ann));
  ASSERT_TRUE(Open(All(), host, bo));
  const int annWood = Held(ann, "BK0");
  const int boWood = Held(bo, "BK0");
  for (Peer* player : {&ann, &bo})
    player->With([&] {
      player->playing()->inventory->CmdRemoveItemSync(0, 6);
      return 0;
    });
  EXPECT_TRUE(SeenAlike("|||"));
  StepFor(All(), 0.5f);
  EXPECT_EQ(Held(ann, "BK0") - annWood + Held(bo, "BK0") - boWood, 6);
}

TEST_F(BoxMatch, APutIntoAFullBoxComesBack) {
  std::string full = "BK3,BK3,BK3,BK3,BK3,BK3,BK3,BK3,BK3,BK3,BK3,BK3,|1,1,1,1,1,1,1,1,1,1,1,1,|"
                     "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,|-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,";
  SetContents(full);
  StandAt(All(), host, ann, {0, 1.0f, -1.5f});
  ASSERT_TRUE(Open(All(), host, ann));
  const ItemCollector stones = TakeOut(ann, "BK1", 2);
  const int stonesHeld = Held(ann, "BK1");
  ann.With([&] {
    ann.playing()->inventory->AddItemByCollectorSync(stones);
    return 0;
  });
  EXPECT_TRUE(StepUntil(All(), [&] { return Held(ann, "BK1") == stonesHeld + 2; }));
  StepFor(All(), 0.3f);
  EXPECT_EQ(Contents(host), full);
  EXPECT_EQ(Held(ann, "BK1"), stonesHeld + 2);
}

// A client that sends trade commands as it likes: none of them changes the box, and a removal
// gives nothing.
TEST_F(BoxMatch, ACheatingClientsTradeCommandsChangeNothing) {
  ASSERT_TRUE(SeenAlike(kStartingContents));
  struct Case {
    const char* what;
    bool open;
    engine::Vector3 stand;
    int position;
    int num;
  };
  const std::vector<Case> cases = {
      {"without an open box", false, {0, 1.0f, -1.5f}, 0, 1},
      {"from 4 m", true, {0, 1.0f, -4}, 0, 1},
      {"at position -1", true, {0, 1.0f, -1.5f}, -1, 1},
      {"past the end", true, {0, 1.0f, -1.5f}, 3, 1},
      {"count 0", true, {0, 1.0f, -1.5f}, 0, 0},
      {"count -5", true, {0, 1.0f, -1.5f}, 0, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Peer& player = c.open ? ann : bo;
    StandAt(All(), host, player, {0, 1.0f, -1.5f});
    if (c.open) {
      ASSERT_TRUE(Open(All(), host, player));
    }
    StandAt(All(), host, player, c.stand);
    const int wood = Held(player, "BK0");
    player.With([&] {
      CharacterInventory& own = *player.playing()->inventory;
      own.CmdRemoveItemSync(c.position, c.num);
      if (c.num < 1) {
        own.CmdAddItemSync("BK1", c.num, -1, -1);
        own.CmdPutCollector("BK1", c.position, c.num, -1);
      }
      return 0;
    });
    StepFor(All(), 0.5f);
    EXPECT_EQ(Contents(host), kStartingContents);
    EXPECT_EQ(SpawnBox(bo)->DataText, kStartingContents);
    EXPECT_EQ(Held(player, "BK0"), wood);
  }
}

// The developer overlay on a client: opening the box shows it; its buttons take and put.
TEST_F(BoxMatch, TheOverlayTakesAndPutsThroughTheServer) {
  ann.With([&] { return &engine::GuiSystem::Install(ann.rt); });
  ASSERT_TRUE(SeenAlike(kStartingContents));
  StandAt(All(), host, ann, {0, 1.0f, -1.5f});
  ASSERT_TRUE(Open(All(), host, ann));
  StepFor(All(), 0.1f);
  auto* overlay = ann.rt.FindObjectsOfType<DeveloperOverlay>()[0];
  EXPECT_TRUE(overlay->Shown);
  auto find = [&](const std::string& text, int nth) -> const engine::DrawItem* {
    int seen = 0;
    for (const engine::DrawItem& d : ann.rt.GetSystem<engine::GuiSystem>()->lastFrame())
      if (d.text == text && seen++ == nth) return &d;
    return nullptr;
  };
  auto click = [&](const engine::DrawItem* item) {
    ASSERT_NE(item, nullptr);
    engine::InputSystem::Install(ann.rt).Click({item->rect.x + item->rect.width / 2, item->rect.y + item->rect.height / 2});
    StepFor(All(), 0.05f);
  };
  ASSERT_NE(find("Wood x6", 0), nullptr);
  const int wood = Held(ann, "BK0");
  click(find("Take", 0));
  EXPECT_TRUE(SeenAlike("BK1,BK2,|3,4,|-1,-1,|-1,-1,")) << Contents(host);
  EXPECT_TRUE(StepUntil(All(), [&] { return Held(ann, "BK0") == wood + 6; }));
  StepFor(All(), 0.1f);
  // Put the wood back: its row in the carried column has the "Put" button.
  const engine::DrawItem* row = nullptr;
  for (const engine::DrawItem& d : ann.rt.GetSystem<engine::GuiSystem>()->lastFrame())
    if (d.text.rfind("Wood x", 0) == 0 && d.rect.x < 600) row = &d;
  ASSERT_NE(row, nullptr);
  const engine::DrawItem* put = nullptr;
  for (const engine::DrawItem& d : ann.rt.GetSystem<engine::GuiSystem>()->lastFrame())
    if (d.text == "Put" && d.rect.y == row->rect.y) put = &d;
  click(put);
  EXPECT_TRUE(SeenAlike("BK1,BK2,BK0,|3,4," + std::to_string(wood + 6) + ",|-1,-1,-1,|-1,-1,-1,")) << Contents(host);
  EXPECT_EQ(Held(ann, "BK0"), 0);
  click(find("Cancel", 0));
  EXPECT_FALSE(overlay->Shown);
  EXPECT_FALSE(ann.playing()->inventory->PeerTrade);
}

TEST_F(BoxMatch, TheOpenersContainerScreenAndTheServersLinkCloseWhenThePlayerWalksAway) {
  const auto containerShown = [](Peer& peer) {
    CharacterHUDCanvas* hud = peer.With([&] { return Borvek::Get().Hud.get(); });
    return hud && hud->IsPanelOpened("InventoryTrade");
  };
  StandAt(All(), host, ann, {0, 1.0f, -1.5f});
  ASSERT_TRUE(Open(All(), host, ann));
  EXPECT_TRUE(containerShown(ann)) << "the box opens the container screen on Ann's display";
  EXPECT_FALSE(containerShown(host)) << "and on no one else's";
  EXPECT_FALSE(containerShown(bo));
  StandAt(All(), host, ann, {0, 1.0f, -4.5f});
  EXPECT_TRUE(StepUntil(All(), [&] { return !Character(host, annId)->inventory->PeerTrade; }));
  EXPECT_FALSE(ann.playing()->inventory->PeerTrade) << "the screen closes beyond its 2.8 m";
  EXPECT_FALSE(containerShown(ann)) << "the container screen closed with it";
}

// A host and a dedicated server given the same trades hold the box in the same order, and so
// does every client: a put that makes a second stack of a kind merges everywhere alike.
TEST(BoxServers, AHostAndADedicatedServerAgreeOnTheOrder) {
  std::vector<std::string> seen;
  for (bool dedicated : {false, true}) {
    SCOPED_TRACE(dedicated ? "dedicated server" : "host");
    Peer server("server"), ann("ann");
    server.With([&] {
      server.net().dedicatedServer = dedicated;
      return 0;
    });
    server.Host("zombieland", BorvekGameType::HostLan, "Host");
    ASSERT_TRUE(StepUntil({&server}, [&] { return SpawnBox(server) && server.net().server().active(); }))
        << Lines(server.rt.log());
    ann.Join(server.net().listeningPort(), "Ann");
    ASSERT_TRUE(StepUntil({&server, &ann}, [&] { return ann.playing() != nullptr; }));
    StepFor({&server, &ann}, 0.5f);
    StandAt({&server, &ann}, server, ann, {0, 1.0f, -1.5f});
    ASSERT_TRUE(Open({&server, &ann}, server, ann));
    ann.With([&] {
      CharacterInventory& own = *ann.playing()->inventory;
      own.CmdPutCollector("BK0", 2, 2, -1);  // wood into the berries' slot
      own.CmdRemoveItemSync(1, 1);           // one stone
      return 0;
    });
    ASSERT_TRUE(StepUntil({&server, &ann}, [&] { return Contents(ann) == Contents(server) && SpawnBox(ann)->DataText.find("|8,") != std::string::npos; }))
        << Contents(server) << " / " << Contents(ann);
    seen.push_back(Contents(server));
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "BK0,BK1,|8,2,|-1,-1,|-1,-1,");
  EXPECT_EQ(seen[1], seen[0]);
}

}  // namespace
}  // namespace borvek

namespace borvek {
namespace {

TEST(BoxSaves, TheSpawnBoxKeepsItsContentsOverAHostRestart) {
  ::test::TempFolder folder;
  const std::string changed = "BK1,BK3,|2,1,|-1,-1,|-1,-1,";
  {
    Peer host("host", folder.path());
    host.Host("zombieland", BorvekGameType::HostLan, "Host");
    ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() && SpawnBox(host); }));
    host.With([&] {
      SpawnBox(host)->inventory->SetItemsFromText(changed);
      return 0;
    });
    ASSERT_TRUE(StepUntil({&host}, [&] { return SpawnBox(host)->DataText == changed; }));
  }
  Peer host("host", folder.path());
  host.Host("zombieland", BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() && SpawnBox(host); }));
  StepFor({&host}, 0.2f);
  EXPECT_EQ(Contents(host), changed);
  EXPECT_EQ(SpawnBox(host)->DataText, changed);
}

TEST(BoxSaves, BoxesWithoutAnIdentifierGetFreshOnesOfTheirOwn) {
  Peer host("host");
  host.Host("zombieland", BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
  std::vector<ItemStocker*> boxes = host.With([&] {
    std::vector<ItemStocker*> made;
    engine::GameObject* original = engine::TemplateRef<engine::GameObject>("StorageBox").Get(host.rt);
    for (int i = 0; i < 2; ++i)
      made.push_back(host.net().RequestSpawnObject(original, {20.0f + 2 * i, 1, 0}, engine::math::kIdentity)
                         ->GetComponent<ItemStocker>());
    return made;
  });
  StepFor({&host}, 0.2f);
  EXPECT_FALSE(boxes[0]->StockID.empty());
  EXPECT_NE(boxes[0]->StockID, boxes[1]->StockID);
  for (ItemStocker* box : boxes) {
    EXPECT_EQ(box->placing->ItemUID, box->StockID);
    EXPECT_EQ(engine::Settings(host.rt).GetString(box->StockID, "(none)"), "|||");
  }
  EXPECT_FALSE(engine::Settings(host.rt).HasKey(""));
}

}  // namespace
}  // namespace borvek
