// The inventory text and the sticker text: writing, reading back, and broken texts from
// saves, boxes and backpacks.
#include <gtest/gtest.h>

#include "game/items/inventory_text.h"
#include "game/shared/player_data.h"
#include "item_world.h"

namespace borvek::test {
namespace {

// Each test loads texts into bag() and judges the result by writing the inventory out again with
// GetItemDataText(), so one string comparison covers kinds, counts, extra numbers and shortcuts
// together.
class Texts : public ::testing::Test {
 protected:
  Texts() : scope_(world.runtime) {}
  CharacterInventory& bag() { return *world.inventory; }
  // A failed ASSERT_TRUE leaves only this helper: the test is marked as failed, but its body runs
  // on without the entry.
  void Add(const std::string& id, int num, int numtag = -1, int shortcut = -1) {
    ASSERT_TRUE(bag().AddItemByItemData(world.Kind(id), num, numtag, shortcut));
  }

  // Must stay above scope_. Members are built in this order and destroyed in reverse, so the scope
  // is entered on a living runtime and left before the world goes.
  ItemWorld world;
  engine::Runtime::Scope scope_;
};

TEST_F(Texts, WritingListsEveryEntryWithItsValues) {
  // An empty inventory still writes its three separators, that is four empty lists, which the
  // reader accepts as a complete text.
  EXPECT_EQ(bag().GetItemDataText(), "|||");
  Add("BK3", 5, -1, 0);
  Add("BK2", 1, 30, -1);
  EXPECT_EQ(bag().GetItemDataText(), "BK3,BK2,|5,1,|-1,30,|0,-1,");
  bag().Items.push_back(std::make_shared<ItemCollector>());  // an entry without item
  // The entry without an item is left out of all four lists, not just the first, so position n
  // still means the same entry in each of them.
  EXPECT_EQ(bag().GetItemDataText(), "BK3,BK2,|5,1,|-1,30,|0,-1,");
}

TEST_F(Texts, ReadingBackGivesTheSameEntriesWithStacksMerged) {
  Add("BK0", 4, -1, 1);
  Add("BK2", 2, 12, 3);
  Add("BK1", 7, 2, -1);
  const std::string text = bag().GetItemDataText();
  CharacterInventory& other = world.runtime.CreateObject("Other").AddComponent<CharacterInventory>();
  other.SetItemsFromText(text);
  // Kinds, counts, numbers and slots all come back in the order written: BK0, BK2, BK1 with 4, 2,
  // 7.
  EXPECT_EQ(other.GetItemDataText(), text);

  // Two entries of one stacking kind (a hand-edited save) come back as one.
  other.SetItemsFromText("BK0,BK0,|2,3,|-1,-1,|0,1,");
  ASSERT_EQ(other.Items.size(), 1u);
  // 2 + 3 = 5, and the merged entry keeps the shortcut of the first one read, 0 and not 1.
  EXPECT_EQ(other.Items[0]->Num, 5);
  EXPECT_EQ(other.Items[0]->Shortcut, 0);
}

// Loading 40 entries into 30 slots must lose nothing; a limit applied here would delete items from
// a stored inventory.
TEST_F(Texts, LoadingIgnoresTheSlotLimit) {
  bag().Limited = true;
  bag().LimitedSlot = 30;
  std::string ids, counts, tags, slots;
  for (int i = 0; i < 40; ++i) {
    AppendTextValue(ids, "BK2");
    AppendTextValue(counts, 1);
    // A different number per entry lets the last check show that nothing was merged or reordered:
    // entry 39 still carries 39.
    AppendTextValue(tags, i);
    AppendTextValue(slots, -1);
  }
  bag().SetItemsFromText(ids + "|" + counts + "|" + tags + "|" + slots);
  ASSERT_EQ(bag().Items.size(), 40u);
  EXPECT_EQ(bag().Items[39]->NumTag, 39);
}

TEST_F(Texts, BrokenTextsLoadWhatTheySayAndNothingElse) {
  struct Case {
    const char* text;
    std::string after;  // the inventory text afterwards; the inventory held "BK1,|9,|-1,|-1," before
  };
  const Case cases[] = {
      {"|||", "|||"},
      {"BK0,|3,|-1,|-1,", "BK0,|3,|-1,|-1,"},
      {"BK0,|3,|-1,", "BK1,|9,|-1,|-1,"},  // three lists: untouched
      {"", "BK1,|9,|-1,|-1,"},
      {"garbage", "BK1,|9,|-1,|-1,"},
      {"BK0,BK55,BK3,|1,2,3,|-1,-1,-1,|-1,-1,-1,", "BK0,BK3,|1,3,|-1,-1,|-1,-1,"},  // unknown kind skipped
      {"BK0,BK3,|x,2,|-1,-1,|-1,-1,", "BK3,|2,|-1,|-1,"},                           // a count that is no number
      {"BK0,|-5,|-1,|-1,", "|||"},
      {"BK0,|99999999999,|-1,|-1,", "|||"},  // does not fit an int: not a count
      {"BK0,|+4,| 7 ,|2,", "BK0,|4,|7,|2,"},
      {"BK0,|4,|q,|z,", "BK0,|4,|0,|0,"},  // extra numbers and slots that do not parse read as 0
      {"BK0,BK3,|4,|1,|1,", "BK0,|4,|1,|1,"},  // an identifier without a count is not guessed
      {"BK0,BK3,|4,5,||", "BK0,BK3,|4,5,|-1,-1,|-1,-1,"},  // missing extra numbers and slots mean none
      {"BK0,|4,|1,|1,|BK3,|9,", "BK0,|4,|1,|1,"},             // lists past the fourth are not read
      {",,BK0,,|,,4,,|,,1,,|,,1,,", "BK0,|4,|1,|1,"},
      {"BK0|4|1|1", "BK0,|4,|1,|1,"},  // the last value may lack its comma
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts from the same single entry, so a text that is ignored (still nine BK1) can
    // be told from one that is read and empties the inventory ("|||").
    bag().RemoveAllItem();
    Add("BK1", 9);
    bag().SetItemsFromText(c.text);
    EXPECT_EQ(bag().GetItemDataText(), c.after);
  }
}

TEST_F(Texts, OversizedTextsAreRefusedWithALogLine) {
  Add("BK1", 9);
  std::string ids, counts, tags, slots;
  // All entries are of one stacking kind and would merge into a single one, so the limit has to
  // count what the text lists and not what would end up in the inventory.
  for (std::size_t i = 0; i < kMaxInventoryTextEntries + 5; ++i) {
    AppendTextValue(ids, "BK0");
    AppendTextValue(counts, 1);
    AppendTextValue(tags, -1);
    AppendTextValue(slots, -1);
  }
  bag().SetItemsFromText(ids + "|" + counts + "|" + tags + "|" + slots);
  EXPECT_EQ(bag().GetItemDataText(), "BK1,|9,|-1,|-1,");
  EXPECT_TRUE(world.runtime.log().Contains("more than"));
  // With only separators, an accepted text would empty the inventory as "|||" does. The nine BK1
  // that remain show that it was refused before anything was removed.
  bag().SetItemsFromText(std::string(kMaxInventoryTextLength + 1, '|'));
  EXPECT_EQ(bag().GetItemDataText(), "BK1,|9,|-1,|-1,");
  EXPECT_TRUE(world.runtime.log().Contains("longer than"));
}

TEST_F(Texts, AddingFromTextMergesWithWhatIsHeld) {
  Add("BK0", 2, -1, 0);
  bag().Limited = true;
  bag().LimitedSlot = 1;
  // One entry is held and one slot allowed, yet BK2 still gets in: adding from a text passes over
  // the slot limit just as loading does. BK0 grows to 2 + 3 = 5 and keeps its own shortcut 0, not
  // the 5 in the text.
  bag().AddItemFromText("BK0,BK2,|3,1,|-1,8,|5,-1,");
  EXPECT_EQ(bag().GetItemDataText(), "BK0,BK2,|5,1,|-1,8,|0,-1,");
  // Two lists instead of four: the whole text is ignored, and the count stays at 5 instead of
  // becoming 6.
  bag().AddItemFromText("BK0,|1,");
  EXPECT_EQ(bag().GetItemDataText(), "BK0,BK2,|5,1,|-1,8,|0,-1,");
}

TEST(TextValues, IntegersParseOnlyWhenWhole) {
  // 2147483648 is one more than an int holds and gives the fallback, while the smallest int still
  // parses. That one is spelled -2147483647 - 1 because 2147483648 does not fit an int before the
  // minus is applied.
  const std::pair<const char*, int> cases[] = {{"12", 12}, {"-1", -1}, {"+3", 3}, {" 4 ", 4}, {"4x", 0},
                                               {"", 0},    {"-", 0},   {"1.5", 0}, {"2147483648", 0},
                                               {"-2147483648", -2147483647 - 1}};
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseTextInt(text, 0), value) << text;
  // The piece after the last separator counts even when empty: "a,b," gives "a", "b" and "", and
  // an empty text gives one empty piece.
  EXPECT_EQ(SplitText("a,b,", ',').size(), 3u);
  EXPECT_EQ(SplitText("", ',').size(), 1u);
}

// A character model with three anchors and a catalogue whose kinds show a shape when worn.
class Stickers : public ::testing::Test {
 protected:
  // Nothing here fills itemStickers; the inventory finds the anchors itself. They therefore hang
  // on the model before the inventory is added, and the model is switched on last.
  Stickers() : scope_(world.runtime) {
    world.runtime.CreateTemplate("HatShown");
    world.Kind("BK1")->ItemEquip = engine::TemplateRef<engine::GameObject>("HatShown");
    engine::GameObject& model = world.runtime.CreateObject("Model");
    model.SetActive(false);
    for (const char* name : {"Head", "Back", "Hand"}) {
      engine::GameObject& anchor = world.runtime.CreateObject(name, &model.transform());
      anchor.AddComponent<ItemSticker>();
    }
    inventory = &model.AddComponent<CharacterInventory>();
    model.SetActive(true);
  }
  ItemSticker& Anchor(int i) { return *inventory->itemStickers.at(static_cast<std::size_t>(i)); }
  // What an anchor shows is a child object of it, so 0 means bare and 1 means one shape.
  int Hanging(int i) { return Anchor(i).transform().childCount(); }

  ItemWorld world;
  engine::Runtime::Scope scope_;
  CharacterInventory* inventory = nullptr;
};

TEST_F(Stickers, TheTextNamesWhatEachAnchorShows) {
  ASSERT_EQ(inventory->itemStickers.size(), 3u);
  EXPECT_EQ(inventory->GenStickerTextData(), "-1,-1,-1,");
  // The position in the text picks the anchor and the number picks the kind: 1 stands for BK1, the
  // kind given a shape in the constructor, and it lands on the second anchor.
  inventory->ReSetupStickers("-1,1,-1,");
  EXPECT_TRUE(inventory->IsReady);
  EXPECT_EQ(Hanging(1), 1);
  EXPECT_EQ(inventory->GenStickerTextData(), "-1,1,-1,");
  // An anchor that lost what hung on it reads as empty.
  world.runtime.Destroy(Anchor(1).transform().children()[0]->gameObject());
  // Destroyed objects are looked for only after a step, which gives the destruction time to take
  // effect.
  world.runtime.Step(1.0f / 60);
  EXPECT_EQ(inventory->GenStickerTextData(), "-1,-1,-1,");
}

TEST_F(Stickers, BrokenStickerTextsShowNothingNew) {
  inventory->ReSetupStickers("");
  EXPECT_FALSE(inventory->IsReady) << "an empty text changes nothing";
  // In turn: no numbers, indexes without a kind, seven values for three anchors, and empty values.
  // The last text comes after the one that fills the anchors, so "1,1,1," afterwards also shows
  // that an empty value leaves an anchor alone where -1 would clear it.
  const char* broken[] = {"x,y,z,", "99,,-7,", "1,1,1,1,1,1,1,", ",,,,"};
  for (const char* text : broken) inventory->ReSetupStickers(text);
  world.runtime.Step(1.0f / 60);
  EXPECT_EQ(inventory->GenStickerTextData(), "1,1,1,") << "only the valid index on real anchors";
  // A text shorter than the list of anchors touches only the anchors it names; the second keeps
  // its shape.
  inventory->ReSetupStickers("-1,");
  world.runtime.Step(1.0f / 60);
  EXPECT_EQ(Hanging(0), 0) << "-1 clears the first anchor";
  EXPECT_EQ(Hanging(1), 1);
  inventory->ReSetupStickers(std::string(CharacterInventory::kMaxStickerText + 1, ','));
  EXPECT_TRUE(world.runtime.log().Contains("too long"));
}

TEST_F(Stickers, RemovingTheLastOfAKindTakesItOffItsAnchor) {
  ASSERT_TRUE(inventory->AddItemByItemData(world.Kind("BK1"), 1, -1, -1));
  inventory->ReSetupStickers("1,");
  // The only BK1 goes, so the shape must go with it, and the index must fall back to -1 or the
  // sticker text would still name the kind.
  inventory->RemoveItem(world.Kind("BK1"), 1);
  world.runtime.Step(1.0f / 60);
  EXPECT_EQ(Hanging(0), 0);
  EXPECT_EQ(Anchor(0).ItemIndex, -1);
}

}  // namespace
}  // namespace borvek::test
