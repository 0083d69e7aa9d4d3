#pragma once
// Private: turns the runtime's cameras, renderers, terrains, lights, lines and particles into
// a FrameScene, with the quality level's draw distance and grass applied. Shared by both
// backends, so headless runs cull and count exactly as a window does.
#include <map>
#include <memory>
#include <utility>

#include "engine/render/frame_scene.h"
#include "engine/render/render_system.h"

namespace engine {

class Runtime;
class MeshFilter;
class Terrain;
class TerrainData;
class Camera;

class FrameBuilder {
 public:
  void Build(Runtime& runtime, FrameScene& frame, FrameStats& stats);

 private:
  struct CachedMesh {
    std::weak_ptr<const void> owner;
    unsigned long long key = 0;
    std::shared_ptr<const MeshData> mesh;
  };

  std::shared_ptr<const MeshData> Keep(MeshData data);
  std::shared_ptr<const MeshData> ShapeMesh(const MeshFilter& filter, Matrix4& shapeMatrix);
  std::shared_ptr<const MeshData> TerrainMesh(const std::shared_ptr<TerrainData>& data);
  void AddTerrain(Runtime& runtime, const Terrain& terrain, const Camera& camera, CameraView& view, FrameStats& stats);
  void AddGrass(Runtime& runtime, const Terrain& terrain, const Vector3& eye, CameraView& view, FrameStats& stats);
  void AddLines(Runtime& runtime, const Camera& camera, CameraView& view, FrameStats& stats);
  void AddParticles(Runtime& runtime, const Camera& camera, CameraView& view, FrameStats& stats);
  void Sweep();

  std::shared_ptr<const MeshData> box_, sphere_, cylinder_, plane_;
  std::map<std::pair<int, int>, std::shared_ptr<const MeshData>> capsules_;
  std::map<const void*, CachedMesh> meshes_;   // by MeshFilter
  std::map<const void*, CachedMesh> terrains_; // by TerrainData
  std::map<std::pair<const void*, int>, CachedMesh> grass_;  // by Terrain and chunk
  unsigned long long nextId_ = 1;
  long long frames_ = 0;
};

}  // namespace engine
