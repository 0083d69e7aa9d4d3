// Agents in a running world: the navigation system builds the mesh from the scene's shapes and
// moves agents after the per-frame hooks.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_system.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/shape.h"
#include "nav_world.h"

namespace engine {
namespace {

constexpr float kFrame = 0.05f;

// The mesh lies up to a voxel above the ground it was made from: compare across the ground.
float Across(const Vector3& a, const Vector3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.log().SetCapture(true);
    runtime.CreateScene("Nav");
    // The same world as nav_world.h, made of scene shapes.
    GameObject& floor = runtime.CreateObject("Floor");
    auto& plane = floor.AddComponent<MeshFilter>();
    plane.shape = ShapeKind::Plane;
    plane.size = {20, 1, 20};
    auto& floorCollider = floor.AddComponent<BoxCollider>();
    floorCollider.size = {20, 0.2f, 20};
    floorCollider.center = {0, -0.1f, 0};
    GameObject& wall = runtime.CreateObject("Wall");
    wall.transform().SetPosition({-2, 1.5f, 0});
    wall.AddComponent<MeshFilter>().size = {16, 3, 1};
    wall.AddComponent<BoxCollider>().size = {16, 3, 1};
    GameObject& island = runtime.CreateObject("Island");
    island.transform().SetPosition(test::kIslandCenter);
    auto& islandShape = island.AddComponent<MeshFilter>();
    islandShape.shape = ShapeKind::Plane;
    islandShape.size = {4, 1, 4};
    auto& islandCollider = island.AddComponent<BoxCollider>();
    islandCollider.size = {4, 0.2f, 4};
    islandCollider.center = {0, -0.1f, 0};
    nav = &runtime.AddSystem<NavigationSystem>(runtime);
    nav->buildOnWorker = false;
  }

  NavMeshAgent& MakeAgent(const Vector3& at, std::string name = "Agent") {
    GameObject& object = runtime.CreateObject(std::move(name));
    object.transform().SetPosition(at);
    object.AddComponent<MeshFilter>().shape = ShapeKind::Capsule;
    object.AddComponent<CapsuleCollider>();  // not part of the ground: it carries an agent
    return object.AddComponent<NavMeshAgent>();
  }

  // Steps until the agent stops near the end of its path (or gives up); every position on
  // the way is checked against the wall.
  void WalkUntilArrived(NavMeshAgent& agent, int maxFrames = 400) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      runtime.Step(kFrame);
      ASSERT_FALSE(test::InsideWall(agent.transform().position())) << "frame " << frame;
      if (agent.remainingDistance() <= agent.stoppingDistance && glm::length(agent.velocity()) < 0.01f) return;
    }
    FAIL() << "never arrived; remaining " << agent.remainingDistance();
  }

  Runtime runtime;
  Runtime::Scope scope{runtime};
  NavigationSystem* nav = nullptr;
};

TEST_F(NavAgentTest, WalksAroundTheWallAndStopsWithinStoppingDistance) {
  for (float stopping : {0.0f, 1.5f}) {
    SCOPED_TRACE(stopping);
    NavMeshAgent& agent = MakeAgent({0, 0, -5});
    agent.stoppingDistance = stopping;
    agent.speed = 4;
    runtime.Step(kFrame);  // builds the mesh from the scene
    ASSERT_TRUE(nav->navMesh());
    const Vector3 goal{0, 0, 5};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(agent.remainingDistance(), 14.0f);
    WalkUntilArrived(agent);
    const float left = Across(agent.transform().position(), goal);
    EXPECT_LE(left, stopping + 0.1f);
    EXPECT_GE(left, stopping - 0.3f);  // and did not run on to the goal
    runtime.DestroyImmediate(agent.gameObject());
  }
}

TEST_F(NavAgentTest, UnreachableGoalEndsAtTheNearestEdge) {
  NavMeshAgent& agent = MakeAgent({5, 0, -5});
  runtime.Step(kFrame);
  ASSERT_TRUE(agent.SetDestination(test::kIslandCenter));
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
  EXPECT_LT(agent.pathEndPosition().x, 10.1f);
  WalkUntilArrived(agent);
  EXPECT_NEAR(agent.transform().position().x, agent.pathEndPosition().x, 0.1f);
  // A goal nowhere near any mesh is refused.
  EXPECT_FALSE(agent.SetDestination({500, 0, 500}));
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavAgentTest, SameDestinationAgainDoesNotPlanAgain) {
  NavMeshAgent& agent = MakeAgent({-5, 0, -5});
  runtime.Step(kFrame);
  ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
  EXPECT_EQ(agent.pathQueryCount(), 1);
  for (int frame = 0; frame < 5; ++frame) {
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));  // as an AI brain does every frame
    runtime.Step(kFrame);
  }
  EXPECT_EQ(agent.pathQueryCount(), 1);
  EXPECT_TRUE(agent.hasPath());
  // Somewhere else is planned anew.
  ASSERT_TRUE(agent.SetDestination({-5, 0, 8}));
  EXPECT_EQ(agent.pathQueryCount(), 2);
}

TEST_F(NavAgentTest, WarpPutsAgentAndObjectOnTheMesh) {
  NavMeshAgent& agent = MakeAgent({-5, 0, -5});
  runtime.Step(kFrame);
  ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
  ASSERT_TRUE(agent.Warp({8, 1, 8}));  // a little above the floor
  EXPECT_NEAR(Across(agent.transform().position(), {8, 0, 8}), 0, 0.01f);
  EXPECT_FALSE(agent.hasPath());
  runtime.Step(kFrame);
  EXPECT_NEAR(Across(agent.transform().position(), {8, 0, 8}), 0, 0.01f);  // stays
  // Far from the mesh: refused, nothing moves.
  EXPECT_FALSE(agent.Warp({200, 0, 200}));
  EXPECT_TRUE(runtime.log().Contains("not near the navigation mesh"));
  EXPECT_NEAR(agent.transform().position().x, 8, 0.2f);
}

TEST_F(NavAgentTest, MovingTheObjectMovesTheAgent) {
  NavMeshAgent& agent = MakeAgent({-5, 0, -5});
  runtime.Step(kFrame);
  ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
  agent.transform().SetPosition({8, 0, 2});  // across the wall, past the way round
  runtime.Step(kFrame);
  EXPECT_LE(Across(agent.nextPosition(), {8, 0, 2}), agent.speed * kFrame + 0.01f);
  WalkUntilArrived(agent);
  EXPECT_NEAR(Across(agent.transform().position(), {0, 0, 5}), 0, 0.05f);
  // Onto the island: no way back to the goal from there.
  agent.transform().SetPosition(test::kIslandCenter);
  runtime.Step(kFrame);
  EXPECT_LE(Across(agent.nextPosition(), test::kIslandCenter), agent.speed * kFrame + 0.01f);
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavAgentTest, RequestsWaitWhileTheMeshIsBuilt) {
  nav->buildOnWorker = true;
  NavMeshAgent& agent = MakeAgent({-5, 0, -5});
  runtime.Step(kFrame);  // starts the build
  ASSERT_TRUE(nav->building());
  EXPECT_TRUE(agent.SetDestination({0, 0, 5}));
  EXPECT_TRUE(agent.pathPending());
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
  ASSERT_TRUE(nav->WaitForBuild());
  runtime.Step(kFrame);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
  WalkUntilArrived(agent);
}

TEST_F(NavAgentTest, LessImportantAgentGivesWay) {
  NavMeshAgent& important = MakeAgent({-5, 0, -5}, "Important");
  NavMeshAgent& minor = MakeAgent({-4.6f, 0, -5}, "Minor");  // overlapping
  important.avoidancePriority = 10;
  minor.avoidancePriority = 90;
  runtime.Step(kFrame);
  runtime.Step(kFrame);
  EXPECT_NEAR(important.transform().position().x, -5, 1e-3f);
  EXPECT_GE(Across(minor.transform().position(), important.transform().position()),
            important.radius + minor.radius - 1e-2f);
}

// Agents are compared with those around them by cells of their reach: a crowd packed across a
// corner of those cells is pushed apart as one.
TEST_F(NavAgentTest, CrowdAcrossCellEdgesKeepsApart) {
  std::vector<NavMeshAgent*> crowd;
  for (int i = 0; i < 12; ++i) {
    crowd.push_back(&MakeAgent({-0.9f + static_cast<float>(i % 4) * 0.6f, 0, 5.6f + static_cast<float>(i / 4) * 0.6f},
                               "Crowd" + std::to_string(i)));
  }
  for (int frame = 0; frame < 60; ++frame) runtime.Step(kFrame);
  for (std::size_t a = 0; a < crowd.size(); ++a)
    for (std::size_t b = a + 1; b < crowd.size(); ++b) {
      SCOPED_TRACE(crowd[a]->gameObject().name() + " / " + crowd[b]->gameObject().name());
      EXPECT_GE(Across(crowd[a]->transform().position(), crowd[b]->transform().position()),
                crowd[a]->radius + crowd[b]->radius - 0.05f);
    }
}

TEST_F(NavAgentTest, SceneWithoutGroundGivesNoMesh) {
  runtime.DestroyImmediate(*runtime.Find("Floor"));
  runtime.DestroyImmediate(*runtime.Find("Wall"));
  runtime.DestroyImmediate(*runtime.Find("Island"));
  NavMeshAgent& agent = MakeAgent({0, 0, 0});
  runtime.Step(kFrame);
  EXPECT_FALSE(nav->navMesh());
  EXPECT_TRUE(agent.SetDestination({1, 0, 1}));  // taken, then dropped: no mesh is coming
  runtime.Step(kFrame);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_FALSE(agent.hasPath());
}

}  // namespace
}  // namespace engine
