/*
 * Turns the game's calls on an agent into changes of its NavAgentState, using the mesh held by the
 * runtime's navigation system. SetDestination picks the cheapest way that works: keep the current
 * path, wait for a mesh, slide the path's end, or plan anew. Warp and ResetPath drop the
 * destination, and the getters read the state, with fallbacks for when there is no path or
 * placement.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <limits>

#include "engine/nav/nav_agent_state.h"
#include "engine/nav/navigation_system.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Closer than this counts as the same destination.
constexpr float kSameDestination = 1e-3f;
// A destination that moved less than this slides the path's end instead of planning anew.
constexpr float kNudgeDistance = 1.0f;
}  // namespace

NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other) = default;
NavMeshAgent& NavMeshAgent::operator=(const NavMeshAgent& other) = default;

// Creates the state on first use, so even a const getter may allocate it. The const_cast is what
// lets them.
NavAgentState& NavMeshAgent::state() const {
  auto& slot = const_cast<std::unique_ptr<NavAgentState>&>(state_.get());
  if (!slot) slot = std::make_unique<NavAgentState>();
  return *slot;
}

NavigationSystem* NavMeshAgent::system() const { return runtime().GetSystem<NavigationSystem>(); }

void NavMeshAgent::OnEnable() {
  if (NavigationSystem* navigation = system()) navigation->AddAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  NavigationSystem* navigation = system();
  if (!navigation) {
    runtime().log().Error("NavMeshAgent: no navigation in this runtime");
    return false;
  }
  if (!math::IsFinite(target)) {
    runtime().log().Error("NavMeshAgent: destination is not a finite point");
    return false;
  }
  navigation->AddAgent(*this);
  NavAgentState& s = state();
  // A repeated destination returns early only while it is pending or has a path; after a failed
  // plan the same target is tried again.
  const bool same = s.hasDestination && math::Magnitude(target - s.destination) < kSameDestination;
  if (same && (s.pending || s.hasPath)) return true;

  const std::shared_ptr<NavMesh>& mesh = navigation->sharedNavMesh();
  // Both values are read before the destination is overwritten and before Place can clear the
  // path. A path on another mesh does not count, since its polygons mean nothing on this one.
  const Vector3 previous = s.destination;
  const bool hadPath = s.hasPath && s.mesh == mesh;
  s.destination = target;
  s.hasDestination = true;
  if (!mesh) {
    // Taken up when the mesh is ready (or dropped if none comes).
    s.pending = true;
    s.ClearPath();
    return true;
  }
  s.pending = false;
  if (s.mesh != mesh || !s.placed) {
    // The object stands baseOffset above the mesh, so that height is taken off before looking for
    // the nearest point.
    if (!s.Place(mesh, transform().position() - Vector3(0, baseOffset, 0))) {
      // Logs once however often the call is repeated; a successful Place arms the message again.
      if (!s.reportedOffMesh) {
        runtime().log().Error("NavMeshAgent: \"" + gameObject().name() + "\" is not on the navigation mesh");
        s.reportedOffMesh = true;
      }
      return false;
    }
  }
  // A small move of a reachable goal (a walking prey) only slides the end of the path.
  if (hadPath && s.status == NavMeshPathStatus::PathComplete && math::Magnitude(target - previous) < kNudgeDistance &&
      s.NudgeTarget(target, height))
    return true;
  return s.Plan(target);
}

Vector3 NavMeshAgent::destination() const {
  const NavAgentState& s = state();
  return s.hasDestination ? s.destination : transform().position();
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavigationSystem* navigation = system();
  if (!navigation || !navigation->navMesh()) {
    runtime().log().Error("NavMeshAgent: cannot warp \"" + gameObject().name() + "\" without a navigation mesh");
    return false;
  }
  NavAgentState& s = state();
  // Finiteness is tested first, and a failure here leaves the agent's old place, path and
  // destination as they were.
  if (!math::IsFinite(position) || !s.Place(navigation->sharedNavMesh(), position)) {
    runtime().log().Error("NavMeshAgent: warp point is not near the navigation mesh");
    return false;
  }
  navigation->AddAgent(*this);
  // Place has already cleared the path; the destination and motion are dropped here so that
  // nothing carries over from the old place.
  s.hasDestination = false;
  s.pending = false;
  s.velocity = Vector3(0);
  s.desiredVelocity = Vector3(0);
  if (updatePosition) {
    Transform& t = transform();
    t.SetWorldPoseQuiet(s.position + Vector3(0, baseOffset, 0), t.rotation());
    // Read back from the transform instead of reusing the computed point, so a later comparison is
    // with what the transform itself reports.
    s.written = t.position();
    s.wroteTransform = true;
  }
  return true;
}

void NavMeshAgent::ResetPath() {
  NavAgentState& s = state();
  s.hasDestination = false;
  s.pending = false;
  s.ClearPath();
}

bool NavMeshAgent::hasPath() const { return state().hasPath; }
bool NavMeshAgent::pathPending() const { return state().pending; }
NavMeshPathStatus NavMeshAgent::pathStatus() const { return state().status; }
Vector3 NavMeshAgent::pathEndPosition() const {
  const NavAgentState& s = state();
  return s.hasPath ? s.pathEnd : s.position;
}
float NavMeshAgent::remainingDistance() const {
  const NavAgentState& s = state();
  // Infinity keeps a test such as remainingDistance() <= stoppingDistance from passing before
  // there is a path.
  if (s.pending) return std::numeric_limits<float>::infinity();
  return s.hasPath ? s.remaining : 0.0f;
}
Vector3 NavMeshAgent::velocity() const { return state().velocity; }
Vector3 NavMeshAgent::nextPosition() const {
  const NavAgentState& s = state();
  return s.placed ? s.position : transform().position();
}
bool NavMeshAgent::isOnNavMesh() const {
  const NavAgentState& s = state();
  const NavigationSystem* navigation = system();
  // An agent placed on a mesh that has since been replaced is not on the current one. The last
  // test rules out two null pointers comparing equal.
  return s.placed && navigation && s.mesh == navigation->sharedNavMesh() && s.mesh;
}
std::vector<Vector3> NavMeshAgent::pathCorners() const {
  NavAgentState& s = state();
  if (!s.hasPath) return {};
  // Recomputes from the current position, which also updates the remaining distance in the shared
  // state.
  s.RefreshCorners();
  return s.corners;
}
int NavMeshAgent::pathQueryCount() const { return state().queries; }

}  // namespace engine
