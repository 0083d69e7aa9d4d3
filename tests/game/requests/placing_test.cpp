// Placed objects on one machine: the unique identifier text, the synchronised values on the
// wire, the key words of placing areas and the colour of a placing preview.
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/network_reader.h"
#include "engine/net/network_writer.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "game/items/blocker_place.h"
#include "game/items/object_placing.h"
#include "game/items/placing_area.h"

namespace borvek {
namespace {

// Checks the placing classes without a network or a second machine. Identifier texts are made from
// times the tests choose, serialised bytes go through memory buffers, and the areas and previews
// live in a small runtime stepped by hand. The identifier tests measure their times from this
// constant, so a case gives only the seconds after it.
constexpr double kEpoch = 967104123.0;  // 2000-08-24 08:02:03 UTC

TEST(UniqueID, SecondsSinceTheEpochRoundedHalvesToEvenThenTheRandomPart) {
  struct Case {
    double sinceEpoch;
    std::uint32_t random;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "0-0"},
      {0.5, 7, "0-7"},             // halfway: to the even 0
      {1.5, 10, "2-A"},            // to the even 2
      {2.5, 255, "2-FF"},          // to the even 2 again
      {2.5000001, 1, "3-1"},       // just past half: up
      {254.4999, 999999999, "FE-3B9AC9FF"},
      {832772325, 4096, "31A318E5-1000"},  // a day in 2027: upper case, no leading zeros
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // At this size neighbouring doubles are about 0.00000012 apart. The sum for 2.5000001
    // therefore still lands one step above the half and rounds to 3, while the exact halves stay
    // exact.
    EXPECT_EQ(ObjectPlacing::UniqueIDText(kEpoch + c.sinceEpoch, c.random), c.text);
  }
}

TEST(UniqueID, TwoMadeInOneSecondShareTheTimeAndDifferInTheRandomPart) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.CreateScene("World");
  ObjectPlacing& placing = runtime.CreateObject("Wall").AddComponent<ObjectPlacing>();
  // The clock stands still at 1000.25, which rounds to 1000, or 3E8 in hexadecimal. All eight
  // texts share that part, so only the random part can tell them apart.
  runtime.time().SetUtcNow(kEpoch + 1000.25);
  const std::regex shape("3E8-[0-9A-F]+");
  std::vector<std::string> made;
  for (int i = 0; i < 8; ++i) {
    made.push_back(placing.GetUniqueID());
    EXPECT_TRUE(std::regex_match(made.back(), shape)) << made.back();
  }
  // Eight draws of a billion values: a repeat would mean the generators share their seed.
  std::sort(made.begin(), made.end());
  // std::unique drops only neighbouring duplicates, hence the sort before it; it returns the old
  // end when there were none.
  EXPECT_EQ(std::unique(made.begin(), made.end()), made.end());
}

std::vector<std::uint8_t> Write(ObjectPlacing& from, bool initial) {
  engine::NetworkWriter w;
  from.OnSerialize(w, initial);
  // Marks everything as sent, so that the next delta holds only what is changed after this call.
  from.ClearAllDirtyBits();
  return w.data();
}

void Read(ObjectPlacing& to, const std::vector<std::uint8_t>& bytes, bool initial) {
  engine::NetworkReader r(bytes);
  to.OnDeserialize(r, initial);
  EXPECT_FALSE(r.failed());
  // Bytes left over would mean that reading and writing disagree on the layout.
  EXPECT_TRUE(r.atEnd());
}

TEST(ObjectPlacingWire, FullStateHasTheThreeStringsAndADeltaTheMaskFirst) {
  ObjectPlacing from, to;
  from.SetItemID("BK4");
  from.SetItemUID("1F-2");
  // Each string is a length byte and its characters, in the order ItemID, ItemData, ItemUID. The
  // lone 0 is the ItemData that was never set.
  EXPECT_EQ(Write(from, true), (std::vector<std::uint8_t>{3, 'B', 'K', '4', 0, 4, '1', 'F', '-', '2'}));

  from.SetItemID("BK4");  // unchanged: not marked
  from.SetItemData("x");
  from.SetItemUID("3");
  const auto delta = Write(from, false);
  // The mask 6 is 2 + 4, for ItemData and ItemUID; setting ItemID to the value it already had adds
  // no bit and no bytes.
  EXPECT_EQ(delta, (std::vector<std::uint8_t>{6, 1, 'x', 1, '3'}));
  // Set by hand because the delta does not carry it: reading must leave a value that is absent
  // from the mask as it was.
  to.ItemID = "BK4";
  Read(to, delta, false);
  EXPECT_EQ(to.ItemID, "BK4");
  EXPECT_EQ(to.ItemData, "x");
  EXPECT_EQ(to.ItemUID, "3");
  EXPECT_EQ(Write(from, false), (std::vector<std::uint8_t>{0}));  // nothing dirty: the mask alone
}

TEST(PlacingArea, KeysMatchExactlyAndAnAreaWithoutKeysTakesTheEmptyKey) {
  struct Case {
    std::vector<std::string> tool, area;
    bool started;  // the area's Start ran
    bool accepts;
  };
  // A match needs one key in common, or two empty lists. Start gives an area without keys the
  // single empty key, which is why two empty lists match before it has run and no longer match
  // afterwards.
  const Case cases[] = {
      {{"Wall"}, {"Floor", "Wall"}, true, true},
      {{"wall"}, {"Floor", "Wall"}, true, false},  // case matters
      {{"Roof", "Floor"}, {"Floor"}, true, true},
      {{}, {}, false, true},                       // both empty
      {{""}, {}, true, true},                      // an area left empty takes the empty key
      {{"Wall"}, {}, true, false},
      {{}, {}, true, false},                       // a tool without keys matches nothing started
      {{""}, {"Floor"}, true, false},
  };
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.CreateScene("World");
  for (const Case& c : cases) {
    engine::GameObject& object = runtime.CreateObject("Area");
    // Kept inactive so that Start cannot run before the keys are set; the unstarted case is never
    // activated at all.
    object.SetActive(false);
    PlacingArea& area = object.AddComponent<PlacingArea>();
    area.KeyPair = c.area;
    if (c.started) {
      object.SetActive(true);
      runtime.Step(1.0f / 60);
    }
    EXPECT_EQ(area.KeyPairChecker(c.tool), c.accepts) << ::testing::PrintToString(c.tool) << " on "
                                                     << ::testing::PrintToString(c.area);
  }
}

// Holds a preview with a unit trigger box at the origin, so obstacles overlap it without being
// pushed away. Obstacles are made 40 units off and block nothing until a test moves them in.
class BlockerPlaceTest : public ::testing::Test {
 protected:
  BlockerPlaceTest() : scope(runtime) {
    runtime.CreateScene("World");
    engine::GameObject& preview = runtime.CreateObject("Preview");
    auto& volume = preview.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    renderer = &preview.AddComponent<engine::MeshRenderer>();
    blocker = &preview.AddComponent<BlockerPlace>();
    blocker->rend = {renderer};
  }
  engine::GameObject& Obstacle(const std::string& tag) {
    engine::GameObject& o = runtime.CreateObject(tag + "Thing");
    o.SetTag(tag);
    o.transform().SetPosition(kAway);
    o.AddComponent<engine::BoxCollider>();
    return o;
  }
  void Steps(int n) {
    // Advancing by exactly the fixed interval ties each call to one physics step, which lets the
    // tests count steps.
    for (int i = 0; i < n; ++i) runtime.Step(runtime.time().fixedDeltaTime());
  }
  // Without a material the preview counts as neither red nor green, so Red() being false does not
  // imply Green().
  bool Red() const { return renderer->material && renderer->drawColor() == blocker->red; }
  bool Green() const { return renderer->material && renderer->drawColor() == blocker->green; }

  const engine::Vector3 kAway{0, 0, 40};
  engine::Runtime runtime;
  engine::Runtime::Scope scope;
  engine::MeshRenderer* renderer = nullptr;
  BlockerPlace* blocker = nullptr;
};

TEST_F(BlockerPlaceTest, RedWhileABuildingOverlapsAndGreenInTheFirstStepAfter) {
  engine::GameObject& wall = Obstacle("Build");
  Steps(2);
  EXPECT_FALSE(blocker->signal);
  // The wall now spans x 0 to 1 and the preview -0.5 to 0.5, an overlap of half a unit.
  wall.transform().SetPosition({0.5f, 0, 0});
  Steps(3);
  EXPECT_TRUE(blocker->signal);
  EXPECT_TRUE(Red());
  wall.transform().SetPosition(kAway);
  Steps(2);
  EXPECT_FALSE(blocker->signal);
  EXPECT_TRUE(Green());
}

TEST_F(BlockerPlaceTest, PlayersBlockOnlyPlayerBuiltPreviewsAndOtherTagsNever) {
  struct Case {
    const char* tag;
    bool playerbuild;
    bool blocks;
  };
  // The same Player obstacle is tried with the flag off and on, so the flag alone decides; an
  // untagged one does not block even with it on.
  const Case cases[] = {{"Player", false, false}, {"Player", true, true}, {"Untagged", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.playerbuild ? " playerbuild" : ""));
    blocker->playerbuild = c.playerbuild;
    engine::GameObject& thing = Obstacle(c.tag);
    thing.transform().SetPosition({0.3f, 0, 0});
    Steps(3);
    EXPECT_EQ(blocker->signal, c.blocks);
    EXPECT_EQ(Red(), c.blocks);
    // The obstacle vanishes while still overlapping instead of moving out, and the signal must
    // clear all the same; the next case also depends on starting unblocked.
    runtime.Destroy(thing);
    Steps(3);
    EXPECT_FALSE(blocker->signal);
  }
}

}  // namespace
}  // namespace borvek
