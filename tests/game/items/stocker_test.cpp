// Storage boxes and treasure boxes on one machine: which screens a box opens, when its screen
// closes, what a first placement and a frame of changes store, and what a treasure box drops.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/store/settings.h"
#include "game/characters/character_system.h"
#include "game/characters/treasure_box.h"
#include "game/items/item_stocker.h"
#include "game/items/object_placing.h"
#include "item_world.h"

namespace borvek {
namespace {

// Sets up a box that stores its contents under its own id and a character who can open it, on top
// of the small catalogue world. Tests call StartBox first, then change boxInventory or call
// PickUpStock, step a frame where saving or closing needs one, and read Stored, the captured log
// or the trade link. The inventory inherited from ItemWorld belongs to a third object and takes no
// part.
class StockerWorld : public ::testing::Test, public test::ItemWorld {
 protected:
  StockerWorld() {
    // Settings are kept in memory, so the tests neither read nor leave behind stored data on the
    // machine.
    runtime.application().SetUseMemoryStore(true);
    engine::GameObject& boxObject = runtime.CreateObject("Box");
    // The box stays inactive until StartBox, so it starts with its ItemUID already set; the box
    // takes its StockID, and so its storage key, from that.
    boxObject.SetActive(false);
    boxObject.AddComponent<ObjectPlacing>().ItemUID = "B0X-1";
    boxInventory = &boxObject.AddComponent<CharacterInventory>();
    box = &boxObject.AddComponent<ItemStocker>();
    engine::GameObject& who = runtime.CreateObject("Survivor");
    who.AddComponent<CharacterInventory>();
    character = &who.AddComponent<CharacterSystem>();
  }
  void StartBox() {
    box->gameObject().SetActive(true);
    runtime.Step(1.0f / 60);
    character->IsMine = true;
  }
  // The fallback tells a key that was never written from an empty box, which is stored as "|||".
  std::string Stored() { return engine::Settings(runtime).GetString("B0X-1", "(none)"); }

  CharacterInventory* boxInventory = nullptr;
  ItemStocker* box = nullptr;
  CharacterSystem* character = nullptr;
};

TEST_F(StockerWorld, AFirstPlacementStoresItsStartingContentsAtOnce) {
  StartBox();
  EXPECT_EQ(box->StockID, "B0X-1");
  EXPECT_EQ(Stored(), "|||");
}

TEST_F(StockerWorld, TwoChangesInOneFrameMakeOneSaveOfTheFinalContents) {
  StartBox();
  boxInventory->AddItemByItemData(Kind("BK0"), 3, -1, -1);
  boxInventory->AddItemByItemData(Kind("BK1"), 2, -1, -1);
  EXPECT_EQ(Stored(), "|||") << "nothing is written before the frame's save";
  runtime.Step(1.0f / 60);
  // The four parts are ids, counts, extra numbers and slots, with a comma after each value.
  // Position n in each part belongs to the same entry.
  EXPECT_EQ(Stored(), "BK0,BK1,|3,2,|-1,-1,|-1,-1,");
  EXPECT_EQ(box->DataText, Stored());
}

TEST_F(StockerWorld, TheBoxsFlagsChooseItsScreensInOrder) {
  struct Case {
    const char* what;
    bool craft, food, gen;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"no flag", false, false, false, {"Container"}},
      {"printer and generator", true, false, true, {"3dPrinter", "OpenGen"}},
      {"food only", false, true, false, {"OpenFAD"}},
  };
  StartBox();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->CraftTrade = c.craft;
    box->FadTrade = c.food;
    box->GenTrade = c.gen;
    // Clears earlier lines, because the comparison below takes the whole log: an extra screen, or
    // the right ones in another order, must fail. "Container" is expected only when no flag is
    // set.
    runtime.log().ClearCapture();
    box->PickUpStock(character);
    std::vector<std::string> lines;
    for (const auto& line : runtime.log().captured()) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(character->inventory->PeerTrade.get(), boxInventory);
  }
}

TEST_F(StockerWorld, ACharacterNotTheLocalPlayersOpensNothing) {
  StartBox();
  character->IsMine = false;
  box->PickUpStock(character);
  // The box remembers the character either way; only the trade link and the screen depend on
  // IsMine.
  EXPECT_EQ(box->characterTemp.get(), character);
  EXPECT_FALSE(character->inventory->PeerTrade);
  EXPECT_FALSE(runtime.log().Contains("Container"));
}

TEST_F(StockerWorld, TheScreenClosesOnlyBeyondTheDistanceLimit) {
  StartBox();
  // Each round opens the box again and moves the character along x. At exactly 2.0 the screen
  // stays open, and at 2.1 the frame clears both the box's character and the trade link.
  for (float away : {2.0f, 2.1f}) {
    SCOPED_TRACE(away);
    box->PickUpStock(character);
    character->transform().SetPosition(box->transform().position() + engine::Vector3{away, 0, 0});
    runtime.Step(1.0f / 60);
    const bool open = away <= 2.0f;
    EXPECT_EQ(static_cast<bool>(box->characterTemp), open);
    EXPECT_EQ(static_cast<bool>(character->inventory->PeerTrade), open);
  }
}

TEST(TreasureBoxRoll, DropsForTheRollsItsRateAllows) {
  struct Case {
    float rate;
    int firstDrop;  // the lowest roll of 0..99 that drops
  };
  // At rate 0.25 the rolls 75 to 99 drop, 25 in 100. Rate 0 still drops on a roll of 99, so 1 in
  // 100.
  for (const Case& c : {Case{1, 0}, Case{0.5f, 50}, Case{0.25f, 75}, Case{0, 99}}) {
    SCOPED_TRACE(c.rate);
    int drops = 0;
    for (int roll = 0; roll < 100; ++roll) {
      EXPECT_EQ(TreasureBox::Drops(roll, c.rate), roll >= c.firstDrop) << roll;
      drops += TreasureBox::Drops(roll, c.rate);
    }
    EXPECT_EQ(drops, 100 - c.firstDrop);
  }
}

TEST(TreasureBoxGround, TheDropLandsOnTheGroundBelowOrStaysWhereItWas) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.CreateScene("World");
  engine::GameObject& ground = runtime.CreateObject("Ground");
  // The ground is 1 high and centred at -0.5, so its top lies at y = 0; the drop is expected 0.1
  // above it.
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().size = {20, 1, 20};
  TreasureBox& box = runtime.CreateObject("Chest").AddComponent<TreasureBox>();
  runtime.Step(1.0f / 60);
  const engine::Vector3 landed = box.DetectGround({1, 3, 1});
  EXPECT_NEAR(landed.y, 0.1f, 1e-4f);
  EXPECT_NEAR(landed.x, 1, 1e-4f);
  // The ground reaches 10 to each side, so nothing lies below x = 50 and the point comes back
  // unchanged.
  const engine::Vector3 overVoid{50, 3, 50};
  EXPECT_EQ(box.DetectGround(overVoid), overVoid);
}

}  // namespace
}  // namespace borvek
