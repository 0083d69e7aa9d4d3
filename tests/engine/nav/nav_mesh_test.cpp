// The mesh on its own: building from triangles, paths and samples, and collecting a scene.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_scene_collector.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/shape.h"
#include "engine/terrain/terrain.h"
#include "nav_world.h"

namespace engine {
namespace {

using test::WallWorld;

std::shared_ptr<NavMesh> BuildWallWorld() {
  NavMeshBuildResult result = NavMeshBuilder().Build(WallWorld());
  EXPECT_TRUE(result.mesh) << result.error;
  return result.mesh;
}

TEST(NavMeshPath, GoesAroundTheWall) {
  auto mesh = BuildWallWorld();
  ASSERT_TRUE(mesh);
  NavMeshPath path;
  ASSERT_TRUE(mesh->CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().z, -5, 0.1f);
  EXPECT_NEAR(path.corners.back().z, 5, 0.1f);
  float furthestX = -100;
  for (const Vector3& c : path.corners) furthestX = std::max(furthestX, c.x);
  EXPECT_GT(furthestX, test::kWallEndX);            // through the way round
  EXPECT_GT(test::PathLength(path.corners), 2 * 7.0f);  // longer than straight across
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    const Vector3 mid = (path.corners[i] + path.corners[i - 1]) * 0.5f;
    EXPECT_FALSE(test::InsideWall(mid)) << "segment " << i;
  }
}

struct GoalCase {
  const char* name;
  Vector3 goal;
  bool found;
  NavMeshPathStatus status;
};

TEST(NavMeshPath, AnswersEachKindOfGoal) {
  auto mesh = BuildWallWorld();
  ASSERT_TRUE(mesh);
  const GoalCase cases[] = {
      {"reachable", {8, 0, 8}, true, NavMeshPathStatus::PathComplete},
      {"on the island", test::kIslandCenter, true, NavMeshPathStatus::PathPartial},
      {"far from any mesh", {500, 0, 500}, false, NavMeshPathStatus::PathInvalid},
      {"not a number", {NAN, 0, 0}, false, NavMeshPathStatus::PathInvalid},
  };
  for (const GoalCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshPath path;
    EXPECT_EQ(mesh->CalculatePath({-5, 0, -5}, c.goal, path), c.found);
    EXPECT_EQ(path.status, c.status);
    if (c.status == NavMeshPathStatus::PathPartial) {
      // It ends on the floor, at the edge nearest the island.
      ASSERT_FALSE(path.corners.empty());
      EXPECT_LT(path.corners.back().x, 10.1f);
      EXPECT_GT(path.corners.back().x, 8.0f);
    }
  }
}

TEST(NavMeshSample, FindsTheNearestPointWithinReach) {
  auto mesh = BuildWallWorld();
  ASSERT_TRUE(mesh);
  NavMeshHit hit;
  ASSERT_TRUE(mesh->SamplePosition({3, 1, -3}, hit, 2));
  EXPECT_NEAR(hit.position.y, 0, 0.2f);
  EXPECT_NEAR(hit.position.x, 3, 0.01f);
  EXPECT_NEAR(hit.distance, 1, 0.2f);
  EXPECT_FALSE(mesh->SamplePosition({3, 5, -3}, hit, 2));
  EXPECT_FALSE(hit.hit);
  // Inside the wall is no place to stand: the nearest point is beside it.
  ASSERT_TRUE(mesh->SamplePosition({0, 0, 0}, hit, 3));
  EXPECT_GE(std::abs(hit.position.z), 0.5f + 0.4f);
}

struct BadInput {
  const char* name;
  NavGeometry geometry;
  NavMeshBuildSettings settings;
};

TEST(NavMeshBuilder, RefusesInputItCannotUse) {
  NavGeometry outOfRange;
  outOfRange.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  outOfRange.indices = {0, 1, 7};
  NavGeometry wall;  // nothing to stand on
  wall.AddQuad({0, 0, 0}, {0, 3, 0}, {5, 3, 0}, {5, 0, 0});
  NavMeshBuildSettings zeroRadius;
  zeroRadius.agentRadius = 0;
  NavMeshBuildSettings steep;
  steep.agentMaxSlope = 90;
  const BadInput cases[] = {
      {"empty", {}, {}},
      {"indices out of range", outOfRange, {}},
      {"no walkable surface", wall, {}},
      {"zero agent radius", WallWorld(), zeroRadius},
      {"slope of 90 degrees", WallWorld(), steep},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshBuildResult result = NavMeshBuilder(c.settings).Build(c.geometry);
    EXPECT_FALSE(result.mesh);
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(NavMeshBuilder, SpreadsALargeFloorOverTiles) {
  NavGeometry floor;
  floor.AddQuad({-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100});
  NavMeshBuildResult result = NavMeshBuilder().Build(floor);
  ASSERT_TRUE(result.mesh) << result.error;
  EXPECT_GT(result.mesh->tileCount(), 100);
  NavMeshPath path;
  ASSERT_TRUE(result.mesh->CalculatePath({-95, 0, -95}, {95, 0, 95}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(test::PathLength(path.corners), std::sqrt(2.0f) * 190, 1.0f);
}

TEST(NavSceneCollector, TakesStaticCollidersAndTerrainsButNotAgents) {
  Runtime runtime;
  Runtime::Scope scope(runtime);
  Scene& scene = runtime.CreateScene("Collect");

  GameObject& box = runtime.CreateObject("Box");
  box.transform().SetPosition({5, 0, 0});
  box.AddComponent<BoxCollider>();  // a unit box
  GameObject& walker = runtime.CreateObject("Walker");
  walker.AddComponent<BoxCollider>();
  walker.AddComponent<NavMeshAgent>();
  GameObject& hidden = runtime.CreateObject("Hidden");
  hidden.AddComponent<BoxCollider>();
  hidden.SetActive(false);
  GameObject& lookOnly = runtime.CreateObject("Look only");
  lookOnly.AddComponent<MeshFilter>();  // drawn, not solid: no ground

  GameObject& ground = runtime.CreateObject("Ground");
  auto& terrain = ground.AddComponent<Terrain>();
  terrain.terrainData->SetHeightmapResolution(3);
  terrain.terrainData->SetSize({10, 4, 10});
  terrain.terrainData->SetHeights({0, 0, 0, 0, 1, 0, 0, 0, 0});
  terrain.terrainData->SetTreePrototypes({TreePrototype{}});
  TreeInstance tree;
  tree.position = {0.25f, 0, 0.25f};
  ASSERT_TRUE(terrain.terrainData->SetTreeInstances({tree}));
  ground.AddComponent<TerrainCollider>().treeColliders = true;

  NavGeometry geometry;
  CollectSceneGeometry(scene, geometry);
  // The box (12), the terrain's 2 × 2 cells (8) and one tree (12).
  EXPECT_EQ(geometry.triangleCount(), 12 + 8 + 12);
  float highest = -1;
  for (const Vector3& v : geometry.vertices)
    if (std::abs(v.x - 5) < 0.01f && std::abs(v.z - 5) < 0.01f) highest = std::max(highest, v.y);
  EXPECT_NEAR(highest, 4, 1e-4f);  // the terrain's middle sample, in world units
  bool boxMoved = false;
  for (const Vector3& v : geometry.vertices)
    if (std::abs(v.x - 5.5f) < 1e-4f && std::abs(v.y - 0.5f) < 1e-4f) boxMoved = true;
  EXPECT_TRUE(boxMoved);  // in world space
}

}  // namespace
}  // namespace engine
