// The item catalogue: identifiers by position, lookups, registration for spawning, and what a
// world item does when it is picked up.
#include <gtest/gtest.h>

#include "game/characters/character_system.h"
#include "game/items/item_records.h"
#include "item_world.h"

namespace borvek::test {
namespace {

// An identifier is the suffix followed by the position, so moving an entry renames it: Knife is
// BK2 in the first list and BK0 in the second, while Stone goes from BK1 to BK2.
TEST(Catalogue, IdentifiersFollowTheOrderOfTheList) {
  ItemWorld world({"Wood", "Stone", "Knife"});
  EXPECT_EQ(world.items->GetItem(0)->ItemID, "BK0");
  EXPECT_EQ(world.items->GetItem(1)->ItemID, "BK1");
  EXPECT_EQ(world.items->GetItem(2)->ItemID, "BK2");

  ItemWorld reordered({"Knife", "Wood", "Stone"});
  EXPECT_EQ(reordered.items->GetItemDataByName("Knife")->ItemID, "BK0");
  EXPECT_EQ(reordered.items->GetItemDataByName("Stone")->ItemID, "BK2");
}

TEST(Catalogue, SuffixAndFirstPersonViewTakeTheIdentifier) {
  // The explicit empty vector matters, because a default-constructed ItemWorld comes with a filled
  // catalogue, as the lookup test below shows with BK3 at index 3.
  ItemWorld world(std::vector<std::string>{});
  engine::Runtime::Scope scope(world.runtime);
  engine::GameObject& view = world.runtime.CreateTemplate("AxeView");
  auto& held = view.AddComponent<FPSItemEquipment>();
  world.MakeKind("Axe", false).ItemFPS = engine::TemplateRef<FPSItemEquipment>("AxeView");
  engine::GameObject& other = world.runtime.CreateObject("Other catalogue");
  // The object stays inactive until Suffix and ItemsList are set, so both are in place when
  // SetActive(true) brings the manager to life.
  other.SetActive(false);
  auto& items = other.AddComponent<ItemManager>();
  items.Suffix = "XY";
  items.ItemsList = {engine::TemplateRef<ItemData>("Axe")};
  other.SetActive(true);
  EXPECT_EQ(items.GetItem(0)->ItemID, "XY0");
  // `held` is the component on the AxeView template itself, so this checks that the identifier is
  // written through the ItemFPS reference and not just to the item.
  EXPECT_EQ(held.ItemID, "XY0");
}

TEST(Catalogue, LookupsAnswerNothingOutsideTheList) {
  ItemWorld world;
  ItemManager& items = *world.items;
  EXPECT_EQ(items.GetItem(-1), nullptr);
  // Count() is the first index past the end, so this and -1 test both edges of the valid range.
  EXPECT_EQ(items.GetItem(items.Count()), nullptr);
  EXPECT_EQ(items.GetIndexByID("BK99"), -1);
  EXPECT_EQ(items.GetIndexByID("bk1"), -1) << "identifiers are case-sensitive";
  EXPECT_EQ(items.GetIndexByName("Nothing"), -1);
  EXPECT_EQ(items.GetItemDataByID(""), nullptr);
  EXPECT_EQ(items.GetItemIndexByItemData(nullptr), -1);
  EXPECT_EQ(items.CloneItemData(nullptr), nullptr);
  EXPECT_EQ(items.GetIndexByID("BK3"), 3);
  EXPECT_EQ(items.GetIndexByName("Stone"), 1);
  // Despite its name, this call takes an identifier, and it returns the catalogue entry itself:
  // the pointers are equal.
  EXPECT_EQ(items.CloneItemDataByIndex("BK2"), items.GetItem(2));
}

TEST(Catalogue, RepeatedNamesFindTheFirst) {
  ItemWorld world({"Wood", "Stone"});
  engine::Runtime::Scope scope(world.runtime);
  // The template is called Wood2 but its ItemName is Wood, so the list below holds that name at
  // positions 1 and 2, and a search by name has to stop at 1.
  world.MakeKind("Wood2", true).ItemName = "Wood";
  engine::GameObject& other = world.runtime.CreateObject("Other catalogue");
  other.SetActive(false);
  auto& items = other.AddComponent<ItemManager>();
  items.ItemsList = {engine::TemplateRef<ItemData>("Stone"), engine::TemplateRef<ItemData>("Wood2"),
                     engine::TemplateRef<ItemData>("Wood")};
  other.SetActive(true);
  EXPECT_EQ(items.GetIndexByName("Wood"), 1);
  EXPECT_EQ(items.GetItemDataByName("Wood"), items.GetItem(1));
}

TEST(Catalogue, AWorldItemOfAKindIsLookedUpAsItsCatalogueEntry) {
  ItemWorld world;
  engine::Runtime::Scope scope(world.runtime);
  engine::GameObject* dropped = world.runtime.Instantiate(world.Kind("BK1")->gameObject(), {1, 0, 1},
                                                          engine::math::kIdentity);
  ItemData* item = dropped->GetComponent<ItemData>();
  EXPECT_EQ(item->ItemID, "BK1");
  // The copy carries the identifier BK1 from its template, yet it is a different object, so the
  // lookup has to lead back to the entry at index 1.
  EXPECT_EQ(world.items->CloneItemData(item), world.Kind("BK1"));
  EXPECT_NE(world.items->CloneItemData(item), item) << "the entry, never a copy or the world item";
  EXPECT_EQ(world.items->GetItemIndexByItemData(item), 1);
}

TEST(Records, NewRecordsHoldTheirDefaults) {
  ItemData item;
  EXPECT_EQ(item.Quantity, 1);
  EXPECT_EQ(item.NumTag, -1);
  EXPECT_TRUE(item.Stack);
  ItemCollector entry;
  EXPECT_EQ(entry.NumTag, -1);
  EXPECT_EQ(entry.Shortcut, -1);
  // The two Num fields start differently: 0 in an ItemCollector, 1 in an ItemDataPackage.
  EXPECT_EQ(entry.Num, 0);
  ItemDataPackage package;
  EXPECT_EQ(package.Num, 1);
  ItemCrafter recipe;
  EXPECT_EQ(recipe.CraftTime, 2.0f);
  EXPECT_EQ(recipe.NumResult, 1);
}

// A character that records the pick-ups the world items report back.
class Picker : public CharacterSystem {
 public:
  std::vector<std::string> picked;
  // The handler is registered under a message name, and the string has to match the one the world
  // item reports with, or `picked` stays empty.
  Picker() { Receive("PickupItemCallback", &Picker::PickupItemCallback); }
  // The identifier is copied at once, so the record stays readable after the item has been
  // removed.
  void PickupItemCallback(ItemData* item) { picked.push_back(item->ItemID); }
};

class Pickups : public ::testing::Test {
 protected:
  Pickups() : scope_(world.runtime) {
    engine::GameObject& body = world.runtime.CreateObject("Picker");
    picker = &body.AddComponent<Picker>();
    bag = &body.AddComponent<CharacterInventory>();
    picker->inventory = bag;
  }
  // Sets the quantity on the copy only, leaving the catalogue template as it was. The runtime owns
  // the copy, so the returned reference must not be used once a step has removed the item.
  ItemData& Drop(const std::string& id, int quantity = 1) {
    engine::GameObject* copy =
        world.runtime.Instantiate(world.Kind(id)->gameObject(), {0, 0, 2}, engine::math::kIdentity);
    ItemData& item = *copy->GetComponent<ItemData>();
    item.Quantity = quantity;
    return item;
  }
  // Removal takes effect during a step, so the handle is taken first, one frame is run, and the
  // handle then tells whether the component survived. Each call therefore advances the world.
  bool Lying(ItemData& item) {
    engine::Ref<ItemData> handle(item);
    world.runtime.Step(1.0f / 60);
    return static_cast<bool>(handle);
  }
  int Pick(ItemData& item) { return item.gameObject().SendMessage("Pickup", static_cast<CharacterLink*>(picker)); }

  ItemWorld world;
  // Declared after `world` because members are built in declaration order and the scope needs its
  // runtime; it is also destroyed first.
  engine::Runtime::Scope scope_;
  Picker* picker = nullptr;
  CharacterInventory* bag = nullptr;
};

TEST_F(Pickups, ATakenItemLeavesTheWorldAndIsReportedToTheCharacter) {
  ItemData& wood = Drop("BK0", 4);
  EXPECT_EQ(Pick(wood), 1);
  EXPECT_EQ(picker->picked, std::vector<std::string>{"BK0"});
  EXPECT_FALSE(Lying(wood));
}

TEST_F(Pickups, TwoPicksInOneFrameTakeTheItemOnce) {
  ItemData& wood = Drop("BK0");
  Pick(wood);
  // No step runs between the two messages, so the object still exists and must itself turn down
  // the second one.
  Pick(wood);  // the first removal is still pending
  EXPECT_EQ(picker->picked.size(), 1u);
}

TEST_F(Pickups, FlagsDecideWhatStays) {
  ItemData& spring = Drop("BK1");
  spring.infinity = true;
  Pick(spring);
  EXPECT_TRUE(Lying(spring));
  Pick(spring);
  EXPECT_TRUE(Lying(spring));
  EXPECT_EQ(picker->picked.size(), 2u);

  ItemData& part = Drop("BK3");
  part.removeitem = true;
  // This handle is taken before the step because `part` can no longer be used to reach its object
  // afterwards.
  engine::Ref<engine::GameObject> object(part.gameObject());
  Pick(part);
  EXPECT_FALSE(Lying(part)) << "the item component goes";
  EXPECT_TRUE(object) << "its object stays";

  ItemData& box = Drop("BK0");
  box.AddHud = true;
  Pick(box);
  EXPECT_TRUE(Lying(box)) << "a box-like item is opened, not taken";
  // Two picks of the spring and one of the part make three; the box adds none.
  EXPECT_EQ(picker->picked.size(), 3u);
}

TEST_F(Pickups, AFullInventoryLeavesTheItemUnlessItIgnoresTheTest) {
  bag->Limited = true;
  bag->LimitedSlot = 1;
  // Fills the only slot with BK0. The assertion stops the test on failure, since a refusal by an
  // empty bag would prove nothing.
  ASSERT_TRUE(bag->AddItemByItemData(world.Kind("BK0"), 1, -1, -1));
  ItemData& stone = Drop("BK1");
  Pick(stone);
  EXPECT_TRUE(Lying(stone));
  EXPECT_TRUE(picker->picked.empty());

  // Five more BK0 join the stack already held and need no new slot, so the full bag accepts them.
  ItemData& more = Drop("BK0", 5);
  Pick(more);
  EXPECT_FALSE(Lying(more)) << "a held stack still has room";

  // With `ignore` set, the stone is taken although no slot is free, and it leaves the world even
  // with `infinity` set. Its earlier refusal left no entry in `picked`.
  stone.ignore = true;
  stone.infinity = true;  // not consulted on this road
  Pick(stone);
  EXPECT_FALSE(Lying(stone));
  EXPECT_EQ(picker->picked, (std::vector<std::string>{"BK0", "BK1"}));
}

TEST_F(Pickups, NoCharacterOrNoInventoryTakesNothing) {
  ItemData& wood = Drop("BK0");
  wood.gameObject().SendMessage("Pickup", static_cast<CharacterLink*>(nullptr));
  picker->inventory = nullptr;
  Pick(wood);
  // One check covers both attempts, the null character and the character without an inventory,
  // because no step has run since either message.
  EXPECT_TRUE(Lying(wood));
  EXPECT_TRUE(picker->picked.empty());
}

}  // namespace
}  // namespace borvek::test
