#pragma once
// Private: what a NavMesh holds. Queries run on the main thread only.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/recast_handles.h"

namespace engine {

namespace nav_detail {
inline constexpr int kMaxPathPolys = 2048;
inline constexpr int kMaxQueryNodes = 4096;
inline constexpr unsigned short kWalkableFlag = 1;
// Search boxes (half sizes) for mapping a point onto the mesh: near first, then wider.
inline constexpr float kNearExtents[3] = {2, 4, 2};
inline constexpr float kWideExtents[3] = {8, 32, 8};

inline const float* Raw(const Vector3& v) { return &v.x; }
inline Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }
}  // namespace nav_detail

struct NavMesh::Impl {
  nav_detail::NavMeshPtr mesh;
  nav_detail::NavMeshQueryPtr query;
  dtQueryFilter filter;
  NavMeshBuildSettings settings;
  Vector3 boundsMin{0}, boundsMax{0};
  int tiles = 0;
  int polygons = 0;

  // The polygon nearest to `point` (near search box, then the wide one). 0 when none.
  dtPolyRef Nearest(const Vector3& point, Vector3& onMesh, bool allowWide);
  // A polygon path from a start polygon to the polygon nearest `target`. Fills `polys`,
  // returns their count (0: no path) and the status and end point.
  int FindPath(dtPolyRef startRef, const Vector3& start, const Vector3& target, dtPolyRef* polys,
               NavMeshPathStatus& status, Vector3& end);
};

}  // namespace engine
