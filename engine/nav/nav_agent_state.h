#pragma once
// Private: what an agent keeps between frames, and the steps of moving it.
#include <DetourPathCorridor.h>

#include <memory>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/runtime/math.h"

namespace engine {

struct NavAgentState {
  NavAgentState();

  std::shared_ptr<NavMesh> mesh;  // the mesh the corridor's polygons belong to
  dtPathCorridor corridor;
  bool placed = false;
  bool reportedOffMesh = false;   // logged once until the agent is placed again
  Vector3 position{0};            // on the mesh
  Vector3 velocity{0};
  Vector3 desiredVelocity{0};

  bool hasDestination = false;
  Vector3 destination{0};
  bool pending = false;           // waiting for a mesh to be built
  bool hasPath = false;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  Vector3 pathEnd{0};
  int queries = 0;

  std::vector<Vector3> corners;   // of the path ahead, refreshed each frame
  bool cornersReachEnd = false;
  float remaining = 0;

  // Where the agent last put its object, to tell when other code moved it.
  bool wroteTransform = false;
  Vector3 written{0};

  // Onto the mesh at the point nearest `point`. False when the mesh is not near it.
  bool Place(const std::shared_ptr<NavMesh>& onMesh, const Vector3& point);
  // A path from the agent's polygon to `target`; false when none (the path is cleared).
  bool Plan(const Vector3& target);
  void ClearPath();
  // Moves along the surface towards `point`; false when the mesh kept it away.
  bool SlideTo(const Vector3& point);
  void RefreshCorners();
  // Slides the end of the path to `target` along the mesh; false (path unchanged) when
  // the mesh does not lead there directly.
  bool NudgeTarget(const Vector3& target, float maxHeightDifference);
};

}  // namespace engine
