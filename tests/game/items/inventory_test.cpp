// The entry list of an inventory: adding and stacking, the slot limit, counting, removing,
// quick-bar slots, moving entries and the starter items.
#include <functional>

#include <gtest/gtest.h>

#include "item_world.h"

namespace borvek::test {
namespace {

// Copies the entry fields that the tests compare into a plain value, so a whole list can be
// checked against a literal. Contents takes such a snapshot of an inventory, and the fixture
// supplies a fresh world with short ways to add items. The two table tests run each case as a
// function on the fixture: they empty the list, set up what the case needs, run it, and compare
// both the returned bool and the snapshot. Other tests reach into single entries through
// world.Entry, whose positions shift when an earlier entry is removed.
struct Held {
  std::string id;
  int num;
  int numtag;
  int shortcut;
  friend bool operator==(const Held&, const Held&) = default;
};
// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, so it
// must stay in the same namespace as Held.
void PrintTo(const Held& h, std::ostream* out) { *out << h.id << " x" << h.num << " tag " << h.numtag << " slot " << h.shortcut; }

std::vector<Held> Contents(const CharacterInventory& inventory) {
  std::vector<Held> out;
  // An entry without an item gives an empty id, so a broken entry shows up as a difference and not
  // as a null dereference.
  for (const auto& e : inventory.Items) out.push_back({e->Item ? e->Item->ItemID : "", e->Num, e->NumTag, e->Shortcut});
  return out;
}

// The members are public because the case functions reach them through an Inventory&. A test class
// derived from the fixture could not use protected members through a reference to the base.
class Inventory : public ::testing::Test {
 public:
  Inventory() : scope_(world.runtime) {}
  CharacterInventory& bag() { return *world.inventory; }
  bool Add(const std::string& id, int num, int numtag = -1, int shortcut = -1) {
    return bag().AddItemByItemData(world.Kind(id), num, numtag, shortcut);
  }
  // Fills the list with `count` single entries of the non-stacking kind.
  void Knives(int count) { ASSERT_TRUE(bag().AddItemByItemDataNoLimit(world.Kind("BK2"), count, -1, -1)); }

  ItemWorld world;
  engine::Runtime::Scope scope_;
};

TEST_F(Inventory, AddingMergesStacksAndSplitsSingles) {
  struct Case {
    const char* what;
    std::function<bool(Inventory&)> add;
    bool added;
    std::vector<Held> after;
  };
  // Merging adds counts but keeps the first extra number and slot: 3 then 5 wood gives 8, still
  // with 7 and 2. Singles are split, and each new entry gets the same extra number and slot, so
  // three knives all carry slot 1. In the last case 2147483000 twice would be 4294966000, which
  // does not fit an int, so the count stops at 2147483647 and the call still returns true.
  const Case cases[] = {
      {"a new stack keeps its extra number and slot", [](Inventory& t) { return t.Add("BK0", 3, 7, 2); }, true,
       {{"BK0", 3, 7, 2}}},
      {"more of a held stack only adds to its count",
       [](Inventory& t) { return t.Add("BK0", 3, 7, 2) && t.Add("BK0", 5, 9, 4); }, true, {{"BK0", 8, 7, 2}}},
      {"singles take an entry each", [](Inventory& t) { return t.Add("BK2", 3, 12, 1); }, true,
       {{"BK2", 1, 12, 1}, {"BK2", 1, 12, 1}, {"BK2", 1, 12, 1}}},
      {"a count below one adds nothing", [](Inventory& t) { return t.Add("BK0", 0); }, false, {}},
      {"a negative count adds nothing", [](Inventory& t) { return t.Add("BK0", -4); }, false, {}},
      {"no item adds nothing", [](Inventory& t) { return t.bag().AddItemByItemData(nullptr, 1, -1, -1); }, false, {}},
      {"by catalogue index, with no slot",
       [](Inventory& t) { return t.bag().AddItemByIndex(1, 2, 5); }, true, {{"BK1", 2, 5, -1}}},
      {"an index outside the catalogue adds nothing", [](Inventory& t) { return t.bag().AddItemByIndex(9, 2, 5); },
       false, {}},
      {"by entry: its count, extra number and slot",
       [](Inventory& t) {
         // In order: the item, its catalogue index 3, count 4, extra number 6, a flag, and slot 1.
         // The call without further arguments takes count, extra number and slot from here.
         ItemCollector from{t.world.Kind("BK3"), 3, 4, 6, false, 1, 0};
         return t.bag().AddItemByCollector(&from);
       },
       true, {{"BK3", 4, 6, 1}}},
      {"by entry with a count and a slot of its own",
       [](Inventory& t) {
         // The same entry, but the call's count 2 and slot 5 win over its 4 and 1. The extra
         // number 6 still comes from the entry.
         ItemCollector from{t.world.Kind("BK3"), 3, 4, 6, false, 1, 0};
         return t.bag().AddItemByCollector(&from, 2, 5);
       },
       true, {{"BK3", 2, 6, 5}}},
      {"counts saturate instead of overflowing",
       [](Inventory& t) { return t.Add("BK0", 2147483000) && t.Add("BK0", 2147483000); }, true,
       {{"BK0", 2147483647, -1, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty list, so the order of the table does not matter.
    bag().RemoveAllItem();
    EXPECT_EQ(c.add(*this), c.added);
    EXPECT_EQ(Contents(bag()), c.after);
  }
}

TEST_F(Inventory, AWorldItemAddsAsItsCatalogueEntry) {
  // The clone is a different object from the catalogue's template, yet the entry must point at the
  // template. If it kept the clone, its Item would go empty once the clone is destroyed.
  engine::GameObject* dropped = world.runtime.Instantiate(world.Kind("BK0")->gameObject());
  ASSERT_TRUE(bag().AddItemByItemData(dropped->GetComponent<ItemData>(), 2, -1, -1));
  EXPECT_EQ(world.Entry(0).Item.get(), world.Kind("BK0"));
  EXPECT_EQ(world.Entry(0).Index, 0);
  world.runtime.Destroy(*dropped);
  world.runtime.Step(1.0f / 60);
  EXPECT_TRUE(world.Entry(0).Item) << "the entry outlives the world item";
}

TEST_F(Inventory, TheSlotLimitStopsNewEntriesOnly) {
  bag().Limited = true;
  bag().LimitedSlot = 30;
  ASSERT_TRUE(Add("BK0", 1));
  // One stack of wood and 29 knives make exactly 30 entries, the limit. More wood still fits
  // because it needs no new entry, and the NoLimit call passes the limit to reach 31.
  Knives(29);
  ASSERT_EQ(world.Entries(), 30);
  EXPECT_FALSE(Add("BK1", 1)) << "a new kind";
  EXPECT_FALSE(Add("BK2", 1)) << "a single";
  EXPECT_FALSE(bag().AddItemTest(world.Kind("BK1"), 1));
  EXPECT_TRUE(Add("BK0", 4)) << "a held stack";
  EXPECT_TRUE(bag().AddItemTest(world.Kind("BK0"), 1));
  EXPECT_TRUE(bag().AddItemByItemDataNoLimit(world.Kind("BK1"), 1, -1, -1));
  EXPECT_EQ(world.Entries(), 31);

  bag().RemoveAllItem();
  // With 29 entries the test against 30 passes once, and then all four knives go in: 29 + 4 = 33.
  Knives(29);
  EXPECT_TRUE(Add("BK2", 4)) << "the limit is tested once before a batch";
  EXPECT_EQ(world.Entries(), 33);
  bag().Limited = false;
  EXPECT_TRUE(Add("BK1", 1));
}

TEST_F(Inventory, NoListGrowsPastItsHardBound) {
  // The whole batch is refused before the first entry is made, so the list stays empty and is not
  // left partly filled.
  EXPECT_FALSE(bag().AddItemByItemDataNoLimit(world.Kind("BK2"), 2000000000, -1, -1));
  EXPECT_EQ(world.Entries(), 0);
  EXPECT_TRUE(world.runtime.log().Contains("too many entries"));
  // Fills the list exactly to the bound. Limited is not set in this test, so the two refusals
  // below come from the bound and not from the slot limit.
  Knives(CharacterInventory::kMaxEntries);
  EXPECT_FALSE(bag().AddItemByItemDataNoLimit(world.Kind("BK1"), 1, -1, -1));
  EXPECT_FALSE(bag().AddItemTest(world.Kind("BK2"), 1));
}

TEST_F(Inventory, TestsChangeNothing) {
  const int count = bag().UpdateCount;
  EXPECT_TRUE(bag().AddItemTest(world.Kind("BK0"), 3));
  ItemCollector entry{world.Kind("BK1"), 1, 1, -1, false, -1, 0};
  EXPECT_TRUE(bag().AddItemTest(&entry, 1));
  EXPECT_FALSE(bag().AddItemTest(world.Kind("BK0"), 0));
  // A bare nullptr would fit both the ItemData and the ItemCollector overload, so the cast picks
  // one.
  EXPECT_FALSE(bag().AddItemTest(static_cast<const ItemData*>(nullptr), 1));
  EXPECT_EQ(world.Entries(), 0);
  EXPECT_EQ(bag().UpdateCount, count);
}

TEST_F(Inventory, EveryAttemptCountsAsAChange) {
  const int before = bag().UpdateCount;
  Add("BK0", 1);
  Add("BK0", 0);                // fails, still counted
  bag().RemoveItem(world.Kind("BK1"), 1);  // fails, still counted
  bag().RemoveItem(world.Kind("BK0"), 1);
  // Two successes and two failures give + 4. A changed UpdateCount therefore does not prove that
  // the contents changed.
  EXPECT_EQ(bag().UpdateCount, before + 4);
}

TEST_F(Inventory, CountsAndChecksReadTheFirstEntry) {
  // Three knives become three entries of 1. Counts are not summed over entries, so GetItemNum
  // gives 1 and checking for 2 knives fails although three are held.
  ASSERT_TRUE(Add("BK2", 3));
  ASSERT_TRUE(Add("BK0", 5));
  EXPECT_EQ(bag().GetItemNum(world.Kind("BK2")), 1) << "a single kind held three times";
  EXPECT_EQ(bag().GetItemNum(world.Kind("BK0")), 5);
  EXPECT_EQ(bag().GetItemNumByIndex(0), 5);
  EXPECT_EQ(bag().GetItemNum(world.Kind("BK1")), 0);
  EXPECT_EQ(bag().GetItemNum(nullptr), 0);
  EXPECT_TRUE(bag().CheckItem(world.Kind("BK0"), 5));
  EXPECT_FALSE(bag().CheckItem(world.Kind("BK0"), 6));
  // Asking for zero is refused even for a kind that is held.
  EXPECT_FALSE(bag().CheckItem(world.Kind("BK0"), 0));
  EXPECT_FALSE(bag().CheckItem(world.Kind("BK2"), 2));
  EXPECT_TRUE(bag().CheckItemByIndex(2, 1));
  EXPECT_FALSE(bag().CheckItemByIndex(1, 1));
}

TEST_F(Inventory, RemovingTakesWhatThereIsAndDropsEmptyEntries) {
  struct Case {
    const char* what;
    std::function<bool(Inventory&)> remove;
    bool removed;
    std::vector<Held> after;
  };
  // Every case starts from wood x4 at position 0 and single knives at 1 and 2. Asking for 10 of
  // the 4 wood takes all of them and still returns true, so true means that something was removed,
  // not that the full number was.
  const Case cases[] = {
      {"part of a stack", [](Inventory& t) { return t.bag().RemoveItem(t.world.Kind("BK0"), 3); }, true,
       {{"BK0", 1, -1, -1}, {"BK2", 1, -1, -1}, {"BK2", 1, -1, -1}}},
      {"more than held empties the entry",
       [](Inventory& t) { return t.bag().RemoveItem(t.world.Kind("BK0"), 10); }, true,
       {{"BK2", 1, -1, -1}, {"BK2", 1, -1, -1}}},
      {"a kind not held", [](Inventory& t) { return t.bag().RemoveItem(t.world.Kind("BK1"), 1); }, false,
       {{"BK0", 4, -1, -1}, {"BK2", 1, -1, -1}, {"BK2", 1, -1, -1}}},
      {"a count below one", [](Inventory& t) { return t.bag().RemoveItem(t.world.Kind("BK0"), 0); }, false,
       {{"BK0", 4, -1, -1}, {"BK2", 1, -1, -1}, {"BK2", 1, -1, -1}}},
      {"by catalogue index, the first single",
       [](Inventory& t) { return t.bag().RemoveItemByIndex(2, 1); }, true, {{"BK0", 4, -1, -1}, {"BK2", 1, -1, -1}}},
      {"that very entry",
       [](Inventory& t) { return t.bag().RemoveItemByCollector(t.bag().Items[2].get(), 1); }, true,
       {{"BK0", 4, -1, -1}, {"BK2", 1, -1, -1}}},
      {"an entry of another list",
       [](Inventory& t) {
         // The kind and count match the held wood, but entries are found by identity, so an object
         // that is not in the list removes nothing.
         ItemCollector stranger{t.world.Kind("BK0"), 0, 4, -1, false, -1, 0};
         return t.bag().RemoveItemByCollector(&stranger, 1);
       },
       false, {{"BK0", 4, -1, -1}, {"BK2", 1, -1, -1}, {"BK2", 1, -1, -1}}},
      {"by list position", [](Inventory& t) { return t.bag().RemoveItemByCollectorIndex(0, 1); }, true,
       {{"BK0", 3, -1, -1}, {"BK2", 1, -1, -1}, {"BK2", 1, -1, -1}}},
      {"a list position past the end", [](Inventory& t) { return t.bag().RemoveItemByCollectorIndex(3, 1); }, false,
       {{"BK0", 4, -1, -1}, {"BK2", 1, -1, -1}, {"BK2", 1, -1, -1}}},
      {"a negative list position", [](Inventory& t) { return t.bag().RemoveItemByCollectorIndex(-1, 1); }, false,
       {{"BK0", 4, -1, -1}, {"BK2", 1, -1, -1}, {"BK2", 1, -1, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bag().RemoveAllItem();
    ASSERT_TRUE(Add("BK0", 4));
    ASSERT_TRUE(Add("BK2", 2));
    EXPECT_EQ(c.remove(*this), c.removed);
    EXPECT_EQ(Contents(bag()), c.after);
  }
}

TEST_F(Inventory, AnEntryHoldingNothingIsNoMore) {
  ASSERT_TRUE(Add("BK0", 2));
  // Sets the count behind the inventory's back. RemoveItem then finds the entry, logs the item's
  // name and returns false, and leaves the empty entry in the list.
  world.Entry(0).Num = 0;
  EXPECT_FALSE(bag().RemoveItem(world.Kind("BK0"), 1));
  EXPECT_TRUE(world.runtime.log().Contains("Wood Is no more"));
  EXPECT_EQ(world.Entries(), 1);
}

TEST_F(Inventory, QuickBarSlotsPointAtOneEntry) {
  ASSERT_TRUE(Add("BK0", 1, -1, 2));
  ASSERT_TRUE(Add("BK1", 1, -1, 3));
  ASSERT_TRUE(Add("BK3", 1, -1, 2));  // a save may carry a doubled slot
  // Gives slot 2 to the stone and takes it from both other entries that had it. The stone's old
  // slot 3 is given up in the move, so looking up 3 finds nothing.
  bag().DeleteShortcut(bag().Items[1].get(), 2);
  EXPECT_EQ(world.Entry(0).Shortcut, -1);
  EXPECT_EQ(world.Entry(1).Shortcut, 2);
  EXPECT_EQ(world.Entry(2).Shortcut, -1);
  EXPECT_EQ(bag().GetItemByShortCutIndex(2), bag().Items[1].get());
  EXPECT_EQ(bag().GetItemByShortCutIndex(3), nullptr);

  const int before = bag().UpdateCount;
  // Exchanges the slots -1 and 2 and counts as one change.
  bag().SwarpShortcut(world.Entry(0), world.Entry(1));
  EXPECT_EQ(world.Entry(0).Shortcut, 2);
  EXPECT_EQ(world.Entry(1).Shortcut, -1);
  EXPECT_EQ(bag().UpdateCount, before + 1);
  // The first argument receives the slot of the second. No other entry is cleared, so slot 2 is
  // now doubled again.
  CharacterInventory::CopyShortcut(world.Entry(2), world.Entry(0));
  EXPECT_EQ(world.Entry(2).Shortcut, 2);
}

TEST_F(Inventory, EntriesSwapCopyAndTakeKinds) {
  ASSERT_TRUE(Add("BK0", 4, 1, 0));
  ASSERT_TRUE(Add("BK1", 2, 3, 1));
  world.Entry(0).Active = true;
  // Swaps the contents and not just the items: count, extra number, slot, Active flag and
  // catalogue index all move. world.Entry(1) is therefore now the active wood.
  bag().SwarpCollector(world.Entry(0), world.Entry(1));
  EXPECT_EQ(Contents(bag()), (std::vector<Held>{{"BK1", 2, 3, 1}, {"BK0", 4, 1, 0}}));
  EXPECT_TRUE(world.Entry(1).Active);
  EXPECT_EQ(world.Entry(1).Index, 0);

  const int before = bag().UpdateCount;
  ItemCollector rope{world.Kind("BK3"), 3, 6, 9, false, 4, 0};
  // Overwrites position 1 with the rope's item, count, extra number and index, but its slot 4 is
  // not carried over: the entry ends with -1. This one call raises UpdateCount by two.
  bag().PutCollector(rope, 1);
  EXPECT_EQ(Contents(bag()), (std::vector<Held>{{"BK1", 2, 3, 1}, {"BK3", 6, 9, -1}}));
  EXPECT_EQ(world.Entry(1).Index, 3);
  EXPECT_EQ(bag().UpdateCount, before + 2);
  // The list has two entries, so 2 is just past the end and -1 lies before it.
  bag().PutCollector(rope, 2);
  bag().PutCollector(rope, -1);
  bag().putCollector("BK77", 0, 1, 1);
  EXPECT_EQ(world.Entries(), 2) << "positions outside the list and unknown kinds change nothing";
  EXPECT_EQ(world.Entry(0).Item->ItemID, "BK1");
}

TEST_F(Inventory, StarterItemsTakeQuickBarSlotsInOrder) {
  // The references use template names, not ids. The empty one is skipped and uses up no slot, so
  // the rope gets slot 2, not 3. Both knives come from one starter line and share slot 1.
  bag().StarterItems = {{engine::TemplateRef<ItemData>("Wood"), 5},
                        {engine::TemplateRef<ItemData>(), 3},
                        {engine::TemplateRef<ItemData>("Knife"), 2},
                        {engine::TemplateRef<ItemData>("Rope"), 1}};
  // The stone is here to show that the setup replaces what was held: it is gone from the expected
  // list.
  ASSERT_TRUE(Add("BK1", 9));
  bag().SetupStarterItem();
  EXPECT_EQ(Contents(bag()), (std::vector<Held>{{"BK0", 5, -1, 0}, {"BK2", 1, -1, 1}, {"BK2", 1, -1, 1},
                                                {"BK3", 1, -1, 2}}));
}

TEST_F(Inventory, EntriesAreRenumberedEveryFrame) {
  ASSERT_TRUE(Add("BK0", 1));
  ASSERT_TRUE(Add("BK1", 1));
  ASSERT_TRUE(Add("BK3", 1));
  // Removing the wood moves the stone to position 0 and the rope to 1. InventoryIndex is read only
  // after a frame has run, as that is when the numbers are renewed.
  bag().RemoveItem(world.Kind("BK0"), 1);
  world.runtime.Step(1.0f / 60);
  EXPECT_EQ(world.Entry(0).InventoryIndex, 0);
  EXPECT_EQ(world.Entry(1).InventoryIndex, 1);
}

TEST_F(Inventory, ACopiedInventoryHasEntriesOfItsOwn) {
  ASSERT_TRUE(Add("BK0", 3));
  engine::GameObject* copy = world.runtime.Instantiate(bag().gameObject());
  CharacterInventory& other = *copy->GetComponent<CharacterInventory>();
  ASSERT_EQ(other.Items.size(), 1u);
  // Items holds shared_ptrs, so a plain member copy would share the entries, and this write would
  // turn the first inventory's 3 into 1.
  other.Items[0]->Num = 1;
  EXPECT_EQ(world.Entry(0).Num, 3);
}

TEST_F(Inventory, WithoutACatalogueNothingChanges) {
  ASSERT_TRUE(Add("BK0", 3));
  ItemData* wood = world.Kind("BK0");
  // The inventory finds the catalogue through this shared pointer. The ItemWorld constructor sets
  // it again for the next test.
  Borvek::Get().itemManager = nullptr;
  EXPECT_FALSE(bag().AddItemByItemData(wood, 1, -1, -1));
  EXPECT_FALSE(bag().RemoveItem(wood, 1));
  EXPECT_EQ(bag().GetItemNum(wood), 0);
  // This is the text of an empty list, which would otherwise wipe the contents. Without a
  // catalogue the three wood must stay.
  bag().SetItemsFromText("|||");
  EXPECT_EQ(world.Entry(0).Num, 3);
}

}  // namespace
}  // namespace borvek::test
