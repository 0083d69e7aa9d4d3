/*
 * Keeps one agent's place on a mesh and its path, with a Detour corridor as the common state: its
 * first polygon is where the agent stands and its last is where the path ends. Place has to
 * succeed before Plan or SlideTo do anything, and NudgeTarget also needs a path from Plan. Plan
 * fills the corridor, SlideTo moves its start and NudgeTarget its end, while RefreshCorners
 * derives the corners and the remaining distance from it.
 */
#include "engine/nav/nav_agent_state.h"

#include <DetourCommon.h>

#include <cmath>

#include "engine/nav/nav_mesh_impl.h"

namespace engine {

using namespace nav_detail;

namespace {
constexpr int kMaxCorners = 16;
}

NavAgentState::NavAgentState() { corridor.init(kMaxPathPolys); }

// Both failure returns come before the first write, so a failed call leaves the earlier placement
// and path intact.
bool NavAgentState::Place(const std::shared_ptr<NavMesh>& onMesh, const Vector3& point) {
  if (!onMesh) return false;
  Vector3 nearest;
  const dtPolyRef ref = onMesh->impl().Nearest(point, nearest, false);
  if (!ref) return false;
  if (mesh != onMesh) {
    // Sharing ownership keeps the mesh alive for as long as the corridor holds references to its
    // polygons.
    mesh = onMesh;
    hasPath = false;
  }
  corridor.reset(ref, Raw(nearest));
  position = nearest;
  placed = true;
  reportedOffMesh = false;
  // Runs after the corridor, position and placed are set, because it resets the corridor from
  // them.
  ClearPath();
  return true;
}

void NavAgentState::ClearPath() {
  hasPath = false;
  status = NavMeshPathStatus::PathInvalid;
  corners.clear();
  cornersReachEnd = false;
  remaining = 0;
  if (placed) corridor.reset(corridor.getFirstPoly(), Raw(position));
}

bool NavAgentState::Plan(const Vector3& target) {
  if (!placed || !mesh) return false;
  // Counts attempts, so a search that finds nothing is included.
  ++queries;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  NavMeshPathStatus found;
  Vector3 end;
  const int count = mesh->impl().FindPath(corridor.getFirstPoly(), position, target, polys.data(), found, end);
  if (count == 0) {
    ClearPath();
    return false;
  }
  corridor.setCorridor(Raw(end), polys.data(), count);
  hasPath = true;
  status = found;
  pathEnd = end;
  RefreshCorners();
  return true;
}

bool NavAgentState::SlideTo(const Vector3& point) {
  if (!placed || !mesh) return false;
  NavMesh::Impl& m = mesh->impl();
  corridor.movePosition(Raw(point), m.query.get(), &m.filter);
  position = ToVector(corridor.getPos());
  const float dx = position.x - point.x, dz = position.z - point.z;
  // Height is left out. Ending 3 cm off gives 0.0009 < 0.0025 and true, 6 cm off gives 0.0036 and
  // false.
  return dx * dx + dz * dz < 0.05f * 0.05f;
}

bool NavAgentState::NudgeTarget(const Vector3& target, float maxHeightDifference) {
  if (!hasPath || !mesh) return false;
  NavMesh::Impl& m = mesh->impl();
  // Try on a copy: a failed slide must leave the path as it was.
  std::vector<dtPolyRef> saved(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
  const Vector3 savedTarget = ToVector(corridor.getTarget());
  corridor.moveTargetPosition(Raw(target), m.query.get(), &m.filter);
  const Vector3 moved = ToVector(corridor.getTarget());
  const float dx = moved.x - target.x, dz = moved.z - target.z;
  if (dx * dx + dz * dz < 0.01f * 0.01f && std::abs(moved.y - target.y) < maxHeightDifference) {
    pathEnd = moved;
    destination = target;
    return true;
  }
  // The slide may have changed the polygon list as well as the end point, so both are put back.
  corridor.setCorridor(Raw(savedTarget), saved.data(), int(saved.size()));
  return false;
}

void NavAgentState::RefreshCorners() {
  corners.clear();
  cornersReachEnd = false;
  remaining = 0;
  if (!hasPath || !mesh) return;
  NavMesh::Impl& m = mesh->impl();
  float verts[3 * kMaxCorners];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  const int count = corridor.findCorners(verts, flags, refs, kMaxCorners, m.query.get(), &m.filter);
  Vector3 from = position;
  for (int i = 0; i < count; ++i) {
    const Vector3 corner = ToVector(&verts[3 * i]);
    remaining += math::Magnitude(corner - from);
    corners.push_back(corner);
    from = corner;
  }
  // With no corners left the agent is at the end, and remaining stays 0. Otherwise the last
  // corner's flag tells the path's end from a list cut off at kMaxCorners.
  cornersReachEnd = count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
  // Beyond the corners looked at, count the rest as a straight line.
  if (!cornersReachEnd) remaining += math::Magnitude(ToVector(corridor.getTarget()) - from);
}

}  // namespace engine
