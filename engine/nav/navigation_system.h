#pragma once
// The navigation of one runtime: its mesh, built from the static geometry of the loaded
// scenes, and the agents walking it. The game adds it where navigation runs (the server):
//   runtime.AddSystem<engine::NavigationSystem>(runtime);
//
// When the loaded scenes change the mesh is rebuilt from their shapes and terrains, on a
// worker thread unless told otherwise; agents asked to go somewhere meanwhile wait with
// pathPending set. Agents move after the per-frame hooks.
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_settings.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/system.h"

struct dtObstacleAvoidanceQuery;

namespace engine {

class NavMeshAgent;
class Runtime;
class Scene;

class NavigationSystem : public System {
 public:
  explicit NavigationSystem(Runtime& runtime, NavMeshBuildSettings settings = {});
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  Runtime& runtime() const { return *runtime_; }

  NavMeshBuildSettings settings;  // used by the next build
  bool buildOnWorker = true;
  bool autoBuild = true;          // rebuild when the loaded scenes change

  // Adds triangles to every build, after the scenes' shapes and terrains.
  using GeometrySource = std::function<void(Runtime&, NavGeometry&)>;
  void AddGeometrySource(GeometrySource source);

  // Collects the loaded scenes now and builds from them.
  void Rebuild();
  // Builds from these triangles alone.
  void Build(NavGeometry geometry);
  bool building() const { return !jobs_.empty(); }
  // Blocks until the latest build is done and installed. True when there is a mesh then.
  bool WaitForBuild();

  NavMesh* navMesh() const { return mesh_.get(); }
  const std::shared_ptr<NavMesh>& sharedNavMesh() const { return mesh_; }
  // Counts the meshes installed so far (a new one replaces the old).
  int meshVersion() const { return meshVersion_; }

  void OnInput() override;
  void OnUpdate() override;
  void OnSceneUnloading() override;

  // Internal: agents join when they are enabled.
  void AddAgent(NavMeshAgent& agent);

 private:
  struct Job {
    int generation;
    std::future<NavMeshBuildResult> result;
  };

  void StartBuild(NavGeometry geometry);
  void Install(NavMeshBuildResult result);
  void PollJobs(bool wait);
  std::vector<const Scene*> SceneList() const;
  std::vector<NavMeshAgent*> LiveAgents();
  void StepAgents(float dt);

  Runtime* runtime_;
  std::vector<GeometrySource> sources_;
  std::shared_ptr<NavMesh> mesh_;
  int meshVersion_ = 0;
  int generation_ = 0;
  std::vector<Job> jobs_;
  std::vector<const Scene*> scenes_;
  bool scenesStale_ = true;
  bool scannedAgents_ = false;
  std::vector<Ref<NavMeshAgent>> agents_;
  struct AvoidanceDeleter {
    void operator()(dtObstacleAvoidanceQuery* query) const;
  };
  std::unique_ptr<dtObstacleAvoidanceQuery, AvoidanceDeleter> avoidance_;
};

}  // namespace engine
