/*
 * Answers point and path queries on a built mesh by snapping the given points to polygons and
 * letting Detour search between them. CalculatePath goes through Nearest, FindPath and then a
 * straight-path pass that turns polygons into corners. The queries share one Detour query object,
 * which holds the working state of a search, so they must not run at the same time on one mesh.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>

#include <vector>

#include "engine/nav/nav_mesh_impl.h"

namespace engine {

using namespace nav_detail;

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying impl_ needs the complete Impl type.
NavMesh::~NavMesh() = default;

Vector3 NavMesh::boundsMin() const { return impl_->boundsMin; }
Vector3 NavMesh::boundsMax() const { return impl_->boundsMax; }
int NavMesh::tileCount() const { return impl_->tiles; }
int NavMesh::polygonCount() const { return impl_->polygons; }

dtPolyRef NavMesh::Impl::Nearest(const Vector3& point, Vector3& onMesh, bool allowWide) {
  if (!math::IsFinite(point)) return 0;
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success even when the box holds no polygon, so ref must be tested too.
  if (dtStatusSucceed(query->findNearestPoly(Raw(point), kNearExtents, &filter, &ref, nearest)) && ref) {
    onMesh = ToVector(nearest);
    return ref;
  }
  if (!allowWide) return 0;
  if (dtStatusSucceed(query->findNearestPoly(Raw(point), kWideExtents, &filter, &ref, nearest)) && ref) {
    onMesh = ToVector(nearest);
    return ref;
  }
  return 0;
}

// Callers go by the returned count; status and end describe a path only when it is not 0.
int NavMesh::Impl::FindPath(dtPolyRef startRef, const Vector3& start, const Vector3& target, dtPolyRef* polys,
                            NavMeshPathStatus& status, Vector3& end) {
  status = NavMeshPathStatus::PathInvalid;
  Vector3 targetOnMesh;
  // The target may be searched for with kWideExtents, while callers find the start with
  // kNearExtents alone.
  const dtPolyRef endRef = Nearest(target, targetOnMesh, true);
  if (!startRef || !endRef) return 0;
  int count = 0;
  const dtStatus found =
      query->findPath(startRef, endRef, Raw(start), Raw(targetOnMesh), &filter, polys, &count, kMaxPathPolys);
  if (dtStatusFailed(found) || count == 0) return 0;
  // Detour returns the path to the polygon nearest the goal when it cannot get there, so a
  // different last polygon means a partial path.
  if (polys[count - 1] == endRef) {
    status = NavMeshPathStatus::PathComplete;
    end = targetOnMesh;
  } else {
    // The goal cannot be reached: the path ends where the mesh comes closest to it.
    status = NavMeshPathStatus::PathPartial;
    float closest[3];
    if (dtStatusFailed(query->closestPointOnPoly(polys[count - 1], Raw(targetOnMesh), closest, nullptr)))
      return 0;
    end = ToVector(closest);
  }
  return count;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
  hit = {};
  // Written as a negated comparison so that NaN is refused along with negative distances.
  if (!math::IsFinite(source) || !(maxDistance >= 0)) return false;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(impl_->query->findNearestPoly(Raw(source), extents, &impl_->filter, &ref, nearest)) || !ref)
    return false;
  const Vector3 point = ToVector(nearest);
  const float distance = math::Magnitude(point - source);
  // The search area is a box, whose corners lie beyond the radius: with maxDistance 1, a point 0.8
  // off in both x and z is about 1.13 away and is refused.
  if (distance > maxDistance) return false;
  hit = {point, distance, true};
  return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
  path.Clear();
  Vector3 start;
  const dtPolyRef startRef = impl_->Nearest(from, start, false);
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  NavMeshPathStatus status;
  Vector3 end;
  // A start off the mesh gives startRef 0, which FindPath turns into a count of 0.
  const int count = impl_->FindPath(startRef, start, to, polys.data(), status, end);
  if (count == 0) return false;
  std::vector<float> corners(3 * kMaxPathPolys);
  int cornerCount = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(Raw(start), Raw(end), polys.data(), count, corners.data(),
                                                    nullptr, nullptr, &cornerCount, kMaxPathPolys)))
    return false;
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVector(&corners[3 * i]));
  // Set last, so a failure above leaves the path empty and PathInvalid.
  path.status = status;
  return true;
}

}  // namespace engine
