/*
 * Checks terrain data on its own, without a scene: the height grid with its interpolation and
 * normals, the tree list, and the detail density layers. Hill() and Forest() build fresh data for
 * each test that calls them, so no test sees another's changes. Heights and tree positions go in
 * as fractions of the terrain size and come out in units. The tests of refused input note a
 * version counter first and expect it unchanged afterwards, along with the old contents.
 */
#include "engine/terrain/terrain_data.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// 3 x 3 samples over 10 x 10 units, 20 units tall: a single raised sample at (1, 1).
TerrainData Hill() {
  TerrainData data;
  data.SetSize({10, 20, 10});
  data.SetHeightmapResolution(3);
  // Rows run along x, one after another in z, so sample (x, z) is at z * 3 + x. Values are
  // fractions of the 20 unit height: 0.5 reads as 10 and 0.25 as 5.
  std::vector<float> heights(9, 0.0f);
  heights[1 * 3 + 1] = 0.5f;  // z = 1, x = 1
  heights[0 * 3 + 2] = 0.25f; // z = 0, x = 2
  EXPECT_TRUE(data.SetHeights(heights));
  return data;
}

// nx and nz run from 0 to 1 across the terrain; expected is in units.
struct HeightCase {
  const char* name;
  float nx, nz;
  float expected;
};

// Each cell is split along the diagonal from its +x corner to its +z corner. At (0.25, 0.25), the
// middle of the first cell, that diagonal joins two zero samples and gives 0, where a bilinear
// blend would give 2.5. At (0.4, 0.4) the point is 0.8 into the cell both ways: 10 - 0.2 * 10 -
// 0.2 * 10 = 6. At (0.6, 0.1) it is 0.2 into the second cell both ways: 0.2 * 5 + 0.2 * 10 = 3.
TEST(TerrainHeights, InterpolatedHeightFollowsTheTriangles) {
  TerrainData data = Hill();
  const HeightCase cases[] = {
      {"corner sample", 0, 0, 0},
      {"raised sample", 0.5f, 0.5f, 10},
      {"edge sample", 1, 0, 5},
      {"halfway to the peak along x", 0.25f, 0.5f, 5},
      {"diagonal of the first cell leaves out the peak", 0.25f, 0.25f, 0},
      {"upper triangle of the first cell", 0.4f, 0.4f, 6},
      {"lower triangle of the second cell", 0.6f, 0.1f, 3},
      {"outside clamps to the edge", -3, 0.5f, 0},
      {"outside clamps to the far corner", 2, 2, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(data.GetInterpolatedHeight(c.nx, c.nz), c.expected, 1e-4f) << c.name;
}

TEST(TerrainHeights, SamplesAndNormals) {
  TerrainData data = Hill();
  EXPECT_FLOAT_EQ(data.GetHeight(1, 1), 10);
  EXPECT_FLOAT_EQ(data.GetHeight(2, 0), 5);
  // Reads clamp each index to 0..2, so (-5, 99) is sample (0, 2).
  EXPECT_FLOAT_EQ(data.GetHeight(-5, 99), data.GetHeight(0, 2)) << "indices clamp";
  TerrainData flat;
  Vector3 n = flat.GetInterpolatedNormal(0.3f, 0.7f);
  EXPECT_NEAR(n.y, 1, 1e-5f);
  // Beyond the peak the ground falls 2 units per unit toward +x and toward +z.
  Vector3 falling = data.GetInterpolatedNormal(0.7f, 0.6f);
  // Samples are 5 units apart and the height drops from 10 to 0, a slope of 2 on both axes. The
  // normal is (2, 1, 2) divided by its length, 3.
  EXPECT_NEAR(falling.x, 2.0f / 3, 1e-4f);
  EXPECT_NEAR(falling.y, 1.0f / 3, 1e-4f);
  EXPECT_NEAR(falling.z, 2.0f / 3, 1e-4f);
}

TEST(TerrainHeights, BadInputIsRefused) {
  TerrainData data = Hill();
  unsigned version = data.heightsVersion();
  // Four heights cannot fill 3 x 3 samples.
  EXPECT_FALSE(data.SetHeights(std::vector<float>(4, 0.5f)));
  // Unlike a read, a write outside the grid is not clamped: index 3 is one past the last sample
  // and is refused.
  data.SetHeight(3, 0, 1);
  data.SetHeightmapResolution(1);
  data.SetSize({0, 1, 1});
  EXPECT_EQ(data.heightsVersion(), version);
  EXPECT_EQ(data.heightmapResolution(), 3);
  EXPECT_FLOAT_EQ(data.GetHeight(1, 1), 10);
}

TerrainData Forest() {
  TerrainData data;
  // The prototypes go in first, because the instances are checked against them.
  data.SetTreePrototypes({{"pine"}, {"birch"}});
  std::vector<TreeInstance> trees;
  for (int i = 0; i < 5; ++i) {
    TreeInstance t;
    t.position = {0.1f * static_cast<float>(i), 0, 0.5f};
    t.prototypeIndex = i % 2;
    trees.push_back(t);
  }
  EXPECT_TRUE(data.SetTreeInstances(trees));
  return data;
}

TEST(TerrainTrees, RemoveAndRestoreRoundTrip) {
  TerrainData data = Forest();
  // A copy, so that it outlives the changes made to the data's own list.
  const std::vector<TreeInstance> backup = data.treeInstances();
  unsigned version = data.treesVersion();

  // Fell trees 1 and then 2 of what is left (the original tree 3).
  std::vector<TreeInstance> left = data.treeInstances();
  left.erase(left.begin() + 1);
  // The first erase leaves trees 0, 2, 3, 4, so index 2 is now tree 3. Trees 0, 2 and 4 remain, at
  // x 0, 0.2 and 0.4.
  left.erase(left.begin() + 2);
  ASSERT_TRUE(data.SetTreeInstances(left));
  ASSERT_EQ(data.treeInstanceCount(), 3);
  EXPECT_FLOAT_EQ(data.treeInstances()[0].position.x, 0.0f);
  EXPECT_FLOAT_EQ(data.treeInstances()[1].position.x, 0.2f);
  EXPECT_FLOAT_EQ(data.treeInstances()[2].position.x, 0.4f);
  EXPECT_NE(data.treesVersion(), version);

  ASSERT_TRUE(data.SetTreeInstances(backup));
  ASSERT_EQ(data.treeInstanceCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(data.treeInstances()[static_cast<size_t>(i)].position, backup[static_cast<size_t>(i)].position);
    EXPECT_EQ(data.treeInstances()[static_cast<size_t>(i)].prototypeIndex, i % 2);
  }
}

TEST(TerrainTrees, UnknownPrototypeIsRefusedAndWorldPositionScales) {
  TerrainData data = Forest();
  std::vector<TreeInstance> bad = data.treeInstances();
  // With two prototypes the valid indices are 0 and 1. One bad tree refuses the whole list, and
  // the old one stays.
  bad[3].prototypeIndex = 2;
  EXPECT_FALSE(data.SetTreeInstances(bad));
  EXPECT_EQ(data.treeInstances()[3].prototypeIndex, 1);

  data.SetSize({200, 50, 100});
  TreeInstance t;
  t.position = {0.5f, 0.2f, 0.25f};
  // Position times size plus the terrain's origin: 0.5 * 200 + 10 = 110, 0.2 * 50 + 1 = 11, 0.25 *
  // 100 - 10 = 15.
  EXPECT_EQ(data.TreeWorldPosition(t, {10, 1, -10}), Vector3(110, 11, 15));
  std::vector<float> raised(static_cast<size_t>(data.heightmapResolution() * data.heightmapResolution()), 0.5f);
  data.SetHeights(raised);
  // The foot takes its height from the ground and not from the tree's own y: 0.5 * 50 + 1 = 26.
  EXPECT_EQ(data.TreeFootPosition(t, {10, 1, -10}), Vector3(110, 26, 15)) << "stands on the surface";
}

TEST(TerrainDetail, SetGetRoundTripInXZOrder) {
  TerrainData data;
  data.SetDetailPrototypes({{"grass"}, {"flowers"}});
  data.SetDetailResolution(8);
  DetailMap block(3, std::vector<int>(2, 0));  // 3 along x, 2 along z
  block[0][0] = 1;
  block[2][1] = 7;
  block[1][0] = -4;
  // The block's corner goes to x 4, z 5 of layer 1, so block[2][1] lands at (6, 6) and block[1][0]
  // at (5, 5).
  data.SetDetailLayer(4, 5, 1, block);

  EXPECT_EQ(data.GetDetailDensity(1, 4, 5), 1);
  EXPECT_EQ(data.GetDetailDensity(1, 6, 6), 7) << "outer index is x, inner index is z";
  EXPECT_EQ(data.GetDetailDensity(1, 5, 5), 0) << "negative densities are stored as none";
  EXPECT_EQ(data.GetDetailDensity(0, 6, 6), 0) << "other layers untouched";

  DetailMap whole = data.GetDetailLayer(0, 0, data.detailWidth(), data.detailHeight(), 1);
  ASSERT_EQ(whole.size(), 8u);
  ASSERT_EQ(whole[0].size(), 8u);
  EXPECT_EQ(whole[6][6], 7);
  whole[6][6] = 0;
  // Off the diagonal on purpose: swapped axes would put it at (7, 0).
  whole[0][7] = 3;
  data.SetDetailLayer(0, 0, 1, whole);
  EXPECT_EQ(data.GetDetailLayer(0, 0, 8, 8, 1), whole);
  EXPECT_EQ(data.GetDetailDensity(1, 0, 7), 3);
}

TEST(TerrainDetail, OutOfRangeIsClippedOrRefused) {
  TerrainData data;
  data.SetDetailPrototypes({{"grass"}});
  data.SetDetailResolution(4);
  DetailMap block(3, std::vector<int>(3, 2));
  data.SetDetailLayer(2, 2, 0, block);  // only the 2 x 2 corner lands
  EXPECT_EQ(data.GetDetailDensity(0, 3, 3), 2);
  EXPECT_EQ(data.GetDetailDensity(0, 1, 1), 0);
  // Only (3, 3) lies inside the 4 x 4 map; the other three cells of the answer are filled with 0.
  DetailMap read = data.GetDetailLayer(3, 3, 2, 2, 0);
  EXPECT_EQ(read, (DetailMap{{2, 0}, {0, 0}}));

  unsigned version = data.detailVersion();
  // There is only layer 0. A write to layer 5 changes nothing and a read of it gives an empty map.
  data.SetDetailLayer(0, 0, 5, block);
  EXPECT_TRUE(data.GetDetailLayer(0, 0, 4, 4, 5).empty());
  EXPECT_EQ(data.detailVersion(), version);
}

}  // namespace
}  // namespace engine
