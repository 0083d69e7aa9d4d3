/*
 * Keeps one navigation mesh in step with the loaded scenes and tracks the agents that walk it.
 * OnInput first installs finished builds, then starts a new one when the scene list has changed or
 * was marked stale. Builds may run on worker threads, but their results are installed only by
 * PollJobs, on the thread that calls it. The generation counter ties these together: each new
 * build or scene unload raises it, and a result carrying an older number is thrown away.
 */
#include "engine/nav/navigation_system.h"

#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <chrono>

#include "engine/nav/nav_agent_state.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_scene_collector.h"
#include "engine/runtime/runtime.h"

namespace engine {

void NavigationSystem::AvoidanceDeleter::operator()(dtObstacleAvoidanceQuery* query) const {
  dtFreeObstacleAvoidanceQuery(query);
}

NavigationSystem::NavigationSystem(Runtime& runtime, NavMeshBuildSettings buildSettings)
    : settings(buildSettings), runtime_(&runtime) {
  avoidance_.reset(dtAllocObstacleAvoidanceQuery());
  // The limits are eight circles and eight segments per query. If setup fails the pointer stays
  // null, so users of avoidance_ must check it.
  if (avoidance_ && !avoidance_->init(8, 8)) avoidance_.reset();
}

// The futures in jobs_ come from std::async, and destroying such a future blocks until its task
// has ended.
NavigationSystem::~NavigationSystem() = default;  // waits for builds in progress

void NavigationSystem::AddGeometrySource(GeometrySource source) { sources_.push_back(std::move(source)); }

void NavigationSystem::Rebuild() {
  NavGeometry geometry;
  CollectLoadedScenes(*runtime_, geometry);
  for (const auto& source : sources_) source(*runtime_, geometry);
  // Recorded before the outcome is known, so a scene set with no geometry does not start a rebuild
  // on each OnInput.
  scenes_ = SceneList();
  scenesStale_ = false;
  if (geometry.empty()) {
    // A menu scene, say: nothing to walk on.
    ++generation_;
    mesh_.reset();
    ++meshVersion_;
    runtime_->log().Info("navigation: the loaded scenes have no static geometry");
    return;
  }
  StartBuild(std::move(geometry));
}

// Records the current scenes as handled, so autoBuild keeps this mesh until the scenes change.
void NavigationSystem::Build(NavGeometry geometry) {
  scenes_ = SceneList();
  scenesStale_ = false;
  StartBuild(std::move(geometry));
}

void NavigationSystem::StartBuild(NavGeometry geometry) {
  const int generation = ++generation_;
  NavMeshBuilder builder(settings);
  if (!buildOnWorker) {
    Install(builder.Build(geometry));
    return;
  }
  // The lambda owns copies of the builder and its settings, plus the moved geometry, so later
  // changes to the system cannot reach a running build.
  jobs_.push_back({generation, std::async(std::launch::async, [builder, geometry = std::move(geometry)] {
                     return builder.Build(geometry);
                   })});
}

// A failed build installs a null mesh: the previous one is dropped and the version still goes up.
void NavigationSystem::Install(NavMeshBuildResult result) {
  if (!result.mesh) runtime_->log().Error(result.error);
  mesh_ = std::move(result.mesh);
  ++meshVersion_;
}

void NavigationSystem::PollJobs(bool wait) {
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (!wait && it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    NavMeshBuildResult result = it->result.get();
    // A newer build replaces an older one that finishes late.
    if (it->generation == generation_) Install(std::move(result));
    it = jobs_.erase(it);
  }
}

bool NavigationSystem::WaitForBuild() {
  PollJobs(true);
  return mesh_ != nullptr;
}

// Uses the same scene filter as CollectLoadedScenes. The two must agree, or changes would be
// missed or cause needless rebuilds.
std::vector<const Scene*> NavigationSystem::SceneList() const {
  std::vector<const Scene*> list;
  for (Scene* scene : runtime_->loadedScenes())
    if (scene->kind() == SceneKind::Normal) list.push_back(scene);
  return list;
}

void NavigationSystem::OnInput() {
  PollJobs(false);
  // Comparing pointers could miss a new scene that reuses an old one's address; the stale flag set
  // on unload covers that.
  if (autoBuild && (scenesStale_ || SceneList() != scenes_)) Rebuild();
}

void NavigationSystem::OnSceneUnloading() {
  // The old scene's polygons go with it; agents that stay wait for the next mesh.
  ++generation_;
  mesh_.reset();
  ++meshVersion_;
  scenesStale_ = true;
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
  // An agent can arrive both by being enabled and through the scan in LiveAgents, so duplicates
  // are ignored.
  for (const auto& known : agents_)
    if (known.get() == &agent) return;
  agents_.emplace_back(agent);
}

std::vector<NavMeshAgent*> NavigationSystem::LiveAgents() {
  if (!scannedAgents_) {
    // Agents enabled before this system was added.
    scannedAgents_ = true;
    for (NavMeshAgent* agent : runtime_->FindObjectsOfType<NavMeshAgent>(true)) AddAgent(*agent);
  }
  // Dead references go first because the loop below dereferences each one. Disabled agents stay
  // listed and are only left out of the result.
  std::erase_if(agents_, [](const Ref<NavMeshAgent>& agent) { return !agent; });
  std::vector<NavMeshAgent*> live;
  for (const auto& agent : agents_)
    if (agent->isActiveAndEnabled() && !agent->gameObject().isTemplate()) live.push_back(agent.get());
  return live;
}

void NavigationSystem::OnUpdate() { StepAgents(runtime_->time().deltaTime()); }

}  // namespace engine
