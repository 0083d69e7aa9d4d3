// Storage boxes over real sockets: the zombieland box by the first spawn point, opened through
// the interaction ray, traded with by a host and two players; what the server refuses, what
// it hands over, and a dedicated server that keeps the box in the same order as a host.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/store/settings.h"
#include "game/characters/character_system.h"
#include "game/items/item_manager.h"
#include "game/items/item_stocker.h"
#include "game/items/object_placing.h"
#include "engine/gui/controls.h"
#include "engine/gui/rect_transform.h"
#include "engine/render/screen.h"
#include "game/items/item_crafter_manager.h"
#include "game/ui/character_hud_canvas.h"
#include "game/ui/gui_item_collector.h"
#include "game/ui/gui_item_data.h"
#include "game/ui/gui_item_loader.h"
#include "game/ui/short_manager.h"
#include "game/ui/tooltip_panels.h"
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

// The text form of an inventory: kinds, counts and two more numbers per entry, in sections split
// by "|" with a "," after each entry. Here the box holds six wood (BK0), three stones (BK1) and
// four berries (BK2). An inventory without entries reads "|||".
const std::string kStartingContents = "BK0,BK1,BK2,|6,3,4,|-1,-1,-1,|-1,-1,-1,";

// Null until the peer has the box, so waits that run before the match is up test the result first.
ItemStocker* SpawnBox(Peer& peer) {
  for (ItemStocker* box : peer.rt.FindObjectsOfType<ItemStocker>())
    if (box->gameObject().name() == "Spawn Box") return box;
  return nullptr;
}

// The network id is the same on every peer, so an id read from the owner finds the server's copy
// of that character. Null when this peer has no such object.
CharacterSystem* Character(Peer& peer, std::uint32_t netId) {
  engine::GameObject* object = engine::NetworkSystem::Of(peer.rt).FindGameObject(netId);
  return object ? object->GetComponent<CharacterSystem>() : nullptr;
}

// Kinds come from the peer's own item manager, so a pointer taken from one peer must not be handed
// to another's inventory.
ItemData* Kind(Peer& peer, const std::string& id) {
  return peer.With([&] { return Borvek::Get().itemManager->GetItemDataByID(id); });
}

int Held(Peer& owner, const std::string& id) {
  return owner.With([&] { return owner.playing()->inventory->GetItemNum(Kind(owner, id)); });
}

// Puts the owner's character `offset` from the box and waits until the server sees it there.
void StandAt(std::vector<Peer*> peers, Peer& host, Peer& owner, engine::Vector3 offset) {
  const std::uint32_t id = owner.playing()->netId();
  // Measured from the host's box, so the distance that the server sees is the one the test asked
  // for.
  const engine::Vector3 at = SpawnBox(host)->transform().position() + offset;
  // The server is told, as it would be of a save: its move check measures from there, so a
  // jump of metres is not refused as too fast when the machine is slow.
  host.With([&] {
    Character(host, id)->ExpectMoveTo(at);
    return 0;
  });
  ASSERT_TRUE(StepUntil(peers, [&] {
    // Set again on each poll, so that falling or being pushed in the meantime does not leave the
    // character elsewhere.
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
    // The ray starts 0.3 above the character's position and points at the box's position, so the
    // player must stand with nothing in between.
    const engine::Vector3 eye = owner.playing()->transform().position() + engine::Vector3{0, 0.3f, 0};
    owner.playing()->Interactive(eye, engine::math::Normalized(SpawnBox(owner)->transform().position() - eye));
    return 0;
  });
  // Both links count: the client works on its own copy of the box, and the server refuses trade
  // commands from a player without a link. Each link is compared with the box of its own peer.
  return StepUntil(peers, [&] {
    return owner.playing()->inventory->PeerTrade.get() == SpawnBox(owner)->inventory.get() &&
           Character(host, id)->inventory->PeerTrade.get() == SpawnBox(host)->inventory.get();
  });
}

// Built from the list of entries, unlike DataText, which is the text the box synchronises.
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
  // Written on the host only and then awaited everywhere. The ASSERT leaves just this helper,
  // though a failure still marks the test as failed.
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
      // Adding before removing leaves the player's count where it was. With 0 stones held and num
      // 2 the count goes 0, 2, 0, and the returned collector stands for the two in hand.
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
  // Read after TakeOut, so the two stones in hand are not part of it; an accepted put leaves this
  // number alone, a refused one raises it by two.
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
    // Entry 0 of Ann's copy of the box is the wood. Taking 4 of 6 leaves 2, and the entry keeps
    // its place.
    own.RemoveItemByCollectorSync(own.PeerTrade->Items[0].get(), 4);
    return 0;
  });
  EXPECT_TRUE(SeenAlike("BK0,BK1,BK2,|2,5,4,|-1,-1,-1,|-1,-1,-1,")) << Contents(host);
  // The wood is handed over by the server, so it can reach her list later than the box's new text.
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
  // No frame is stepped between the two commands, so both ask for six wood while the box still
  // shows six on either client.
  for (Peer* player : {&ann, &bo})
    player->With([&] {
      player->playing()->inventory->CmdRemoveItemSync(0, 6);
      return 0;
    });
  EXPECT_TRUE(SeenAlike("|||"));
  // An empty box is not proof enough: the extra half second gives a second handover time to
  // arrive.
  StepFor(All(), 0.5f);
  EXPECT_EQ(Held(ann, "BK0") - annWood + Held(bo, "BK0") - boWood, 6);
}

TEST_F(BoxMatch, APutIntoAFullBoxComesBack) {
  // Twelve entries of one knife each fill the box. Stones are another kind, so there is no stack
  // they could join.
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
  // After the stones are back, more time passes, so that a repeated return would show in the last
  // check.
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
    // Where the player stands when the command goes out. A case that opens the box does so from
    // 1.5 away first.
    engine::Vector3 stand;
    int position;
    int num;
  };
  // The box has three entries, so positions run from 0 to 2 and 3 is the first one past the end.
  // Each case changes one thing from a take that would be allowed.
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
    // Bo never opens the box in this test, so he is the one without a link; Ann opens it again for
    // each of her cases.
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
      // Counts below 1 are tried on the two put commands as well, where a negative number could
      // otherwise take stock away.
      if (c.num < 1) {
        own.CmdAddItemSync("BK1", c.num, -1, -1);
        own.CmdPutCollector("BK1", c.position, c.num, -1);
      }
      return 0;
    });
    // The expected result is that nothing happens, so the commands first get half a second to have
    // an effect.
    StepFor(All(), 0.5f);
    EXPECT_EQ(Contents(host), kStartingContents);
    EXPECT_EQ(SpawnBox(bo)->DataText, kStartingContents);
    EXPECT_EQ(Held(player, "BK0"), wood);
  }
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
      // Set before Host starts the match, since it decides which kind of server is started.
      server.net().dedicatedServer = dedicated;
      return 0;
    });
    server.Host("zombieland", BorvekGameType::HostLan, "Host");
    // Waits for the box and an active server rather than for a playing character, so the same
    // condition serves both modes.
    ASSERT_TRUE(StepUntil({&server}, [&] { return SpawnBox(server) && server.net().server().active(); }))
        << Lines(server.rt.log());
    ann.Join(server.net().listeningPort(), "Ann");
    ASSERT_TRUE(StepUntil({&server, &ann}, [&] { return ann.playing() != nullptr; }));
    StepFor({&server, &ann}, 0.5f);
    StandAt({&server, &ann}, server, ann, {0, 1.0f, -1.5f});
    ASSERT_TRUE(Open({&server, &ann}, server, ann));
    ann.With([&] {
      // Two wood into position 2 push out the four berries and make a second wood entry, which
      // merges with the first: 6 + 2 = 8. The stones are still at position 1, and taking one of
      // three leaves 2.
      CharacterInventory& own = *ann.playing()->inventory;
      own.CmdPutCollector("BK0", 2, 2, -1);  // wood into the berries' slot
      own.CmdRemoveItemSync(1, 1);           // one stone
      return 0;
    });
    // Equal contents alone would also hold before the commands arrive; the "|8," shows that the
    // merge has reached Ann's synchronised text.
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
    // This host ends with the inner scope, before the second one starts on the same folder, so
    // only stored data can carry the contents over.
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
    // Both boxes are spawned from one template, 2 apart, so an id copied from the template would
    // be the same for both.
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
    // The default "(none)" tells a missing key from a box stored with no entries, which reads
    // "|||".
    EXPECT_EQ(engine::Settings(host.rt).GetString(box->StockID, "(none)"), "|||");
  }
  EXPECT_FALSE(engine::Settings(host.rt).HasKey(""));
}


// ---- the item screens on a client, driven by a synthetic pointer ----

// A client with its interface, pointing and typing as a player does.
class ScreenMatch : public BoxMatch {
 protected:
  // The base constructor has already run and let the players settle. Only the two clients get a
  // GUI here; the host gets none.
  ScreenMatch() {
    for (Peer* peer : {&ann, &bo}) peer->With([&] { return &engine::GuiSystem::Install(peer->rt); });
  }
  // Install is called on each use, so pressing and releasing in separate calls relies on it
  // returning the same system for a peer.
  static engine::InputSystem& Input(Peer& peer) { return engine::InputSystem::Install(peer.rt); }
  static engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
  static engine::Rect RectOf(Peer& peer, engine::GameObject& object) {
    return peer.With([&] { return object.GetComponent<engine::RectTransform>()->ScreenRect(); });
  }
  // An object of the item screens, by its path under them.
  // A page of the display, or (from "Amount") the tooltips' amount dialog.
  static engine::GameObject* Screen(Peer& peer, const std::string& path) {
    engine::Transform* found = nullptr;
    // rfind with position 0 tests for a prefix. "Amount/Ok" is looked up under the tooltips and
    // "QuickBar/Slot2" under the HUD canvas; a path that is not there gives null.
    if (path.rfind("Amount", 0) == 0) {
      TooltipsManager* tooltips = peer.rt.FindObjectOfType<TooltipsManager>();
      found = tooltips ? tooltips->transform().Find(path) : nullptr;
    } else {
      CharacterHUDCanvas* screens = peer.rt.FindObjectOfType<CharacterHUDCanvas>();
      found = screens ? screens->transform().Find(path) : nullptr;
    }
    return found ? &found->gameObject() : nullptr;
  }
  static engine::Rect RectOf(Peer& peer, const std::string& path) {
    engine::GameObject* object = Screen(peer, path);
    // A function that returns a value cannot use ASSERT, so a missing object is recorded here and
    // an empty rectangle lets the test run on.
    EXPECT_NE(object, nullptr) << path;
    return object ? RectOf(peer, *object) : engine::Rect{};
  }
  // The trade screen's list of the player ("Inventory") or of the box ("Stock").
  static std::string ListPath(const std::string& list) {
    return list == "Stock" ? "InventoryTrade/Panel/SecondItems" : "InventoryTrade/Panel/PlayerItems";
  }
  // The slot of `list` ("Inventory" or "Stock") on the trade screen showing kind `id`.
  static engine::GameObject* SlotOf(Peer& peer, const std::string& list, const std::string& id) {
    // Null while the grid is not built or shows no such kind. Slots are made anew when the list is
    // rebuilt, so look the result up again after a trade instead of keeping it.
    engine::GameObject* grid = Screen(peer, ListPath(list) + "/Grid");
    if (!grid) return nullptr;
    for (engine::Transform* child : grid->transform().children())
      if (auto* slot = child->gameObject().GetComponent<GUIItemCollector>())
        if (slot->Item && slot->Item->Item && slot->Item->Item->ItemID == id) return &child->gameObject();
    return nullptr;
  }
  // Presses at `from`, moves in steps and lets go at `to`, one frame each.
  void Drag(std::vector<Peer*> draggers, engine::Vector2 from, engine::Vector2 to) {
    // Hovering, pressing, moving and letting go fall into separate frames, so the GUI sees the
    // pointer at each stage. From x = 100 to 200 the pointer goes 100, 130, 170, 200. The peers
    // that drag nothing are stepped too, so the trade can travel meanwhile.
    for (Peer* p : draggers) Input(*p).SetPointer(from);
    StepFor(All(), 0.02f);
    for (Peer* p : draggers) Input(*p).PressMouse(0, from);
    StepFor(All(), 0.02f);
    for (float t : {0.3f, 0.7f, 1.0f}) {
      for (Peer* p : draggers) Input(*p).SetPointer(from + (to - from) * t);
      StepFor(All(), 0.02f);
    }
    for (Peer* p : draggers) Input(*p).ReleaseMouse(0, to);
    StepFor(All(), 0.05f);
  }
  void ClickAt(Peer& peer, engine::Vector2 at) {
    Input(peer).Click(at);
    StepFor(All(), 0.05f);
  }
  // A point on the box list's background, below its slots.
  engine::Vector2 BoxBackground(Peer& peer) {
    // 20 pixels above the bottom edge, in the middle of the panel: a panel from y 100 with height
    // 400 gives 480. It works as long as the slots do not reach that far down.
    const engine::Rect r = RectOf(peer, "InventoryTrade/Panel/SecondItems");
    return {r.x + r.width / 2, r.y + r.height - 20};
  }
  void OpenScreen(Peer& player, engine::Vector3 at) {
    StandAt(All(), host, player, at);
    ASSERT_TRUE(Open(All(), host, player));
    // The box must contain BK0 for this to succeed, since its slot is the sign that the box's list
    // has been drawn.
    ASSERT_TRUE(StepUntil(All(), [&] {
      engine::GameObject* page = Screen(player, "InventoryTrade");
      return page && page->activeInHierarchy() && SlotOf(player, "Stock", "BK0");
    })) << "the trade screen opens with the box's list";
    ASSERT_TRUE(StepUntil(All(), [&] {
      engine::GameObject* grid = Screen(player, "InventoryTrade/Panel/PlayerItems/Grid");
      // One slot per entry is expected, so this helper suits an inventory without entries that the
      // grid leaves out, such as emptied ones.
      return grid && grid->transform().children().size() == player.playing()->inventory->Items.size();
    })) << "and with the player's";
  }
  static void Give(Peer& owner, const std::string& id, int num) {
    owner.With([&] { return owner.playing()->inventory->AddItemByItemData(Kind(owner, id), num, -1, -1); });
  }
  static int Total(Peer& owner, Peer& host, const std::string& id) {
    // Adds the host's box to what the owner holds, so a move between the two leaves the total
    // alone. Another player's holdings are not counted.
    int inBox = 0;
    for (const auto& e : SpawnBox(host)->inventory->Items)
      if (e && e->Item && e->Item->ItemID == id) inBox += e->Num;
    return Held(owner, id) + inBox;
  }
};

TEST_F(ScreenMatch, AStackGoesIntoTheBoxByTheAmountDialogAndTheRestOntoTheQuickBar) {
  ASSERT_TRUE(SeenAlike(kStartingContents));
  Give(ann, "BK13", 5);
  OpenScreen(ann, {0, 1.0f, -1.5f});
  ASSERT_TRUE(StepUntil(All(), [&] { return SlotOf(ann, "Inventory", "BK13") != nullptr; }));
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK13"))), BoxBackground(ann));
  engine::GameObject* dialog = Screen(ann, "Amount");
  ASSERT_TRUE(dialog && dialog->activeInHierarchy()) << "the amount dialog waits";
  auto* field = Screen(ann, "Amount/Number")->GetComponent<engine::InputField>();
  EXPECT_EQ(field->text, "5") << "pre-filled with the whole stack";
  // The click puts the focus into the field; one Backspace then clears the single digit "5" before
  // "2" is typed.
  ClickAt(ann, Centre(RectOf(ann, "Amount/Number")));
  Input(ann).TapKey(engine::Key::Backspace);
  Input(ann).TypeText("2");
  StepFor(All(), 0.05f);
  EXPECT_EQ(field->text, "2");
  StepFor(All(), 0.2f);
  EXPECT_EQ(Held(ann, "BK13"), 5) << "nothing moves before \"Ok\"";
  ClickAt(ann, Centre(RectOf(ann, "Amount/Ok")));
  const std::string withApples = "BK0,BK1,BK2,BK13,|6,3,4,2,|-1,-1,-1,-1,|-1,-1,-1,-1,";
  EXPECT_TRUE(SeenAlike(withApples)) << Contents(host);
  EXPECT_EQ(Held(ann, "BK13"), 3);
  EXPECT_EQ(engine::Settings(host.rt).GetString(SpawnBox(host)->StockID), withApples);
  EXPECT_NE(Lines(ann.rt.log()).find("Trade Apple to 2"), std::string::npos) << Lines(ann.rt.log());

  // The trade rebuilds the list, so the slot is awaited and looked up again before the next drag.
  ASSERT_TRUE(StepUntil(All(), [&] { return SlotOf(ann, "Inventory", "BK13") != nullptr; }));
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK13"))), Centre(RectOf(ann, "QuickBar/Slot2")));
  CharacterInventory& own = *ann.playing()->inventory;
  // Bar slots count from 0 and number keys from 1, so Slot2 is index 2 and answers to key 3.
  const ItemCollector* apples = own.GetItemByShortCutIndex(2);
  ASSERT_NE(apples, nullptr) << "bound to bar slot 2";
  EXPECT_EQ(apples->Item->ItemID, "BK13");
  EXPECT_EQ(apples->Num, 3);
  Input(ann).TapKey(engine::Key::Alpha3);
  StepFor(All(), 0.1f);
  // Compared by address: what is held must be the very entry on the bar, not an equal copy of it.
  EXPECT_EQ(own.collectorAttachedTemp.lock().get(), apples) << "key 3 equips bar slot 2";
}

TEST_F(ScreenMatch, SwapsWithTheBoxMakeNothingAndLoseNothing) {
  ASSERT_TRUE(SeenAlike(kStartingContents));
  Give(ann, "BK13", 4);
  OpenScreen(ann, {0, 1.0f, -1.5f});
  ASSERT_TRUE(StepUntil(All(), [&] { return SlotOf(ann, "Inventory", "BK13") != nullptr; }));
  // Own apples onto the box's stone slot: the box slot takes the apples, the stone comes over.
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK13"))), Centre(RectOf(ann, *SlotOf(ann, "Stock", "BK1"))));
  // A drop on a slot exchanges whole stacks without the amount dialog: four apples go to position
  // 1 and three stones come over.
  EXPECT_TRUE(SeenAlike("BK0,BK13,BK2,|6,4,4,|-1,-1,-1,|-1,-1,-1,")) << Contents(host);
  EXPECT_TRUE(StepUntil(All(), [&] { return Held(ann, "BK1") == 3 && Held(ann, "BK13") == 0; }));
  // Two box slots: they change places on the server, and so on every copy.
  ASSERT_TRUE(StepUntil(All(), [&] { return SlotOf(ann, "Stock", "BK2") && SlotOf(ann, "Stock", "BK0"); }));
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Stock", "BK0"))), Centre(RectOf(ann, *SlotOf(ann, "Stock", "BK2"))));
  // Entries 0 and 2 trade places with their counts, 6,4,4 becoming 4,4,6, while the apples in the
  // middle stay.
  EXPECT_TRUE(SeenAlike("BK2,BK13,BK0,|4,4,6,|-1,-1,-1,|-1,-1,-1,")) << Contents(host);
  EXPECT_EQ(Held(ann, "BK1"), 3);
  EXPECT_EQ(Total(ann, host, "BK0"), 6);
  EXPECT_EQ(Total(ann, host, "BK13"), 4);
}

TEST_F(ScreenMatch, APutIntoAFullBoxComesBack) {
  host.With([&] {
    SpawnBox(host)->inventory->Limited = true;
    // Three slots for three kinds: the box is full, and the apples have no stack to join. The
    // limit is set on the host, where the put is decided.
    SpawnBox(host)->inventory->LimitedSlot = 3;
    return 0;
  });
  ASSERT_TRUE(SeenAlike(kStartingContents));
  Give(ann, "BK13", 5);
  OpenScreen(ann, {0, 1.0f, -1.5f});
  ASSERT_TRUE(StepUntil(All(), [&] { return SlotOf(ann, "Inventory", "BK13") != nullptr; }));
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK13"))), BoxBackground(ann));
  ClickAt(ann, Centre(RectOf(ann, "Amount/Ok")));
  EXPECT_TRUE(StepUntil(All(), [&] { return Held(ann, "BK13") == 5; })) << "handed back";
  // The count is read once more after a pause, so a late loss or a second return would show.
  StepFor(All(), 0.3f);
  EXPECT_EQ(Held(ann, "BK13"), 5);
  EXPECT_TRUE(SeenAlike(kStartingContents)) << Contents(host);
}

TEST_F(ScreenMatch, TwoPlayersTakingTheLastItemAtOnceOneGetsIt) {
  SetContents("BK0,|1,|-1,|-1,");
  OpenScreen(ann, {0.4f, 1.0f, -1.5f});
  OpenScreen(bo, {-0.4f, 1.0f, -1.5f});
  auto fromBox = [&](Peer& p) { return Centre(RectOf(p, *SlotOf(p, "Stock", "BK0"))); };
  auto ownList = [&](Peer& p) {
    const engine::Rect r = RectOf(p, "InventoryTrade/Panel/PlayerItems");
    return engine::Vector2{r.x + r.width / 2, r.y + r.height - 20};
  };
  // Drag sends its draggers between the same two points, while here each player has start and end
  // points of their own, so the steps are written out.
  const engine::Vector2 annFrom = fromBox(ann), boFrom = fromBox(bo);
  Input(ann).SetPointer(annFrom);
  Input(bo).SetPointer(boFrom);
  StepFor(All(), 0.02f);
  Input(ann).PressMouse(0, annFrom);
  Input(bo).PressMouse(0, boFrom);
  StepFor(All(), 0.02f);
  for (float t : {0.3f, 0.7f, 1.0f}) {
    Input(ann).SetPointer(annFrom + (ownList(ann) - annFrom) * t);
    Input(bo).SetPointer(boFrom + (ownList(bo) - boFrom) * t);
    StepFor(All(), 0.02f);
  }
  Input(ann).ReleaseMouse(0, ownList(ann));
  Input(bo).ReleaseMouse(0, ownList(bo));
  StepFor(All(), 0.05f);
  // Both press "Ok" in the same frame.
  Input(ann).Click(Centre(RectOf(ann, "Amount/Ok")));
  // Click is used without ClickAt, which would step a frame after the first press and could give
  // Ann the item before Bo asks.
  Input(bo).Click(Centre(RectOf(bo, "Amount/Ok")));
  EXPECT_TRUE(SeenAlike("|||"));
  StepFor(All(), 0.5f);
  EXPECT_EQ(Held(ann, "BK0") + Held(bo, "BK0"), 1) << "one of them got it";
}


// The plain window of F2, at two screen sizes: where it draws, and what "X" drops.
TEST_F(ScreenMatch, ThePlainWindowDropsOnePickUpNeverMoreThanTheStack) {
  struct Case {
    // quantity is what one pick-up holds. From 10 apples with quantity 1 one is dropped; from 3
    // with quantity 5 only the 3 there are.
    int width, height, held, quantity, dropped;
  } cases[] = {{1280, 720, 10, 1, 1}, {1281, 721, 3, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ann.With([&] {
      engine::Screen::Of(ann.rt).SetResolution(c.width, c.height, false);
      ann.playing()->inventory->RemoveAllItem();
      Kind(ann, "BK13")->Quantity = c.quantity;
      return 0;
    });
    Give(ann, "BK13", c.held);
    auto find = [&](const std::string& text) -> std::optional<engine::Rect> {
      for (const engine::DrawItem& d : ann.rt.GetSystem<engine::GuiSystem>()->lastFrame())
        if (d.text == text) return d.rect;
      return std::nullopt;
    };
    // F2 switches the window over, and in the second case it is still open, so the key is pressed
    // only when the window is closed.
    if (!ann.playing()->inventory->Toggle) Input(ann).TapKey(engine::Key::F2);
    StepFor(All(), 0.05f);
    ASSERT_TRUE(ann.playing()->inventory->Toggle) << "F2 shows the window";
    // cx, cy = 640, 360 at both sizes: integer halves.
    EXPECT_EQ(find("Items"), (engine::Rect{405, 135, 100, 35}));
    EXPECT_EQ(find("Craft"), (engine::Rect{510, 135, 100, 35}));
    const auto row = find("Apple <color=lime>x " + std::to_string(c.held) + "</color>");
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, (engine::Rect{435, 185, 200, 30}));
    const auto drop = find("X");
    ASSERT_TRUE(drop);
    ClickAt(ann, Centre(*drop));
    EXPECT_EQ(Held(ann, "BK13"), c.held - c.dropped);
    EXPECT_TRUE(StepUntil(All(), [&] {
      int lying = 0;
      // Adds up quantities instead of counting objects, since one pick-up can stand for several
      // apples.
      for (ItemData* item : test::NetworkedItems(host, "ItemApple(Clone)")) lying += item->Quantity;
      return lying == c.dropped;
    })) << "the world gets what left the stack";
    host.With([&] {
      for (ItemData* item : test::NetworkedItems(host, "ItemApple(Clone)")) host.net().server().Destroy(item->gameObject());
      return 0;
    });
    StepFor(All(), 0.1f);
  }
  Input(ann).TapKey(engine::Key::F2);
  StepFor(All(), 0.05f);
  EXPECT_FALSE(ann.playing()->inventory->Toggle);
  for (const engine::DrawItem& d : ann.rt.GetSystem<engine::GuiSystem>()->lastFrame()) EXPECT_NE(d.text, "Items");
}


// Drops onto the quick bar: only own entries bind, an empty slot takes one, bar onto bar swaps
// once, and an empty side changes nothing.
TEST_F(ScreenMatch, TheQuickBarTakesOnlyOwnEntries) {
  ASSERT_TRUE(SeenAlike(kStartingContents));
  Give(ann, "BK13", 3);
  Give(ann, "BK12", 2);
  OpenScreen(ann, {0, 1.0f, -1.5f});
  CharacterInventory& own = *ann.playing()->inventory;
  auto bar = [&](int i) { return Centre(RectOf(ann, "QuickBar/Slot" + std::to_string(i))); };
  auto shortcutOf = [&](const std::string& id) {
    for (const auto& e : own.Items)
      if (e && e->Item && e->Item->ItemID == id) return e->Shortcut;
    // -9 means that the kind is not held, which keeps it apart from -1, an entry bound to no slot.
    return -9;
  };
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Stock", "BK0"))), bar(0));
  EXPECT_EQ(ann.With([&] { return own.GetItemByShortCutIndex(0); }), nullptr) << "a box entry stays off the bar";
  EXPECT_TRUE(SeenAlike(kStartingContents));
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK13"))), bar(1));
  EXPECT_EQ(shortcutOf("BK13"), 1) << "an empty slot takes the entry";
  Drag({&ann}, bar(1), bar(3));
  EXPECT_EQ(shortcutOf("BK13"), 1) << "an empty side has nothing to swap";
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK12"))), bar(3));
  EXPECT_EQ(shortcutOf("BK12"), 3);
  // BK13 is on 1 and BK12 on 3. One swap gives 3 and 1; handling the drop twice would bring the
  // old places back.
  Drag({&ann}, bar(1), bar(3));
  EXPECT_EQ(shortcutOf("BK13"), 3) << "bar onto bar swaps once";
  EXPECT_EQ(shortcutOf("BK12"), 1);
  // The registry holds the world's quick bar, which a revival frees.
  ShortManager* shortcuts = ann.With([] { return Borvek::Get().ShortManager.get(); });
  ASSERT_NE(shortcuts, nullptr);
  EXPECT_EQ(shortcuts->Short.size(), 5u);
}


// The player's list as a grid of 80 px cells, 3 px apart, five to a row.
TEST_F(ScreenMatch, TheGridPlacesListedEntriesRowByRow) {
  OpenScreen(ann, {0, 1.0f, -1.5f});
  CharacterInventory& own = *ann.playing()->inventory;
  engine::GameObject* grid = Screen(ann, "InventoryTrade/Panel/PlayerItems/Grid");
  ASSERT_NE(grid, nullptr);
  auto* loader = Screen(ann, "InventoryTrade/Panel/PlayerItems")->GetComponent<GUIPlayerItemLoader>();
  ASSERT_NE(loader, nullptr);
  const int columns = loader->Size;  // as many as the shipped page fits
  ASSERT_GT(columns, 0);
  auto slots = [&] {
    std::vector<GUIItemCollector*> found;
    for (engine::Transform* child : grid->transform().children())
      if (auto* slot = child->gameObject().GetComponent<GUIItemCollector>()) found.push_back(slot);
    return found;
  };
  // Kinds that stack, so each takes one entry.
  std::vector<std::string> ids;
  ann.With([&] {
    // Walks catalogue numbers 0 to 20; a missing number or a kind that does not stack is passed
    // over. The largest case needs 11 kinds.
    for (int k = 0; k < 21; ++k)
      if (ItemData* kind = Borvek::Get().itemManager->GetItem(k); kind && kind->Stack) ids.push_back(kind->ItemID);
    return 0;
  });
  ASSERT_GE(ids.size(), 11u);
  // Empties the inventory and gives it `kinds` entries: one piece of the first kind and two of the
  // others, so that slot 0 has no number to show and slot 1 has. The unlisted pair goes in after
  // the first entry, where a cell wrongly given to it would shift the later ones.
  auto fill = [&](int kinds, bool withUnlisted) {
    ann.With([&] {
      own.RemoveAllItem();
      for (int k = 0; k < kinds; ++k) {
        if (withUnlisted && k == 1) {
          // An emptied entry and one of no catalogue kind take no cell.
          own.Items.push_back(std::make_shared<ItemCollector>(ItemCollector{Kind(ann, "BK20"), 20, 0, -1, false, -1, 0}));
          own.Items.push_back(std::make_shared<ItemCollector>(ItemCollector{Kind(ann, "BK19"), -1, 4, -1, false, -1, 0}));
        }
        own.AddItemByItemData(Kind(ann, ids[static_cast<std::size_t>(k)]), k == 0 ? 1 : 2, -1, -1);
      }
      return 0;
    });
    StepFor(All(), 0.1f);
  };
  const struct {
    int kinds;
    bool withUnlisted;
    // A row takes 83, the cell of 80 and a gap of 3. With five columns the grid gets kinds / 5 + 1
    // rows: 5 kinds give 2 rows and 166, 11 give 3 and 249, and none gives 1 and 83.
    float height;
  } cases[] = {{5, false, 166}, {6, true, 166}, {11, false, 249}, {0, false, 83}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kinds) + " kinds");
    fill(c.kinds, c.withUnlisted);
    const std::vector<GUIItemCollector*> shown = slots();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.kinds));
    for (int i = 0; i < c.kinds; ++i) {
      auto* rect = shown[static_cast<std::size_t>(i)]->GetComponent<engine::RectTransform>();
      // Entry 7 with five columns is column 2 in row 1: x = 3 + 2 * 83 = 169 and y = -(3 + 83) =
      // -86. y falls as the rows go down.
      EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{3.0f + 83.0f * static_cast<float>(i % columns),
                                                           -(3.0f + 83.0f * static_cast<float>(i / columns))}))
          << "cell " << i;
      EXPECT_EQ(shown[static_cast<std::size_t>(i)]->Item->Item->ItemID, ids[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(grid->GetComponent<engine::RectTransform>()->size().y, c.height);
    if (c.kinds > 1) {
      EXPECT_FALSE(shown[0]->Num->gameObject().activeSelf()) << "a count of 1 shows no number";
      EXPECT_TRUE(shown[1]->Num->gameObject().activeSelf());
      EXPECT_EQ(shown[1]->Num->text, "2");
    }
  }
  // Without a change of the update counter the grid stays as it is.
  fill(2, false);
  // Its address is kept: a rebuild would put a new object in its place, even with the same
  // contents.
  engine::GameObject* first = &slots()[0]->gameObject();
  ann.With([&] {
    // Pushed straight into the list, which leaves the update counter as it was.
    own.Items.push_back(std::make_shared<ItemCollector>(ItemCollector{Kind(ann, "BK7"), 7, 3, -1, false, -1, 0}));
    return 0;
  });
  StepFor(All(), 0.1f);
  EXPECT_EQ(slots().size(), 2u);
  EXPECT_EQ(&slots()[0]->gameObject(), first);
  ann.With([&] {
    // Raising the counter is what makes the grid read the list again, and the third entry appears.
    own.NetworkUpdateCount(own.UpdateCount + 1);
    return 0;
  });
  StepFor(All(), 0.1f);
  EXPECT_EQ(slots().size(), 3u);
}


// Drops that must change nothing: own onto own background, box onto box background, a bar slot
// onto a list slot, and either way between a "Shop" list and the player's.
TEST_F(ScreenMatch, DropsThatMustChangeNothing) {
  ASSERT_TRUE(SeenAlike(kStartingContents));
  Give(ann, "BK13", 3);
  Give(ann, "BK12", 2);
  OpenScreen(ann, {0, 1.0f, -1.5f});
  CharacterInventory& own = *ann.playing()->inventory;
  const std::string ownText = ann.With([&] { return own.GetItemDataText(); });
  auto ownBackground = [&] {
    const engine::Rect r = RectOf(ann, "InventoryTrade/Panel/PlayerItems");
    return engine::Vector2{r.x + r.width / 2, r.y + r.height - 20};
  };
  auto dialogShown = [&] {
    engine::GameObject* dialog = Screen(ann, "Amount");
    return dialog && dialog->activeInHierarchy();
  };
  auto unchanged = [&](const char* what) {
    StepFor(All(), 0.2f);
    EXPECT_FALSE(dialogShown()) << what;
    EXPECT_EQ(ann.With([&] { return own.GetItemDataText(); }), ownText) << what;
    EXPECT_TRUE(SeenAlike(kStartingContents)) << what;
  };
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK13"))), ownBackground());
  unchanged("own slot onto its own list");
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Stock", "BK0"))), BoxBackground(ann));
  unchanged("box slot onto its own list");
  Drag({&ann}, Centre(RectOf(ann, "QuickBar/Slot0")), Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK12"))));
  unchanged("a bar slot onto a list slot");
  // The box shown as a shop: its slots may not be given away, nor take anything.
  ann.With([&] {
    // Only Ann's view changes: the same box inventory is opened again under the name "Shop", which
    // the drop rules go by.
    Screen(ann, "InventoryTrade/Panel/SecondItems")->GetComponent<GUIIStockItemLoader>()->OpenInventory(SpawnBox(ann)->inventory.get(), "Shop");
    return 0;
  });
  StepFor(All(), 0.05f);
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Stock", "BK0"))), Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK13"))));
  unchanged("a shop slot onto an own slot");
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK13"))), Centre(RectOf(ann, *SlotOf(ann, "Stock", "BK0"))));
  unchanged("an own slot onto a shop slot");
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Stock", "BK0"))), ownBackground());
  // A drop on the list's background opens the dialog for a shop entry too, so the refusal has to
  // come after "Ok".
  ASSERT_TRUE(dialogShown()) << "the dialog asks, but a shop's entry does not move";
  ClickAt(ann, Centre(RectOf(ann, "Amount/Ok")));
  unchanged("a shop slot onto the own list");
}

// Two own slots swap in place on the owner's device; the box is not asked.
TEST_F(ScreenMatch, OwnSlotsSwapInPlace) {
  Give(ann, "BK13", 3);
  Give(ann, "BK12", 2);
  OpenScreen(ann, {0, 1.0f, -1.5f});
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK13"))), Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK12"))));
  // The text covers the whole inventory: the two entries have changed places with their counts,
  // 3,2 becoming 2,3, and nothing else is held.
  EXPECT_EQ(ann.With([&] { return ann.playing()->inventory->GetItemDataText(); }), "BK12,BK13,|2,3,|-1,-1,|-1,-1,");
  EXPECT_TRUE(SeenAlike(kStartingContents));
}

// A second drop onto the box while the dialog waits takes the first one's place.
TEST_F(ScreenMatch, ASecondDropReplacesTheWaitingOne) {
  ASSERT_TRUE(SeenAlike(kStartingContents));
  Give(ann, "BK13", 3);
  Give(ann, "BK12", 2);
  OpenScreen(ann, {0, 1.0f, -1.5f});
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK13"))), BoxBackground(ann));
  Drag({&ann}, Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK12"))), BoxBackground(ann));
  // The field shows the size of the second stack, 2 and not 3, so the dialog now belongs to BK12.
  EXPECT_EQ(Screen(ann, "Amount/Number")->GetComponent<engine::InputField>()->text, "2");
  ClickAt(ann, Centre(RectOf(ann, "Amount/Ok")));
  EXPECT_TRUE(SeenAlike("BK0,BK1,BK2,BK12,|6,3,4,2,|-1,-1,-1,-1,|-1,-1,-1,-1,")) << Contents(host);
  StepFor(All(), 0.3f);
  EXPECT_EQ(Held(ann, "BK13"), 3) << "the first drop moved nothing";
  EXPECT_EQ(Held(ann, "BK12"), 0);
  int trades = 0;
  for (const auto& line : ann.rt.log().captured()) trades += line.text.rfind("Trade ", 0) == 0;
  EXPECT_EQ(trades, 1) << "one dialog, one trade";
}

// The drag icon follows the pointer and hides when its slot is rebuilt away mid-drag.
TEST_F(ScreenMatch, TheDragIconFollowsAndHidesWithItsSlot) {
  Give(ann, "BK13", 3);
  OpenScreen(ann, {0, 1.0f, -1.5f});
  const engine::Vector2 from = Centre(RectOf(ann, *SlotOf(ann, "Inventory", "BK13")));
  Input(ann).SetPointer(from);
  StepFor(All(), 0.02f);
  Input(ann).PressMouse(0, from);
  StepFor(All(), 0.02f);
  // The steps are written out because the button has to stay down while the icon is looked at.
  Input(ann).SetPointer(from + engine::Vector2{60, 40});
  StepFor(All(), 0.02f);
  engine::GameObject* icon = Screen(ann, "DragIcon");
  ASSERT_TRUE(icon && icon->activeInHierarchy());
  EXPECT_EQ(Centre(RectOf(ann, *icon)), (from + engine::Vector2{60, 40}));
  ann.With([&] {
    // Raising the update counter rebuilds the list and so removes the slot being dragged, with the
    // button still down.
    ann.playing()->inventory->NetworkUpdateCount(ann.playing()->inventory->UpdateCount + 1);
    return 0;
  });
  StepFor(All(), 0.05f);
  EXPECT_FALSE(icon->activeSelf()) << "its slot is gone";
  Input(ann).ReleaseMouse(0, from + engine::Vector2{60, 40});
  StepFor(All(), 0.05f);
}


// The plain window's crafting tabs, and only the local player's own copy draws it.
TEST_F(ScreenMatch, ThePlainWindowCraftsWithTheChosenRecipe) {
  auto drawn = [&] { return ann.rt.GetSystem<engine::GuiSystem>()->lastFrame(); };
  // nth counts down only on items whose text matches, so find("Craft", 1) gives the second "Craft"
  // of the frame. The first is the tab, the second a button drawn after it.
  auto find = [&](const std::string& text, int nth = 0) -> std::optional<engine::Rect> {
    for (const engine::DrawItem& d : drawn())
      if (d.text == text && nth-- == 0) return d.rect;
    return std::nullopt;
  };
  auto count = [&](const std::string& text) {
    int n = 0;
    for (const engine::DrawItem& d : drawn()) n += d.text == text;
    return n;
  };
  // Bo's copy on Ann's device shows nothing, even with its Toggle set.
  ann.With([&] {
    for (CharacterSystem* c : ann.characters())
      if (c != ann.playing()) c->inventory->Toggle = true;
    return 0;
  });
  StepFor(All(), 0.05f);
  EXPECT_EQ(count("Items"), 0) << "not mine";
  Input(ann).TapKey(engine::Key::F2);
  StepFor(All(), 0.05f);
  EXPECT_EQ(count("Items"), 1);
  ClickAt(ann, Centre(*find("Craft")));  // the tab
  ASSERT_TRUE(find("Wooden wall"));
  EXPECT_EQ(*find("Wooden wall"), (engine::Rect{435, 185, 200, 30})) << "recipe 0 at row 0";
  ClickAt(ann, Centre(*find("Craft", 1)));  // recipe 0's button
  EXPECT_EQ(*find("Wood  <color=silver>X 4</color>"), (engine::Rect{435, 185, 200, 30}));
  EXPECT_TRUE(find("<color=red>Need 4</color>"));
  ClickAt(ann, Centre(*find("Craft", 1)));  // the bottom button: short of wood, nothing starts
  EXPECT_FALSE(ann.With([] { return Borvek::Get().itemCraftManager->crafting; }));
  // Exactly the four that the recipe needs, so the last check can tell whether a cancelled craft
  // used up wood.
  Give(ann, "BK0", 4);
  StepFor(All(), 0.05f);
  EXPECT_TRUE(find("<color=lime>Ready</color>"));
  const auto craft = find("Craft", 1);
  ASSERT_TRUE(craft);
  EXPECT_EQ(*craft, (engine::Rect{425, 485, 430, 40}));
  ClickAt(ann, Centre(*craft));
  ASSERT_TRUE(ann.With([] { return Borvek::Get().itemCraftManager->crafting; }));
  // Waiting for less than 4.75 s left makes the whole-second display tell: cut off it reads 4,
  // while rounding would give 5.
  StepUntil(All(), [&] { return ann.With([] { return Borvek::Get().itemCraftManager->CraftingDuration < 4.75f; }); });
  StepFor(All(), 0.02f);
  EXPECT_TRUE(find("Crafting.. 4 s.")) << "4.7 s left";
  ClickAt(ann, Centre(*find("Cancel")));
  EXPECT_FALSE(ann.With([] { return Borvek::Get().itemCraftManager->crafting; }));
  EXPECT_EQ(Held(ann, "BK0"), 4);
}

// The ingredient view reads the local player's own inventory, not another's of the same name.
TEST_F(ScreenMatch, TheIngredientViewReadsThePlayingCharacter) {
  // Bo's nine would meet the need of two at once, so a view reading the wrong inventory would
  // light the bar straight away.
  Give(bo, "BK0", 9);
  Give(ann, "BK0", 1);
  engine::GameObject* bar = nullptr;
  GUIItemDataNeed* view = ann.With([&] {
    engine::GameObject& object = ann.rt.CreateObject("Ingredient");
    bar = &ann.rt.CreateObject("Enough");
    auto* need = &object.AddComponent<GUIItemDataNeed>();
    need->Item = Kind(ann, "BK0");
    need->Need = 2;
    need->BarActive = {bar};
    return need;
  });
  StepFor(All(), 0.05f);
  EXPECT_EQ(view->Inventory.get(), ann.playing()->inventory.get());
  EXPECT_FALSE(bar->activeSelf()) << "Ann holds 1 of 2";
  Give(ann, "BK0", 1);
  StepFor(All(), 0.05f);
  EXPECT_TRUE(bar->activeSelf());
}


// Slot 1 of the bar is used once by itself as soon as something is held, unless the player
// already holds another entry.
TEST_F(ScreenMatch, TheFirstBarSlotIsUsedOnceAtTheStart) {
  CharacterInventory& own = *ann.playing()->inventory;
  auto* first = Screen(ann, "QuickBar/Slot0")->GetComponent<DropShortcut>();
  ASSERT_TRUE(first->first);
  ann.With([&] {
    own.AddItemByItemData(Kind(ann, "BK8"), 1, -1, 0);  // an axe on slot 0
    // Something is in hand but no entry is attached, which is the state in which the bar acts by
    // itself.
    own.EquipItemByItemIndex(6);                       // a rifle in hand, of no entry
    return 0;
  });
  ASSERT_TRUE(StepUntil(All(), [&] { return !first->first; }));
  EXPECT_TRUE(first->IsUsed);
  EXPECT_EQ(own.collectorAttachedTemp.lock().get(), ann.With([&] { return own.GetItemByShortCutIndex(0); }));
}

TEST(AmountField, ReadsWhatAPlayerTypes) {
  const struct {
    const char* text;
    int number;
  } cases[] = {{"3", 3}, {" +3 ", 3}, {"-2", -2}, {"abc", 0}, {"", 0}, {"99999999999", 0}, {"2x", 0}, {"+", 0}};
  // Spaces and a sign are accepted, and a negative number comes through as it is, so range checks
  // are left to the caller. Text that is not a number as a whole gives 0: "2x" is not read as 2,
  // and 99999999999, too large for a 32-bit int, is not cut to the limit.
  for (const auto& c : cases) EXPECT_EQ(ParseAmount(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
}  // namespace borvek
