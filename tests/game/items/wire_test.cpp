// The synchronised values of ItemData and CharacterInventory on the wire: a full state carries
// every value without a mask and runs no hook; a delta carries the mask, then the dirty values,
// and runs the hook of the sticker text.
#include <gtest/gtest.h>

#include "engine/net/network_reader.h"
#include "engine/net/network_writer.h"
#include "item_world.h"

namespace borvek::test {
namespace {

// Clearing the dirty bits after writing makes the next delta carry only what was set since this
// call, as happens after a real send.
template <class T>
std::vector<std::uint8_t> Write(T& from, bool initial) {
  engine::NetworkWriter w;
  from.OnSerialize(w, initial);
  from.ClearAllDirtyBits();
  return w.data();
}

// Requires the reader to stop exactly at the end, so a value that is written but not read, or the
// reverse, fails here even when the fields happen to match.
template <class T>
void Read(T& to, const std::vector<std::uint8_t>& bytes, bool initial) {
  engine::NetworkReader r(bytes);
  to.OnDeserialize(r, initial);
  EXPECT_FALSE(r.failed());
  EXPECT_TRUE(r.atEnd());
}

TEST(ItemWire, QuantityThenNumTagAsPackedNumbers) {
  ItemWorld world;
  ItemData from, to;
  from.Quantity = 300;
  from.NumTag = -1;
  const auto full = Write(from, true);
  // Seven bits per byte, lowest first, the top bit meaning that more follows: 300 is 2 * 128 + 44,
  // so 0x2C with the top bit gives 0xAC, then 0x02. -1 goes as an unsigned 32-bit value and takes
  // five bytes.
  EXPECT_EQ(full, (std::vector<std::uint8_t>{0xAC, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
  Read(to, full, true);
  EXPECT_EQ(to.Quantity, 300);
  EXPECT_EQ(to.NumTag, -1);

  from.NetworkNumTag(12);
  from.NetworkQuantity(300);  // unchanged: not marked
  const auto delta = Write(from, false);
  // The mask 0x02 marks the second value alone, and 0x0C is 12. Quantity was set to the value it
  // already had and takes no byte.
  EXPECT_EQ(delta, (std::vector<std::uint8_t>{0x02, 0x0C}));
  Read(to, delta, false);
  EXPECT_EQ(to.NumTag, 12);
  EXPECT_EQ(to.Quantity, 300);
}

TEST(InventoryWire, StickerTextThenChangeCounterAndTheHookOnDeltasOnly) {
  ItemWorld world;
  engine::Runtime::Scope scope(world.runtime);
  CharacterInventory& from = world.runtime.CreateObject("From").AddComponent<CharacterInventory>();
  engine::GameObject& model = world.runtime.CreateObject("To");
  model.SetActive(false);
  world.runtime.CreateObject("Hat", &model.transform()).AddComponent<ItemSticker>();
  world.runtime.CreateTemplate("HatShown");
  world.Kind("BK1")->ItemEquip = engine::TemplateRef<engine::GameObject>("HatShown");
  CharacterInventory& to = model.AddComponent<CharacterInventory>();
  model.SetActive(true);
  from.ClearAllDirtyBits();

  // Assigned directly and not through the Network setters, because a full state carries the values
  // whether they are marked or not.
  from.StickerTextData = "1,";
  from.UpdateCount = 5;
  Read(to, Write(from, true), true);
  EXPECT_EQ(to.StickerTextData, "1,");
  EXPECT_EQ(to.UpdateCount, 5);
  EXPECT_EQ(model.transform().Find("Hat")->childCount(), 0) << "no hook in a full state";

  // The text already is "1,", and setting an equal value marks nothing, so it goes to "-1," and
  // back. Only the final value travels: mask 0x01, length 2, then the two characters.
  from.NetworkStickerTextData("-1,");
  from.NetworkStickerTextData("1,");
  const auto delta = Write(from, false);
  EXPECT_EQ(delta, (std::vector<std::uint8_t>{0x01, 0x02, '1', ','}));
  // Emptied so that the text found afterwards must have come from the delta and not from the full
  // state read earlier.
  to.StickerTextData.clear();
  Read(to, delta, false);
  EXPECT_EQ(to.StickerTextData, "1,");
  EXPECT_EQ(model.transform().Find("Hat")->childCount(), 1) << "the hook shows it";

  from.NetworkUpdateCount(6);
  EXPECT_EQ(Write(from, false), (std::vector<std::uint8_t>{0x02, 0x06}));
}

}  // namespace
}  // namespace borvek::test
