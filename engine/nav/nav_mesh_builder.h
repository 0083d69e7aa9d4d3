#pragma once
// Builds a navigation mesh (Recast voxelisation, then Detour tiles) from a triangle soup.
// Touches nothing but its arguments, so it may run on a worker thread.
#include <memory>
#include <string>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_settings.h"

namespace engine {

struct NavMeshBuildResult {
  std::shared_ptr<NavMesh> mesh;  // null when the build failed
  std::string error;              // a plain line saying why, when it failed
};

class NavMeshBuilder {
 public:
  explicit NavMeshBuilder(NavMeshBuildSettings settings = {}) : settings_(settings) {}
  const NavMeshBuildSettings& settings() const { return settings_; }

  NavMeshBuildResult Build(const NavGeometry& geometry) const;

 private:
  NavMeshBuildSettings settings_;
};

}  // namespace engine
