#pragma once
// A built navigation mesh and the queries the game asks of it. Made by NavMeshBuilder; the
// navigation system of a runtime holds the one its agents walk.
#include <memory>
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshHit {
  Vector3 position{0};
  float distance = 0;
  bool hit = false;
};

struct NavMeshPath {
  std::vector<Vector3> corners;  // from the start to the end of the path
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

class NavMesh {
 public:
  struct Impl;
  explicit NavMesh(std::unique_ptr<Impl> impl);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The nearest point of the mesh within `maxDistance` of `source`. False when there is none.
  bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
  // A path between two points near the mesh. True when a path was found (complete or partial:
  // the status tells which); an invalid path when either end is away from the mesh.
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);

  Vector3 boundsMin() const;
  Vector3 boundsMax() const;
  int tileCount() const;
  int polygonCount() const;

  // Internal: the Detour objects, for the agents of this library.
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
