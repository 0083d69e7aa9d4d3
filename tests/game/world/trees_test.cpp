// Felling trees between a host and two clients over 127.0.0.1: the server wears a tree down
// from hits (its own and a client's attack), fells it, drops wood, and every copy's forest,
// a late joiner's too, follows the removed-trees text.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../characters/character_match.h"
#include "engine/physics/collider.h"
#include "engine/terrain/terrain.h"
#include "game/characters/fps_ray_active.h"
#include "game/core/network_sync_object.h"
#include "game/world/environment_manager.h"
#include "game/world/removed_trees.h"
#include "game/world/trees_manager.h"

namespace borvek::test {
namespace {

using engine::Vector3;

// Plays a host and two clients, each with its own terrain of the same ten trees. Hits reach the
// host either directly through HitOnHost or as a character's attack through Chop; the host turns
// them into health records, then into a felled tree, dropped wood and a text of removed indices
// that the copies apply to their terrains. An index in that text counts in the forest as it stood
// after the earlier removals, so the helpers identify trees by position instead. The last two
// tests run the text functions and the applier without a match.
constexpr int kTrees = 10;
constexpr int kDamage = 50;  // the characters' bare attack
// Ten trees in a row north of the spawn point, four metres apart: tree i at (4 i, 0, 30).
Vector3 TreeAt(int i) { return {4.0f * static_cast<float>(i), 0, 30}; }

class TreesMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both callbacks are set before Host and Join are called, because the peers' worlds are built
    // there.
    match.dress = [](engine::Runtime&, engine::GameObject& character) {
      character.AddComponent<FPSRayActive>();
      auto* probe = character.GetComponent<ProbeCharacter>();
      probe->Damage = kDamage;
      probe->DamageLength = 3;
    };
    match.furnish = [](engine::Runtime& runtime, GameNetwork& manager) {
      // Added to the template and not to a scene object, so that the instance made from it on a
      // peer carries the manager that Environment looks up.
      runtime.FindTemplate("Sync")->AddComponent<EnvironmentManager>();
      runtime.CreateTemplate("Wood").AddComponent<engine::NetObject>();
      manager.spawnableTemplates.push_back(engine::TemplateRef<engine::GameObject>("Wood"));
      engine::GameObject& object = runtime.CreateObject("Terrain");
      object.transform().SetPosition({-50, 0, -50});
      auto& terrain = object.AddComponent<engine::Terrain>();
      terrain.terrainData->SetSize({100, 10, 100});
      terrain.terrainData->SetTreePrototypes({engine::TreePrototype{}});
      std::vector<engine::TreeInstance> trees;
      for (int i = 0; i < kTrees; ++i) {
        engine::TreeInstance tree;
        // Tree positions are stored as fractions of the terrain, measured from its corner. Tree 3
        // at (12, 0, 30) is (62, 0, 80) from the corner, which becomes (0.62, 0, 0.8).
        tree.position = (TreeAt(i) - Vector3(-50, 0, -50)) / Vector3(100, 10, 100);
        trees.push_back(tree);
      }
      terrain.terrainData->SetTreeInstances(trees);
      object.AddComponent<engine::TerrainCollider>();
      auto& manager_ = object.AddComponent<TreesManager>();
      manager_.WoodDrop = engine::TemplateRef<engine::GameObject>("Wood");
    };
    host = &match.Host();
    ann = &match.Join("ann");
    cy = &match.Join("cy");
    match.Rounds(10);
  }

  static TreesManager* Trees(Peer& peer) { return peer.runtime->FindObjectOfType<TreesManager>(); }
  static EnvironmentManager* Environment(Peer& peer) { return peer.runtime->FindObjectOfType<EnvironmentManager>(); }
  static int Standing(Peer& peer) { return static_cast<int>(Trees(peer)->standingTrees().size()); }
  // The feet of the standing trees of a copy, in order.
  static std::vector<Vector3> Forest(Peer& peer) {
    std::vector<Vector3> feet;
    TreesManager* trees = Trees(peer);
    for (int i = 0; i < Standing(peer); ++i) feet.push_back(trees->terrain->TreeWorldPosition(i));
    return feet;
  }
  // The health record of the tree standing at `at` on the host (-1 when none).
  int RecordAt(Vector3 at) {
    TreesManager* trees = Trees(*host);
    const auto feet = Forest(*host);
    // A record holds the tree's current index, so it is turned into a position through the present
    // forest before comparing. The tolerance of one centimetre cannot confuse trees that stand
    // four metres apart, and an index outside the forest is passed over.
    for (const TreesManager::Logger& logger : trees->Loggers)
      if (logger.index >= 0 && logger.index < static_cast<int>(feet.size()) &&
          std::hypot(feet[static_cast<std::size_t>(logger.index)].x - at.x,
                     feet[static_cast<std::size_t>(logger.index)].z - at.z) < 0.01f)
        return logger.HP;
    return -1;
  }
  // Runs the match until the host and both clients have this many trees, and returns false when
  // the wait gives up. It compares counts; which trees are left is for the caller to check. A late
  // joiner is not among the peers it asks.
  bool Everywhere(int standing) {
    return match.Until([&] {
      for (Peer* p : {host, ann, cy})
        if (Standing(*p) != standing) return false;
      return true;
    });
  }
  // A hit as a ray brings it to the terrain on the host: on the near side of a tree's trunk.
  static DamagePackage HitOn(Vector3 tree, int damage) {
    DamagePackage pack;
    // For tree 3 this is (12, 1, 29.7): a metre up the trunk and 0.3 south of its middle, with the
    // blow heading north.
    pack.Position = tree + Vector3(0, 1, -0.3f);
    pack.Direction = {0, 0, 1};
    pack.Damage = damage;
    return pack;
  }
  void HitOnHost(Vector3 tree, int damage) {
    // The message goes straight to the terrain object, past the checks a character's attack goes
    // through, so even zero or negative damage arrives as given.
    match.On(*host, [&] { Trees(*host)->gameObject().SendMessage("OnHit", HitOn(tree, damage)); });
    // These rounds also put the next hit in a later frame; a second hit within the same frame
    // would be ignored.
    match.Rounds(2);
  }
  // The owner stands its character just south of a tree, as the server is told, and attacks
  // north with its own claim of damage.
  void Chop(Peer& owner, Vector3 tree, int claimed) {
    const std::uint32_t id = owner.Player()->netId();
    const Vector3 at = tree + Vector3(0, 0.2f, -1.5f);
    // The host must expect the jump before the owner makes it, or its move check would measure the
    // new place against the old one.
    match.On(*host, [&] { host->Copy(id)->ExpectMoveTo(at); });
    match.On(owner, [&] { owner.Player()->transform().SetPositionAndRotation(at, engine::math::kIdentity); });
    // A failed assertion here leaves Chop without attacking, but the calling test goes on, as a
    // fatal assertion returns from its own function alone.
    ASSERT_TRUE(match.Until([&] {
      for (Peer* p : {host, ann, cy}) {
        ProbeCharacter* copy = p->Copy(id);
        // A copy that does not exist yet gets a huge offset, so the wait continues instead of
        // reading a null pointer.
        const Vector3 off = copy ? copy->transform().position() - at : Vector3(1e9f);
        // Height is left out, so a character settling from its 0.2 start does not hold up the
        // wait.
        if (std::hypot(off.x, off.z) > 0.05f) return false;
      }
      return true;
    })) << "every copy stands where its owner was put";
    match.Rounds(20);
    match.On(owner, [&] {
      ProbeCharacter* me = owner.Player();
      // The attack starts on the owner's machine with the owner's own damage figure. From a client
      // that figure is just a claim, which the server cuts to the character's real attack.
      me->DoDamage(me->transform().position() + me->DamageOffset, {{0, 0, 1}}, claimed, 3, 1, me->ID, me->Team);
    });
    match.Rounds(30);
  }

  // Runs while match is still alive, so the captured logs of all three peers can be printed; a
  // passing test stays quiet.
  void TearDown() override {
    if (HasFailure())
      for (Peer* p : {host, ann, cy})
        for (const auto& line : p->runtime->log().captured()) std::cerr << p->name << ": " << line.text << "\n";
  }

  CharacterMatch match;
  // These three point at peers that Host and Join hand back by reference, so they must not be used
  // after match is gone.
  Peer* host = nullptr;
  Peer* ann = nullptr;
  Peer* cy = nullptr;
};

TEST_F(TreesMatch, HitsWearATreeDownOnTheServerOnly) {
  struct Case {
    const char* name;
    std::function<void()> hit;
    int recordAfter;  // health of tree 3 on the host afterwards (-1: no record)
  };
  const Vector3 tree = TreeAt(3);
  // The rows run in order on one tree and each starts from the health the row before left. The
  // first valid hit registers the tree at 200 without wearing it, then 50 leaves 150, 10 leaves
  // 140 and 40 leaves 100. Moving or dropping a row changes the expected numbers after it.
  const Case cases[] = {
      {"damage -50 registers nothing", [&] { HitOnHost(tree, -50); }, -1},
      {"a hit of no damage registers nothing", [&] { HitOnHost(tree, 0); }, -1},
      {"the first hit only registers the tree", [&] { Chop(*host, tree, kDamage); }, 200},
      {"a forged heal is ignored", [&] { HitOnHost(tree, -50); }, 200},
      {"a client's claim is cut to what its character deals", [&] { Chop(*ann, tree, 100000); }, 150},
      {"two hits in one frame: the second is ignored",
       [&] {
         // Both messages are sent inside one call with no round between them, so they fall in the
         // same frame and 10 is taken off once.
         match.On(*host, [&] {
           Trees(*host)->gameObject().SendMessage("OnHit", HitOn(tree, 10));
           Trees(*host)->gameObject().SendMessage("OnHit", HitOn(tree, 10));
         });
         match.Rounds(2);
       },
       140},
      {"a forged heal leaves the frame's hit free",
       [&] {
         // The negative hit is refused without using up the frame's one hit, so the 40 sent after
         // it still counts.
         match.On(*host, [&] {
           Trees(*host)->gameObject().SendMessage("OnHit", HitOn(tree, -50));
           Trees(*host)->gameObject().SendMessage("OnHit", HitOn(tree, 40));
         });
         match.Rounds(2);
       },
       100},
      {"a client's own copy takes no hit", [&] {
         // 500 would fell the tree at once if a client's copy acted on it, so an unchanged 100
         // shows that it does not.
         match.On(*ann, [&] { Trees(*ann)->gameObject().SendMessage("OnHit", HitOn(tree, 500)); });
         match.Rounds(10);
       },
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hit();
    EXPECT_EQ(RecordAt(tree), c.recordAfter);
    EXPECT_TRUE(Everywhere(kTrees)) << "the tree still stands everywhere";
    for (Peer* p : {ann, cy}) EXPECT_TRUE(Trees(*p)->Loggers.empty()) << p->name << " keeps no records";
  }
}

TEST_F(TreesMatch, AFelledTreeIsGoneEverywhereAndDropsWoodOnTheGround) {
  const Vector3 tree = TreeAt(4);
  Chop(*cy, tree, kDamage);  // registers
  // Three blows of 50 bring the registered 200 down to 50. The fourth, after the check, takes the
  // rest and fells the tree.
  for (int i = 0; i < 3; ++i) Chop(*cy, tree, kDamage);
  EXPECT_TRUE(Everywhere(kTrees)) << "150 damage leaves it standing";
  Chop(*cy, tree, kDamage);
  ASSERT_TRUE(Everywhere(kTrees - 1));
  const int drops = Trees(*host)->DropNum;
  for (Peer* p : {host, ann, cy}) {
    SCOPED_TRACE(p->name);
    EXPECT_EQ(Environment(*p)->TreesCutData, "4,");
    // Exact equality is meant: the copies start from the same tree data and remove the same
    // indices, so no rounding can part them.
    EXPECT_EQ(Forest(*p), Forest(*host));
    for (const Vector3& foot : Forest(*p)) EXPECT_GT(std::hypot(foot.x - tree.x, foot.z - tree.z), 1) << "tree 4 is gone";
    // Wood arrives as spawned objects and not through the text, so a client may see the tree
    // vanish first and the drops have to be waited for.
    EXPECT_TRUE(match.Until([&] { return p->CountObjects("Wood(Clone)") == drops; }));
  }
  for (engine::NetObject* net : host->runtime->FindObjectsOfType<engine::NetObject>()) {
    if (net->gameObject().name() != "Wood(Clone)") continue;
    const Vector3 at = net->transform().position();
    EXPECT_LT(at.y, 0.5f) << "dropped on the ground, not where the axe struck";
    EXPECT_LE(std::abs(at.x - tree.x), Trees(*host)->DropArea + 0.01f);
    // The wood scatters around the place of the blow, 0.3 south of the trunk, hence the shifted
    // centre. The wider margin allows for where the attack really met the tree.
    EXPECT_LE(std::abs(at.z - (tree.z - 0.3f)), Trees(*host)->DropArea + 0.5f);
  }
  EXPECT_EQ(RecordAt(tree), -1) << "the felled tree keeps no record";
}

TEST_F(TreesMatch, ALateJoinersForestEqualsTheHostsAtOnce) {
  // For each tree the hit of 1 registers it at 200 and the hit of 200 fells it in one blow. Tree 7
  // has moved to index 6 by then, which does not matter because hits go by position.
  for (int tree : {2, 7}) {
    HitOnHost(TreeAt(tree), 1);
    HitOnHost(TreeAt(tree), 200);
  }
  ASSERT_TRUE(Everywhere(kTrees - 2));
  Peer& bo = match.Join("bo");
  // No rounds are run between the join and these reads, so the text must already be applied when
  // Join returns.
  EXPECT_EQ(Environment(bo)->TreesCutData, Environment(*host)->TreesCutData);
  EXPECT_EQ(Forest(bo), Forest(*host)) << "felled trees are gone for a joiner before anything else changes";
}

TEST_F(TreesMatch, AResetBringsTheWholeForestBackEverywhere) {
  HitOnHost(TreeAt(1), 1);
  HitOnHost(TreeAt(1), 200);
  // Registered but left standing, so that the host still has a health record for the reset to
  // clear.
  HitOnHost(TreeAt(5), 1);
  ASSERT_TRUE(Everywhere(kTrees - 1));
  // Shortened only after the felling has been seen everywhere; set earlier, the reset could bring
  // the tree back before that check.
  match.On(*host, [&] { Trees(*host)->ResetTime = 1; });
  ASSERT_TRUE(Everywhere(kTrees));
  for (Peer* p : {host, ann, cy}) {
    EXPECT_EQ(Environment(*p)->TreesCutData, "") << p->name;
    EXPECT_TRUE(Trees(*p)->RemovedIndexList.empty()) << p->name;
  }
  EXPECT_TRUE(Trees(*host)->Loggers.empty()) << "health records go with the reset";
}

TEST_F(TreesMatch, ARecordFollowsItsTreeWhenALowerTreeFalls) {
  HitOnHost(TreeAt(6), 1);
  HitOnHost(TreeAt(6), 30);
  ASSERT_EQ(RecordAt(TreeAt(6)), 170);
  // Once tree 2 falls, tree 6 sits at index 5 and tree 7 at index 6. A record left on its old
  // index would now belong to tree 7.
  HitOnHost(TreeAt(2), 1);
  HitOnHost(TreeAt(2), 200);
  ASSERT_TRUE(Everywhere(kTrees - 1));
  EXPECT_EQ(RecordAt(TreeAt(6)), 170) << "tree 6 keeps its health at its new index";
  EXPECT_EQ(RecordAt(TreeAt(7)), -1) << "the tree that moved into index 6 has no record";
  HitOnHost(TreeAt(6), 170);
  EXPECT_TRUE(Everywhere(kTrees - 2));
  // The second entry is 5 and not 6, because tree 6 was at index 5 when it fell.
  EXPECT_EQ(Environment(*host)->TreesCutData, "2,5,");
}

TEST_F(TreesMatch, TheSameTextTwiceAndBadIndicesGiveTheSameForest) {
  HitOnHost(TreeAt(0), 1);
  HitOnHost(TreeAt(0), 200);
  ASSERT_TRUE(Everywhere(kTrees - 1));
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> gone;  // original trees that are gone
  };
  // In "0,0,7," the first 0 takes tree 0, the second takes tree 1, now at the front, and 7 is the
  // last of the eight left, tree 9. In the row with bad entries, 3 takes tree 3, 9 is then just
  // past the nine that remain, and 8 takes the last one, tree 9.
  const Case cases[] = {
      {"one felling", "0,", {0}},
      {"the same text again", "0,", {0}},
      {"indices count after the earlier removals", "0,0,7,", {0, 1, 9}},
      {"negative and past-the-end indices are skipped", "-1,3,9,42,x,,8,", {3, 9}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called directly on Ann's copy, so neither the host nor the network takes part. Each text
    // describes the whole forest, so the result must not depend on the row before.
    match.On(*ann, [&] { Environment(*ann)->OnTreesChanged(c.text); });
    std::vector<Vector3> expected;
    for (int i = 0; i < kTrees; ++i)
      if (std::find(c.gone.begin(), c.gone.end(), i) == c.gone.end()) expected.push_back(TreeAt(i));
    const auto forest = Forest(*ann);
    ASSERT_EQ(forest.size(), expected.size());
    for (std::size_t i = 0; i < forest.size(); ++i) {
      EXPECT_NEAR(forest[i].x, expected[i].x, 1e-3f);
      EXPECT_NEAR(forest[i].z, expected[i].z, 1e-3f);
    }
  }
}

// The applier remembers its last text; each text of a sequence must still give what removing
// its trees one by one from the full forest gives.
TEST(RemovedTreesApplier, EveryTextOfASequenceGivesTheForestOfOneByOneRemovals) {
  std::vector<engine::TreeInstance> full(12);
  // Each tree gets its own x, which serves as its name when the two forests are compared.
  for (std::size_t i = 0; i < full.size(); ++i) full[i].position = {static_cast<float>(i) / 12, 0, 0};
  // The plain model to compare against: it starts from the full forest for each text and checks an
  // index against the trees still left. It gathers the indices that really removed a tree, which
  // the applier must report as well.
  auto oneByOne = [&](const std::string& text, std::vector<int>& used) {
    std::vector<engine::TreeInstance> left = full;
    used.clear();
    for (int index : ReadRemovedTrees(text)) {
      if (index < 0 || index >= static_cast<int>(left.size())) continue;
      left.erase(left.begin() + index);
      used.push_back(index);
    }
    return left;
  };
  // One applier serves the whole sequence, since the point is what it carries over from one text
  // to the next.
  RemovedTreesApplier applier;
  // The texts grow, shrink, change in the middle and start afresh. "-1,24," begins with the same
  // characters as "-1,2" but holds another number, so a match of characters alone must not count
  // as work already done. In the row of sevens five trees go, and with seven left the remaining
  // entries point past the end.
  for (const std::string text : {"", "3,", "3,0,", "3,0,9,", "3,0,", "3,1,", "30,", "3,0,x,,5,", "3,0,x,,5,6,",
                                 "-1,2", "-1,2,4", "-1,24,", "7,7,7,7,7,7,7,7,7,7,7,7,7,", "", "11,"}) {
    SCOPED_TRACE(text);
    std::vector<engine::TreeInstance> got;
    std::vector<int> applied, expectedApplied;
    applier.Apply(full, text, got, applied);
    const auto expected = oneByOne(text, expectedApplied);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].position.x, expected[i].position.x) << i;
    EXPECT_EQ(applied, expectedApplied);
  }
}

TEST(RemovedTreesText, WritesAndReadsEveryIndexWithItsComma) {
  EXPECT_EQ(WriteRemovedTrees({}), "");
  EXPECT_EQ(WriteRemovedTrees({3, 0, 12}), "3,0,12,");
  EXPECT_EQ(ReadRemovedTrees("3,0,12,"), (std::vector<int>{3, 0, 12}));
  // Empty parts, "2x" and a number too large for an int are dropped, and a last part without its
  // comma is still read. -4 is kept, because rejecting indices outside the forest is left to
  // whoever applies them.
  EXPECT_EQ(ReadRemovedTrees("1,,2x,-4,99999999999,5"), (std::vector<int>{1, -4, 5}));
}

}  // namespace
}  // namespace borvek::test
