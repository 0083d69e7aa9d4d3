// How agents move each frame: follow moves made by code, take up waiting requests, steer
// along the path around more important agents, keep apart, and put their objects there.
#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/nav/nav_agent_state.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_system.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace engine {

namespace {

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

Vector3 MeshPointOf(const NavMeshAgent& agent) {
  return agent.transform().position() - Vector3(0, agent.baseOffset, 0);
}

// Brings the agent onto the system's current mesh and in line with its object.
void Sync(NavMeshAgent& agent, NavAgentState& s, const std::shared_ptr<NavMesh>& mesh, bool meshComing) {
  if (!mesh) {
    s.placed = false;
    if (s.pending && !meshComing) {
      s.pending = false;
      s.ClearPath();
    }
    return;
  }
  const bool newMesh = s.mesh != mesh;
  if (newMesh || !s.placed) {
    if (!s.Place(mesh, MeshPointOf(agent))) {
      if (!s.reportedOffMesh) {
        agent.runtime().log().Error("NavMeshAgent: \"" + agent.gameObject().name() + "\" is not on the navigation mesh");
        s.reportedOffMesh = true;
      }
      return;
    }
    s.wroteTransform = false;
    if (s.hasDestination && (s.pending || newMesh)) s.Plan(s.destination);
    s.pending = false;
    return;
  }
  // Moved by other code: slide there along the mesh, or jump and plan again.
  if (agent.updatePosition && s.wroteTransform &&
      math::Magnitude(agent.transform().position() - s.written) > 1e-3f) {
    const Vector3 target = MeshPointOf(agent);
    if (!s.SlideTo(target) || std::abs(s.position.y - target.y) > agent.height) {
      const Vector3 keep = s.destination;
      const bool replan = s.hasDestination && s.hasPath;
      if (s.Place(mesh, target) && replan) s.Plan(keep);
    }
    s.wroteTransform = false;
  }
}

Vector3 DesiredVelocity(const NavMeshAgent& agent, NavAgentState& s) {
  s.RefreshCorners();
  if (!s.hasPath || agent.isStopped || s.corners.empty()) return Vector3(0);
  if (s.cornersReachEnd && s.remaining <= agent.stoppingDistance) return Vector3(0);
  float speed = std::max(0.0f, agent.speed);
  if (agent.autoBraking && s.cornersReachEnd) {
    const float left = std::max(0.0f, s.remaining - agent.stoppingDistance);
    speed = std::min(speed, std::sqrt(2 * std::max(0.01f, agent.acceleration) * left));
  }
  return math::Normalized(Flat(s.corners.front() - s.position)) * speed;
}

dtObstacleAvoidanceParams AvoidanceParams() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.4f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 7;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 5;
  return p;
}

// Agents steer around (and yield to) agents at least as important as themselves.
bool Yields(const NavMeshAgent& self, const NavMeshAgent& other) {
  return other.avoidancePriority <= self.avoidancePriority;
}

// Agents by square cells of the widest reach among them, so a step compares each agent with
// those around it instead of with every other (a horde is hundreds of agents). Candidates come
// back in the agents' own order, so the result is the same as comparing all of them.
class NeighbourGrid {
 public:
  NeighbourGrid(const std::vector<Vector3>& positions, float reach) : cell_(std::max(reach, 0.5f)) {
    for (std::size_t i = 0; i < positions.size(); ++i) cells_[Key(Cell(positions[i].x), Cell(positions[i].z))].push_back(i);
  }

  // Indices of agents in the 3 x 3 cells around `p`, ascending, from `from` on.
  const std::vector<std::size_t>& Around(const Vector3& p, std::size_t from) {
    found_.clear();
    const std::int64_t cx = Cell(p.x), cz = Cell(p.z);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dz = -1; dz <= 1; ++dz) {
        auto it = cells_.find(Key(cx + dx, cz + dz));
        if (it == cells_.end()) continue;
        for (std::size_t i : it->second)
          if (i >= from) found_.push_back(i);
      }
    std::sort(found_.begin(), found_.end());
    return found_;
  }

 private:
  std::int64_t Cell(float v) const {
    const float c = std::floor(v / cell_);
    return std::isfinite(c) ? static_cast<std::int64_t>(std::clamp(c, -1e9f, 1e9f)) : 0;
  }
  static std::uint64_t Key(std::int64_t x, std::int64_t z) {
    return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(z) & 0xffffffffu);
  }
  float cell_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
  std::vector<std::size_t> found_;
};

}  // namespace

void NavigationSystem::StepAgents(float dt) {
  const std::vector<NavMeshAgent*> agents = LiveAgents();
  const bool meshComing = building() || (autoBuild && scenesStale_);
  for (NavMeshAgent* agent : agents) Sync(*agent, agent->state(), mesh_, meshComing);
  if (!mesh_ || !(dt > 0)) return;

  // Placed agents on this mesh only.
  std::vector<NavMeshAgent*> moving;
  for (NavMeshAgent* agent : agents)
    if (agent->state().placed && agent->state().mesh == mesh_) moving.push_back(agent);

  for (NavMeshAgent* agent : moving) agent->state().desiredVelocity = DesiredVelocity(*agent, agent->state());

  // Steering around neighbours: an agent looks 12 radii around it.
  float widest = 0;
  float reach = 0;
  std::vector<Vector3> positions;
  positions.reserve(moving.size());
  for (NavMeshAgent* agent : moving) {
    widest = std::max(widest, agent->radius);
    reach = std::max(reach, agent->radius * 12);
    positions.push_back(agent->state().position);
  }
  NeighbourGrid grid(positions, reach + widest);
  const dtObstacleAvoidanceParams params = AvoidanceParams();
  std::vector<Vector3> steered(moving.size());
  for (std::size_t i = 0; i < moving.size(); ++i) {
    NavMeshAgent& self = *moving[i];
    NavAgentState& s = self.state();
    steered[i] = s.desiredVelocity;
    if (!avoidance_ || math::Magnitude(s.desiredVelocity) < 1e-4f) continue;
    avoidance_->reset();
    const float range = self.radius * 12;
    for (std::size_t j : grid.Around(s.position, 0)) {
      NavMeshAgent* other = moving[j];
      if (other == &self || !Yields(self, *other)) continue;
      const NavAgentState& o = other->state();
      if (math::Magnitude(Flat(o.position - s.position)) > range + other->radius) continue;
      if (std::abs(o.position.y - s.position.y) > (self.height + other->height) * 0.5f) continue;
      avoidance_->addCircle(&o.position.x, other->radius, &o.velocity.x, &o.desiredVelocity.x);
    }
    if (avoidance_->getObstacleCircleCount() == 0) continue;
    Vector3 chosen(0);
    avoidance_->sampleVelocityAdaptive(&s.position.x, self.radius, std::max(0.0f, self.speed), &s.velocity.x,
                                       &s.desiredVelocity.x, &chosen.x, &params, nullptr);
    steered[i] = chosen;
  }

  // Move: accelerate towards the steered velocity, never past the end of the path.
  for (std::size_t i = 0; i < moving.size(); ++i) {
    NavMeshAgent& agent = *moving[i];
    NavAgentState& s = agent.state();
    s.velocity = math::MoveTowards(s.velocity, Flat(steered[i]), std::max(0.0f, agent.acceleration) * dt);
    if (s.hasPath && s.cornersReachEnd && !s.corners.empty()) {
      const float step = math::Magnitude(s.velocity) * dt;
      const float toEnd = s.remaining - std::min(agent.stoppingDistance, s.remaining);
      if (step > toEnd && step > 0) s.velocity *= toEnd / step;
    }
    if (math::Magnitude(s.velocity) > 0) s.SlideTo(s.position + s.velocity * dt);
  }

  // Keep apart: the less important agent gives way; equals share it.
  for (std::size_t i = 0; i < moving.size(); ++i)
    for (std::size_t j : grid.Around(moving[i]->state().position, i + 1)) {
      NavMeshAgent &a = *moving[i], &b = *moving[j];
      NavAgentState &sa = a.state(), &sb = b.state();
      Vector3 apart = Flat(sb.position - sa.position);
      const float distance = math::Magnitude(apart);
      const float overlap = a.radius + b.radius - distance;
      if (overlap <= 0 || std::abs(sa.position.y - sb.position.y) > (a.height + b.height) * 0.5f) continue;
      apart = distance > 1e-4f ? apart / distance : Vector3(1, 0, 0);
      float shareA = 0.5f;
      if (a.avoidancePriority < b.avoidancePriority) shareA = 0;
      if (a.avoidancePriority > b.avoidancePriority) shareA = 1;
      if (shareA > 0) sa.SlideTo(sa.position - apart * overlap * shareA);
      if (shareA < 1) sb.SlideTo(sb.position + apart * overlap * (1 - shareA));
    }

  // Objects follow.
  for (NavMeshAgent* agent : moving) {
    NavAgentState& s = agent->state();
    if (s.hasPath) s.RefreshCorners();
    if (!agent->updatePosition) continue;
    Transform& t = agent->transform();
    Quaternion rotation = t.rotation();
    const Vector3 heading = Flat(s.velocity);
    if (agent->updateRotation && math::Magnitude(heading) > 0.05f)
      rotation = math::RotateTowards(rotation, math::LookRotation(heading, math::kUp), agent->angularSpeed * dt);
    t.SetWorldPoseQuiet(s.position + Vector3(0, agent->baseOffset, 0), rotation);
    s.written = t.position();
    s.wroteTransform = true;
  }
}

}  // namespace engine
