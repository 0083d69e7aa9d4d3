/*
 * Checks the terrain component inside a running Runtime: sampling in world space, which terrain
 * counts as the active one, the version that tells of a changed detail density, and building the
 * terrain from its plain data fields. Every test enters a Runtime::Scope before it creates
 * objects.
 */
#include "engine/terrain/terrain.h"

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"

namespace engine {
namespace {

TEST(TerrainComponent, SampleHeightIsInWorldSpace) {
  Runtime runtime;
  Runtime::Scope scope(runtime);
  runtime.CreateScene("world");
  GameObject& object = runtime.CreateObject("Terrain");
  object.transform().SetPosition({-50, 2, -50});
  Terrain& terrain = object.AddComponent<Terrain>();
  terrain.terrainData->SetSize({100, 10, 100});
  terrain.terrainData->SetHeightmapResolution(3);
  std::vector<float> heights(9, 0.0f);
  heights[4] = 1;  // the centre sample
  terrain.terrainData->SetHeights(heights);

  // The terrain starts at x -50, so x 0 is halfway across its 100 units and hits the centre
  // sample: 10 plus the object's own y of 2 gives 12. The y of the point asked for plays no part.
  EXPECT_NEAR(terrain.SampleHeight({0, 100, 0}), 12, 1e-4f);
  // Halfway from the peak to the edge: 5 + 2 = 7.
  EXPECT_NEAR(terrain.SampleHeight({25, 0, 0}), 7, 1e-4f);
  EXPECT_NEAR(terrain.SampleHeight({-50, 0, -50}), 2, 1e-4f);
}

TEST(TerrainComponent, ActiveAndFirstTerrain) {
  Runtime runtime;
  Runtime::Scope scope(runtime);
  Scene& scene = runtime.CreateScene("world");
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
  EXPECT_EQ(Terrain::FindFirst(scene), nullptr);

  GameObject& a = runtime.CreateObject("A");
  // Switched off before the component is added, so the first terrain in object order is the second
  // to become active.
  a.SetActive(false);
  Terrain& first = a.AddComponent<Terrain>();
  GameObject& b = runtime.CreateObject("B");
  Terrain& second = b.AddComponent<Terrain>();

  EXPECT_EQ(Terrain::FindFirst(scene), &first) << "first in object order, active or not";
  EXPECT_EQ(Terrain::activeTerrain(), &second);
  a.SetActive(true);
  EXPECT_EQ(Terrain::activeTerrain(), &second) << "the earliest to become active stays active";
  EXPECT_EQ(Terrain::activeTerrains(runtime).size(), 2u);
  // When the active terrain is switched off, the next one still active takes its place.
  b.SetActive(false);
  EXPECT_EQ(Terrain::activeTerrain(), &first);

  Runtime other;
  EXPECT_EQ(Terrain::activeTerrain(other), nullptr) << "runtimes do not share terrains";
}

TEST(TerrainComponent, UnchangedDetailDensityCostsNothing) {
  Runtime runtime;
  Runtime::Scope scope(runtime);
  runtime.CreateScene("world");
  Terrain& terrain = runtime.CreateObject("Terrain").AddComponent<Terrain>();
  terrain.SetDetailObjectDensity(0.25f);
  unsigned version = terrain.detailDrawVersion();
  // Setting the same value again must not move the version, or whoever watches it would see a
  // change where there is none.
  for (int i = 0; i < 3; ++i) terrain.SetDetailObjectDensity(0.25f);
  EXPECT_EQ(terrain.detailDrawVersion(), version);
  terrain.SetDetailObjectDensity(0.13f);
  EXPECT_NE(terrain.detailDrawVersion(), version);
  EXPECT_FLOAT_EQ(terrain.detailObjectDensity(), 0.13f);
  // Densities above 1 are clamped to 1.
  terrain.SetDetailObjectDensity(7);
  EXPECT_FLOAT_EQ(terrain.detailObjectDensity(), 1);
}

}  // namespace
}  // namespace engine

TEST(TerrainFromData, BuildsItsHeightFieldTreesAndGrass) {
  engine::Runtime rt;
  engine::Runtime::Scope scope(rt);
  // Captured lines are what the Contains check at the end searches.
  rt.log().SetCapture(true);
  rt.log().SetEcho(false);
  engine::GameObject& object = rt.CreateObject("terrain");
  // The object stays off while the fields are filled, because switching it on is what builds the
  // terrain from them.
  object.SetActive(false);
  auto& terrain = object.AddComponent<engine::Terrain>();
  terrain.dataSize = {10, 4, 10};
  terrain.dataResolution = 3;
  // Index 4 is the centre, 1 * 4 = 4 units at (5, 5). Index 8 is the far corner, 0.5 * 4 = 2 units
  // at (10, 10).
  terrain.dataHeights = {0, 0, 0, 0, 1, 0, 0, 0, 0.5f};  // z-major rows
  terrain.dataTreePrototypes = {engine::TreePrototype{}};
  engine::TreeInstance tree;
  tree.position = {0.25f, 0, 0.75f};
  terrain.dataTrees = {tree};
  terrain.dataDetailPrototypes = {engine::DetailPrototype{}};
  terrain.dataDetailResolution = 4;
  // One number for a 4 x 4 map. The check below reads it back at x 3, z 1, so it is not confined
  // to the first cell.
  terrain.dataDetailDensity = {3};
  object.SetActive(true);
  ASSERT_TRUE(terrain.terrainData);
  EXPECT_FLOAT_EQ(terrain.SampleHeight({5, 0, 5}), 4.0f);
  EXPECT_FLOAT_EQ(terrain.SampleHeight({10, 0, 10}), 2.0f);
  EXPECT_EQ(terrain.terrainData->treeInstanceCount(), 1);
  EXPECT_EQ(terrain.terrainData->GetDetailDensity(0, 3, 1), 3);

  engine::GameObject& broken = rt.CreateObject("broken");
  broken.SetActive(false);
  auto& bad = broken.AddComponent<engine::Terrain>();
  bad.dataResolution = 3;
  // Resolution 3 needs 9 heights. The mismatch is reported in the log when the object is switched
  // on.
  bad.dataHeights = {1, 2};  // too few
  broken.SetActive(true);
  EXPECT_TRUE(rt.log().Contains("do not fill"));
}
