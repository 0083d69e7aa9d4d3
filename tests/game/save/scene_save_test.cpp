// Placed-object saves: the four texts of a world, the loader's reading of broken texts, the
// world's clearing, other worlds' keys; and over real sockets, placed storage boxes and their
// contents that come back after a restart of a host or of a headless server.
#include <gtest/gtest.h>

#include "engine/net/network_server.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/combat/fps_item_placing.h"
#include "game/items/character_inventory.h"
#include "game/items/item_manager.h"
#include "game/items/item_stocker.h"
#include "game/items/object_placing.h"
#include "game/save/scene_save.h"
#include "save_fixture.h"

namespace borvek {
namespace {

using engine::Quaternion;
using engine::Vector3;
using ::test::Peer;
using ::test::StepFor;
using ::test::StepUntil;

// ---- one machine, no network ----

class SceneSaveWorld : public ::testing::Test {
 protected:
  SceneSaveWorld() : scope_(rt) {
    rt.application().SetUseMemoryStore(true);
    rt.log().SetCapture(true);
    rt.log().SetEcho(false);
    // The scene's name becomes the prefix of the four keys, as in testworldOBJID.
    rt.CreateScene("testworld");
  }
  // The object is inactive while the component is added and its flag set, so the saver starts with
  // ClearEveryplay already in place. The step then gives it a first frame.
  SceneSave& AddSaver(bool clearEveryplay = false) {
    engine::GameObject& object = rt.CreateObject("Saver");
    object.SetActive(false);
    SceneSave& save = object.AddComponent<SceneSave>();
    save.ClearEveryplay = clearEveryplay;
    object.SetActive(true);
    rt.Step(1.0f / 60);
    return save;
  }
  // Puts an object straight into the scene, with no network and no catalogue lookup; the saver
  // needs just the two identifiers and the transform.
  void Place(const std::string& id, const std::string& uid, Vector3 at, Quaternion turn = engine::math::kIdentity) {
    engine::GameObject& object = rt.CreateObject("Placed " + uid);
    object.transform().SetPositionAndRotation(at, turn);
    ObjectPlacing& placing = object.AddComponent<ObjectPlacing>();
    placing.ItemID = id;
    placing.ItemUID = uid;
  }
  // An absent key reads as "(none)", which tells a text that was saved empty from one that was not
  // written.
  std::string Key(const std::string& name) { return engine::Settings(rt).GetString(name, "(none)"); }

  // The runtime is declared before its scope, so it is built first and destroyed last; the scope
  // must not outlive it.
  engine::Runtime rt;
  engine::Runtime::Scope scope_;
};

TEST_F(SceneSaveWorld, ThreeObjectsOneTurnedGiveTheseTexts) {
  SceneSave& save = AddSaver();
  Place("BK4", "A1-5", {1, 2, 3});
  // The constructor takes w first, while the saved text puts it last: w 0.6 and y 0.8 come out as
  // "0,0.8,0,0.6".
  Place("BK7", "A1-6", {-0.5f, 0, 4.25f}, Quaternion(0.6f, 0, 0.8f, 0));
  Place("BK4", "A2-FF", {10, 0.5f, -2});
  save.SaveObjectPlacing();
  // The four texts run in parallel: the entry at one index belongs to the same object in each.
  // Entries are ended, not just separated, by their comma or bar, so the last one has it too.
  EXPECT_EQ(Key("testworldOBJID"), "BK4,BK7,BK4,");
  EXPECT_EQ(Key("testworldOBJUID"), "A1-5,A1-6,A2-FF,");
  EXPECT_EQ(Key("testworldOBJPOS"), "1,2,3|-0.5,0,4.25|10,0.5,-2|");
  EXPECT_EQ(Key("testworldOBJROT"), "0,0,0,1|0,0.8,0,0.6|0,0,0,1|");
}

TEST_F(SceneSaveWorld, AnEmptyWorldSavesFourEmptyTexts) {
  AddSaver().SaveObjectPlacing();
  for (const char* key : {"testworldOBJID", "testworldOBJUID", "testworldOBJPOS", "testworldOBJROT"})
    EXPECT_EQ(Key(key), "") << key;
}

TEST_F(SceneSaveWorld, ClearEveryplayEmptiesTheListButKeepsTheIdentifiers) {
  // The keys are filled before the saver is added, because the clearing happens as it starts and
  // no save is called here.
  engine::SettingsStore& store = engine::Settings(rt);
  store.SetString("testworldOBJID", "BK4,");
  store.SetString("testworldOBJUID", "A1-5,");
  store.SetString("testworldOBJPOS", "1,2,3|");
  store.SetString("testworldOBJROT", "0,0,0,1|");
  store.SetString("otherworldOBJID", "BK5,");
  AddSaver(true);
  EXPECT_EQ(Key("testworldOBJID"), "");
  EXPECT_EQ(Key("testworldOBJPOS"), "");
  EXPECT_EQ(Key("testworldOBJROT"), "");
  EXPECT_EQ(Key("testworldOBJUID"), "A1-5,");
  EXPECT_EQ(Key("otherworldOBJID"), "BK5,");
}

TEST_F(SceneSaveWorld, AnotherWorldsObjectsStaySavedAndUnloaded) {
  engine::SettingsStore& store = engine::Settings(rt);
  store.SetString("otherworldOBJID", "BK5,");
  store.SetString("otherworldOBJUID", "B-1,");
  store.SetString("otherworldOBJPOS", "1,1,1|");
  store.SetString("otherworldOBJROT", "0,0,0,1|");
  SceneSave& save = AddSaver();
  Place("BK4", "A1-5", {1, 2, 3});
  save.SaveObjectPlacing();
  EXPECT_EQ(Key("otherworldOBJID"), "BK5,");
  EXPECT_EQ(Key("otherworldOBJUID"), "B-1,");
  EXPECT_EQ(Key("otherworldOBJPOS"), "1,1,1|");
  // An object loaded from the other world would have been saved into this list beside BK4.
  EXPECT_EQ(Key("testworldOBJID"), "BK4,");
}

// ---- the loader's reading ----

struct LoadCase {
  const char* what;
  // The texts are given in the order ids, uids, positions, rotations.
  PlacedObjectTexts texts;
  std::vector<PlacedObjectEntry> expected;
};

// Entries are matched by index. "A-1," splits into "A-1" and an empty piece, so with three ids BK5
// gets an empty uid and BK6, having no third piece, is dropped. An empty id is skipped without
// shifting the rest: in ",BK5,," the BK5 still takes A-2 and 2,2,2. A position with too few
// numbers becomes the origin, and a rotation that is short or unreadable becomes no turn.
TEST(PlacedObjectTexts, TheLoaderReadsWhatItCanAndSkipsTheRest) {
  const Quaternion none = engine::math::kIdentity;
  const std::vector<LoadCase> cases = {
      {"one whole entry", {"BK4,", "A-1,", "1,2,3|", "0,0.8,0,0.6|"}, {{"BK4", "A-1", {1, 2, 3}, Quaternion(0.6f, 0, 0.8f, 0)}}},
      {"short position and rotation", {"BK4,", "A-1,", "1,2|", "0,0,1|"}, {{"BK4", "A-1", {0, 0, 0}, none}}},
      {"no positions or rotations at all", {"BK4,", "A-1,", "", ""}, {{"BK4", "A-1", {0, 0, 0}, none}}},
      {"bad numbers read as 0", {"BK4,", "A-1,", "x,2,1e99|", "a,b,c,d|"}, {{"BK4", "A-1", {0, 2, 0}, none}}},
      {"more ids than uids", {"BK4,BK5,BK6,", "A-1,", "1,1,1|2,2,2|3,3,3|", ""},
       {{"BK4", "A-1", {1, 1, 1}, none}, {"BK5", "", {2, 2, 2}, none}}},
      {"empty ids are skipped", {",BK5,,", "A-1,A-2,A-3,", "1,1,1|2,2,2|3,3,3|", ""}, {{"BK5", "A-2", {2, 2, 2}, none}}},
      {"an empty world", {"", "", "", ""}, {}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<PlacedObjectEntry> read = ReadPlacedObjects(c.texts);
    // Stops the case on a wrong count, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(read.size(), c.expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].itemid, c.expected[i].itemid);
      EXPECT_EQ(read[i].itemuid, c.expected[i].itemuid);
      EXPECT_EQ(read[i].position, c.expected[i].position);
      EXPECT_NEAR(glm::dot(read[i].rotation, c.expected[i].rotation), 1.0f, 1e-6f);
    }
  }
}

// ---- over real sockets, with restarts ----

// The Storage box of the catalogue (BK4) gets the placing tool that held equipment brings.
void GiveTheBoxItsPlacingTool(Peer& peer) {
  // Links the catalogue item to the box by template names: ItemStorageBox points to BoxPlacer,
  // whose placing component points to StorageBox. Templates belong to one peer's runtime, so the
  // server and the client both need this call before they host or join.
  peer.With([&] {
    engine::GameObject& view = peer.rt.CreateTemplate("BoxPlacer");
    view.AddComponent<FPSItemPlacing>().Item = engine::TemplateRef<engine::GameObject>("StorageBox");
    engine::GameObject* item = engine::TemplateRef<engine::GameObject>("ItemStorageBox").Get(peer.rt);
    item->GetComponent<ItemData>()->ItemFPS = engine::TemplateRef<FPSItemEquipment>("BoxPlacer");
    // With hands back what the lambda returns, so a lambda with no result of its own returns 0.
    return 0;
  });
}

// Finds the boxes standing in this peer's world. An object whose destruction has been requested
// can still be found for a while, so it is left out.
std::vector<ObjectPlacing*> PlacedBoxes(Peer& peer) {
  std::vector<ObjectPlacing*> found;
  for (ObjectPlacing* p : peer.rt.FindObjectsOfType<ObjectPlacing>())
    if (p->gameObject().name() == "StorageBox(Clone)" && !p->gameObject().destroyRequested()) found.push_back(p);
  return found;
}

// What a box looked like before the restart, held as copies because pointers into the first
// server's world end with that server.
struct Built {
  std::string uid;
  Vector3 position;
  Quaternion rotation;
};

// Runs each test twice, the parameter choosing a playing host or a headless server. The folder
// belongs to the test, so servers started one after another read the same settings.
class PlacedRestart : public ::testing::TestWithParam<bool> {
 protected:
  bool headless() const { return GetParam(); }
  // A host (or a headless server) of zombieland keeping its settings in the test's folder.
  std::unique_ptr<Peer> StartServer() {
    auto server = std::make_unique<Peer>("server", folder_.path());
    GiveTheBoxItsPlacingTool(*server);
    server->With([&] {
      // Set before Host, so that the start already knows whether this server has a player of its
      // own.
      server->net().dedicatedServer = headless();
      return 0;
    });
    server->Host("zombieland", BorvekGameType::HostLan, "Host");
    EXPECT_TRUE(StepUntil({server.get()}, [&] { return server->net().server().active(); }));
    return server;
  }
  ::test::TempFolder folder_;
};

TEST_P(PlacedRestart, PlacedBoxesComeBackWithTheirIdentifiersAndContents) {
  std::vector<Built> built;
  {
    // The block ends the first server and the client before the second server opens the same
    // folder.
    std::unique_ptr<Peer> server = StartServer();
    Peer ann("ann");
    GiveTheBoxItsPlacingTool(ann);
    ann.Join(server->net().listeningPort(), "Ann");
    ASSERT_TRUE(StepUntil({server.get(), &ann}, [&] { return ann.playing() != nullptr; }));
    StepFor({server.get(), &ann}, 0.5f);
    ann.With([&] {
      const Vector3 at = ann.playing()->transform().position();
      // Two requests for the same item must still give boxes with different identifiers. The
      // second box is turned by 90 degrees so that the saved rotation is more than the default.
      ann.playing()->CmdRequestSpawnObject(at + Vector3{2, 0, 0}, engine::math::kIdentity, "BK4", "");
      ann.playing()->CmdRequestSpawnObject(at + Vector3{0, 0, 2}, engine::math::Euler(0, 90, 0), "BK4", "");
      return 0;
    });
    ASSERT_TRUE(StepUntil({server.get(), &ann}, [&] { return PlacedBoxes(*server).size() == 2 && PlacedBoxes(ann).size() == 2; }));
    server->With([&] {
      ObjectPlacing* first = PlacedBoxes(*server)[0];
      // Only the first box gets an item; after the restart these arguments show up in its text as
      // "BK3,|1,|-1,|-1,", and the other box must still be empty.
      first->GetComponent<CharacterInventory>()->AddItemByItemData(Borvek::Get().itemManager->GetItem(3), 1, -1, -1);
      // The boxes are compared by index after the restart, so their order here has to survive
      // saving and loading.
      for (ObjectPlacing* p : PlacedBoxes(*server))
        built.push_back({p->ItemUID, p->transform().position(), p->transform().rotation()});
      return 0;
    });
    StepFor({server.get(), &ann}, 0.2f);  // the box saves its contents; no autosave of the world yet
    server->With([&] {
      server->net().StopHost();
      return 0;
    });
    // Frames after the stop let a late save run while the boxes are already gone; it must not
    // overwrite the list.
    StepFor({server.get(), &ann}, 0.5f);
    const std::string ids = ::test::Store(*server).GetString("zombielandOBJID");
    EXPECT_EQ(ids, "BK4,BK4,") << "saved at the stop, and not emptied after it";
  }
  ASSERT_EQ(built.size(), 2u);
  EXPECT_NE(built[0].uid, built[1].uid);

  std::unique_ptr<Peer> server = StartServer();
  ASSERT_TRUE(StepUntil({server.get()}, [&] { return PlacedBoxes(*server).size() == 2; }));
  // An autosave in this time also shows whether loading and saving again would double the boxes or
  // change the order of their identifiers.
  StepFor({server.get()}, 4);  // past the first autosave
  const std::vector<ObjectPlacing*> back = PlacedBoxes(*server);
  ASSERT_EQ(back.size(), 2u) << "loaded once";
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back[i]->ItemUID, built[i].uid);
    EXPECT_EQ(back[i]->ItemID, "BK4");
    EXPECT_LT(engine::math::Magnitude(back[i]->transform().position() - built[i].position), 1e-4f);
    // A quaternion and its negative are the same turn, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(back[i]->transform().rotation(), built[i].rotation)), 1.0f, 1e-5f);
  }
  EXPECT_EQ(back[0]->GetComponent<ItemStocker>()->DataText, "BK3,|1,|-1,|-1,");
  EXPECT_EQ(back[1]->GetComponent<ItemStocker>()->DataText, "|||");
  EXPECT_EQ(::test::Store(*server).GetString("zombielandOBJUID"), built[0].uid + "," + built[1].uid + ",");
}

TEST_P(PlacedRestart, ObjectsThatCannotBePlacedAgainStaySaved) {
  {
    // This peer just writes the settings, and it is gone before the server reads them from the
    // folder.
    Peer writer("writer", folder_.path());
    engine::SettingsStore& store = ::test::Store(writer);
    store.SetString("zombielandOBJID", "BK99,");
    store.SetString("zombielandOBJUID", "5-1,");
    store.SetString("zombielandOBJPOS", "1,2,3|");
    store.SetString("zombielandOBJROT", "0,0,0,1|");
  }
  std::unique_ptr<Peer> server = StartServer();
  // No box stands for BK99, so a save built from the living objects alone would write an empty
  // list here and lose the entry.
  StepFor({server.get()}, 4);  // past the first autosave
  EXPECT_TRUE(PlacedBoxes(*server).empty());
  EXPECT_EQ(::test::Store(*server).GetString("zombielandOBJID"), "BK99,");
  EXPECT_EQ(::test::Store(*server).GetString("zombielandOBJUID"), "5-1,");
  EXPECT_EQ(::test::Store(*server).GetString("zombielandOBJPOS"), "1,2,3|");
}

INSTANTIATE_TEST_SUITE_P(HostAndHeadless, PlacedRestart, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Headless" : "Host"; });

}  // namespace
}  // namespace borvek
