#pragma once
// The data of a terrain: a height field, tree instances and detail (grass) layers.
//
// Axes: the terrain lies in the XZ plane from its object's position to position + size.
// Heights are stored normalised (0 … 1 of size.y) in rows along X, one row per Z sample:
// index = z * heightmapResolution + x. Sampling follows the collision surface exactly: each
// grid cell is two triangles split along the diagonal from (x + 1, z) to (x, z + 1).
//
// Detail layers are 2D integer arrays indexed map[x][z]: the outer index runs along the
// terrain's X axis (width), the inner one along Z. Densities are counts per cell (0 = none).
//
// Several Terrain components may share one TerrainData (like an asset shared by copies).
// Each kind of data carries a version that changes when it does, so the renderer, the physics
// and the navigation rebuild only what changed.
#include <string>
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

struct TreePrototype {
  std::string name;            // template or model name, for the renderer
  // Collision of each tree of this kind: an upright capsule at the foot of the tree,
  // scaled by the instance's width and height scales. Radius 0 means no collider.
  float colliderRadius = 0.3f;
  float colliderHeight = 6.0f;
  Color color{0.35f, 0.25f, 0.15f, 1};
};

struct TreeInstance {
  Vector3 position{0};         // normalised: x and z in 0 … 1 of the size, y in 0 … 1 of size.y
  float widthScale = 1;
  float heightScale = 1;
  float rotation = 0;          // radians about Y
  int prototypeIndex = 0;
  Color color{1, 1, 1, 1};
};

struct DetailPrototype {
  std::string name;
  Color color{0.3f, 0.6f, 0.2f, 1};
  float width = 1;
  float height = 1;
};

using DetailMap = std::vector<std::vector<int>>;  // map[x][z]

class TerrainData {
 public:
  TerrainData();

  // ---- height field ----
  // World extents: x = width, y = height of a normalised 1, z = length.
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);
  // Samples per side (at least 2). Changing it clears every height to 0.
  int heightmapResolution() const { return resolution_; }
  void SetHeightmapResolution(int resolution);
  // Distance between two samples along X and Z.
  Vector3 heightmapScale() const;

  const std::vector<float>& heights() const { return heights_; }  // normalised, see above
  // The whole field at once; the count must be resolution². Values are clamped to 0 … 1.
  bool SetHeights(const std::vector<float>& normalised);
  // One sample (normalised); out-of-range indices are ignored with a log line.
  void SetHeight(int x, int z, float normalised);
  // Height of a sample in world units above the terrain's base (indices are clamped).
  float GetHeight(int x, int z) const;
  // Height in world units above the base at normalised coordinates (clamped to 0 … 1).
  float GetInterpolatedHeight(float nx, float nz) const;
  // Upward unit normal of the surface at normalised coordinates.
  Vector3 GetInterpolatedNormal(float nx, float nz) const;
  unsigned heightsVersion() const { return heightsVersion_; }

  // ---- trees ----
  const std::vector<TreePrototype>& treePrototypes() const { return treePrototypes_; }
  void SetTreePrototypes(std::vector<TreePrototype> prototypes);
  const std::vector<TreeInstance>& treeInstances() const { return trees_; }
  int treeInstanceCount() const { return static_cast<int>(trees_.size()); }
  // Replaces the whole set. Refused (false, with a log line) when an instance names a
  // prototype that does not exist.
  bool SetTreeInstances(std::vector<TreeInstance> trees);
  // The instance's position in world space (normalised position × size + terrain position).
  Vector3 TreeWorldPosition(const TreeInstance& tree, const Vector3& terrainPosition) const;
  // Where the tree stands: its x and z, on the surface (trees are drawn and collide there).
  Vector3 TreeFootPosition(const TreeInstance& tree, const Vector3& terrainPosition) const;
  unsigned treesVersion() const { return treesVersion_; }

  // ---- detail layers ----
  const std::vector<DetailPrototype>& detailPrototypes() const { return detailPrototypes_; }
  // One layer per prototype; existing layers keep their densities.
  void SetDetailPrototypes(std::vector<DetailPrototype> prototypes);
  int detailLayerCount() const { return static_cast<int>(detailLayers_.size()); }
  // Cells per side of every layer. Changing it clears every density to 0.
  int detailResolution() const { return detailResolution_; }
  int detailWidth() const { return detailResolution_; }
  int detailHeight() const { return detailResolution_; }
  void SetDetailResolution(int resolution);
  // A block of one layer as map[x][z], x from xBase (width cells), z from zBase (height cells).
  // Cells outside the layer read as 0; an unknown layer gives an empty map (with a log line).
  DetailMap GetDetailLayer(int xBase, int zBase, int width, int height, int layer) const;
  // Writes map[x][z] at (xBase + x, zBase + z). Cells outside the layer are skipped with one
  // log line; negative densities are stored as 0.
  void SetDetailLayer(int xBase, int zBase, int layer, const DetailMap& map);
  int GetDetailDensity(int layer, int x, int z) const;
  unsigned detailVersion() const { return detailVersion_; }

 private:
  float HeightAt(int x, int z) const;  // normalised, clamped indices

  Vector3 size_{100, 30, 100};
  int resolution_ = 33;
  std::vector<float> heights_;
  std::vector<TreePrototype> treePrototypes_;
  std::vector<TreeInstance> trees_;
  std::vector<DetailPrototype> detailPrototypes_;
  int detailResolution_ = 64;
  std::vector<std::vector<int>> detailLayers_;  // per layer, index x * resolution + z
  unsigned heightsVersion_ = 1;
  unsigned treesVersion_ = 1;
  unsigned detailVersion_ = 1;
};

}  // namespace engine
