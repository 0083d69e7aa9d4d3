/*
 * Checks the terrain collider against the terrain's own height and normal sampling, so the
 * expected values follow the hills and need no table. Each test builds its own world and calls
 * Hills, which fills in the terrain data before adding the collider. The tests cover the bare
 * surface, trees as they are removed or placed again, and a character walking across.
 */
#include <cmath>

#include "engine/terrain/terrain.h"
#include "world_fixture.h"

namespace engine::testing {
namespace {

// A 40 x 40 m terrain from (-20, 0, -20), hilly, with two trees.
Terrain& Hills(TestWorld& w) {
  GameObject& o = w.runtime.CreateObject("Terrain");
  o.transform().SetPosition({-20, 0, -20});
  Terrain& terrain = o.AddComponent<Terrain>();
  TerrainData& data = *terrain.terrainData;
  data.SetSize({40, 8, 40});
  data.SetHeightmapResolution(17);
  std::vector<float> heights(17 * 17);
  // Rows run along z and columns along x. The 17 samples a side make 16 cells of 2.5 m, and the
  // values stay between 0.1 and 0.5.
  for (int z = 0; z < 17; ++z)
    for (int x = 0; x < 17; ++x)
      heights[static_cast<size_t>(z * 17 + x)] = 0.3f + 0.2f * std::sin(x * 0.5f) * std::cos(z * 0.4f);
  data.SetHeights(heights);
  data.SetTreePrototypes({{"pine", 0.4f, 6}});
  TreeInstance a, b;
  a.position = {0.75f, 0, 0.5f};  // world (10, _, 0)
  // Tree positions are fractions of the terrain's size: 0.25 * 40 - 20 = -10, so this tree stands
  // at world (-10, _, -10).
  b.position = {0.25f, 0, 0.25f};
  data.SetTreeInstances({a, b});
  o.AddComponent<TerrainCollider>();
  return terrain;
}

TEST(TerrainCollider, RaysMeetTheSampledSurface) {
  TestWorld w;
  Terrain& terrain = Hills(w);
  // These points keep clear of both trees, since a tree top would be hit before the ground. The
  // last one is 0.1 m inside the terrain's corner.
  const Vector3 points[] = {{0, 0, 3}, {-13.3f, 0, 7.1f}, {4.9f, 0, -17.5f}, {19.9f, 0, 19.9f}};
  for (const Vector3& p : points) {
    RaycastHit hit;
    ASSERT_TRUE(w.world().Raycast(p + Vector3(0, 50, 0), {0, -1, 0}, &hit)) << p.x << "," << p.z;
    EXPECT_EQ(hit.gameObject, &terrain.gameObject());
    EXPECT_NEAR(hit.point.y, terrain.SampleHeight(p), 1e-3f);
    Vector3 n = terrain.SampleNormal(p);
    EXPECT_NEAR(glm::dot(hit.normal, n), 1, 1e-3f);
  }
  // A slanted ray crossing several cells lands on the surface too.
  RaycastHit hit;
  ASSERT_TRUE(w.world().Raycast({-19, 12, -5}, {1, -0.4f, 0.2f}, &hit));
  EXPECT_NEAR(hit.point.y, terrain.SampleHeight(hit.point), 1e-3f);
  EXPECT_FALSE(w.world().Raycast({-30, 50, 0}, {0, -1, 0})) << "outside the terrain";
  EXPECT_EQ(w.world().RaycastAll({3, 50, 3}, {0, -1, 0}).size(), 1u) << "one hit per collider";
}

TEST(TerrainCollider, TreesReportTheTerrainAndFollowTheTreeSet) {
  TestWorld w;
  Terrain& terrain = Hills(w);
  float ground = terrain.SampleHeight({10, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(w.world().Raycast({10, 50, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.gameObject, &terrain.gameObject()) << "a tree hit is the terrain's";
  EXPECT_NEAR(hit.point.y, ground + 6, 0.05f) << "the top of the tree";

  // This is a copy, so erasing from it changes nothing until SetTreeInstances hands the new list
  // back. The step that follows comes before the next query.
  std::vector<TreeInstance> trees = terrain.terrainData->treeInstances();
  trees.erase(trees.begin());
  terrain.terrainData->SetTreeInstances(trees);
  w.Steps(1);
  ASSERT_TRUE(w.world().Raycast({10, 50, 0}, {0, -1, 0}, &hit));
  EXPECT_NEAR(hit.point.y, ground, 1e-3f) << "the felled tree is gone";
  ASSERT_TRUE(w.world().Raycast({-10, 50, -10}, {0, -1, 0}, &hit));
  EXPECT_NEAR(hit.point.y, terrain.SampleHeight({-10, 0, -10}) + 6, 0.05f) << "the other stands";
}

TEST(TerrainCollider, TreesComeBackWhenTheColliderIsPlacedAgain) {
  TestWorld w;
  Terrain& terrain = Hills(w);
  const float ground = terrain.SampleHeight({10, 0, 0});
  w.Steps(1);
  // A body that comes and goes on the terrain's object places its collider again each time.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto& body = terrain.gameObject().AddComponent<Rigidbody>();
    // A kinematic body is not pulled down by gravity, so the terrain keeps its place and the
    // expected height stays valid.
    body.isKinematic = true;
    w.Steps(1);
    w.runtime.Destroy(body);
    w.Steps(2);
    RaycastHit hit;
    ASSERT_TRUE(w.world().Raycast({10, 50, 0}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.point.y, ground + 6, 0.05f) << "the tree is there again";
  }
}

TEST(TerrainCollider, ControllerWalksOverHills) {
  TestWorld w;
  Terrain& terrain = Hills(w);
  GameObject& o = w.runtime.CreateObject("Player");
  // The code takes the feet to be 1 below the object's position, so the walk starts with them 0.1
  // above the ground. The line z = 5 passes clear of the trees.
  o.transform().SetPosition({-15, terrain.SampleHeight({-15, 0, 5}) + 1.1f, 5});
  CharacterController& cc = o.AddComponent<CharacterController>();
  for (int i = 0; i < 200; ++i) {
    Vector3 motion(4 * 0.02f, 0, 0);
    // On the ground the controller is pressed down by its step height so that it follows a falling
    // slope; in the air it drops 0.2 a step.
    motion.y -= cc.isGrounded() ? cc.stepOffset : 0.2f;
    cc.Move(motion);
    w.Steps(1);
    Vector3 p = o.transform().position();
    float ground = terrain.SampleHeight(p);
    EXPECT_GT(p.y - 1, ground - 0.05f) << "never sinks, step " << i;
  }
  Vector3 p = o.transform().position();
  // The 200 moves of 0.08 m add up to 16 m, and the check allows 2 m to be lost on the slopes.
  EXPECT_GT(p.x, -15 + 14);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_LT(p.y - 1 - terrain.SampleHeight(p), 0.35f) << "stays on the ground";
}

}  // namespace
}  // namespace engine::testing
