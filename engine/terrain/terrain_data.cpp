/*
 * Stores the height field, trees and detail layers, and checks or clamps input on the way in so
 * that readers can index without further checks. Heights and layers are flat arrays whose length
 * must equal their resolution squared, so each resolution change reallocates and clears them.
 * Successful setters raise the version of the data they touch, while rejected input is logged and
 * leaves both data and version alone. Prototypes must be set before the trees or layers that refer
 * to them.
 */
#include "engine/terrain/terrain_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/log.h"

namespace engine {
namespace {

// Limits memory as well as index range: 4097 samples per side is 16,785,409 floats, roughly 67 MB.
constexpr int kMaxHeightmapResolution = 4097;
constexpr int kMaxDetailResolution = 4096;

// Written as a negated comparison because every comparison with NaN is false, so NaN ends up as 0
// and not in an array index.
float Clamp01(float v) {
  if (!(v > 0)) return 0;  // also NaN
  return v < 1 ? v : 1;
}

}  // namespace

TerrainData::TerrainData() {
  heights_.assign(static_cast<size_t>(resolution_) * resolution_, 0.0f);
}

// Width and length must be above zero because sampling divides by them. A height of 0 is allowed
// and gives a flat terrain.
void TerrainData::SetSize(const Vector3& size) {
  if (!math::IsFinite(size) || size.x <= 0 || size.z <= 0 || size.y < 0) {
    LogError("Terrain size must be finite with a positive width and length; kept the old size");
    return;
  }
  if (size == size_) return;
  size_ = size;
  // The stored samples do not change, but their world heights and spacing do, so anything built
  // from them has to be rebuilt.
  ++heightsVersion_;
  ++treesVersion_;  // tree world positions scale with the size
  ++detailVersion_;
}

// At least 2 samples are needed: the spacing divides by resolution - 1, and interpolation needs
// one whole cell. Passing the current resolution also clears the field and raises the version.
void TerrainData::SetHeightmapResolution(int resolution) {
  if (resolution < 2 || resolution > kMaxHeightmapResolution) {
    LogError("Terrain heightmap resolution " + std::to_string(resolution) + " is out of range (2 to " +
             std::to_string(kMaxHeightmapResolution) + ")");
    return;
  }
  resolution_ = resolution;
  heights_.assign(static_cast<size_t>(resolution_) * resolution_, 0.0f);
  ++heightsVersion_;
}

// There is one gap fewer than there are samples: 33 samples over a width of 100 lie 100 / 32 =
// 3.125 apart. The y part is the full height of a normalised 1, not a spacing.
Vector3 TerrainData::heightmapScale() const {
  return {size_.x / static_cast<float>(resolution_ - 1), size_.y, size_.z / static_cast<float>(resolution_ - 1)};
}

// All or nothing: a wrong count is refused before any sample is written.
bool TerrainData::SetHeights(const std::vector<float>& normalised) {
  if (normalised.size() != heights_.size()) {
    LogError("Terrain heights: expected " + std::to_string(heights_.size()) + " samples, got " +
             std::to_string(normalised.size()));
    return false;
  }
  for (size_t i = 0; i < normalised.size(); ++i) heights_[i] = Clamp01(normalised[i]);
  ++heightsVersion_;
  return true;
}

void TerrainData::SetHeight(int x, int z, float normalised) {
  if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_) {
    LogError("Terrain height sample (" + std::to_string(x) + ", " + std::to_string(z) + ") is outside the field");
    return;
  }
  // Rows run along X, so with 33 samples per side the sample x = 2, z = 3 is at 3 * 33 + 2 = 101.
  // The cast comes first so the product is computed as size_t.
  heights_[static_cast<size_t>(z) * resolution_ + x] = Clamp01(normalised);
  ++heightsVersion_;
}

float TerrainData::HeightAt(int x, int z) const {
  x = std::clamp(x, 0, resolution_ - 1);
  z = std::clamp(z, 0, resolution_ - 1);
  return heights_[static_cast<size_t>(z) * resolution_ + x];
}

float TerrainData::GetHeight(int x, int z) const { return HeightAt(x, z) * size_.y; }

float TerrainData::GetInterpolatedHeight(float nx, float nz) const {
  float gx = Clamp01(nx) * static_cast<float>(resolution_ - 1);
  float gz = Clamp01(nz) * static_cast<float>(resolution_ - 1);
  // The far edge belongs to the last cell: at nx = 1 with 33 samples, gx is 32, x is held at 31
  // and fx becomes 1. Without the limit, x + 1 would lie past the field.
  int x = std::min(static_cast<int>(gx), resolution_ - 2);
  int z = std::min(static_cast<int>(gz), resolution_ - 2);
  float fx = gx - static_cast<float>(x);
  float fz = gz - static_cast<float>(z);
  float h00 = HeightAt(x, z), h10 = HeightAt(x + 1, z), h01 = HeightAt(x, z + 1), h11 = HeightAt(x + 1, z + 1);
  float h;
  if (fx + fz <= 1) {
    h = h00 + fx * (h10 - h00) + fz * (h01 - h00);
  } else {
    h = h11 + (1 - fx) * (h01 - h11) + (1 - fz) * (h10 - h11);
  }
  return h * size_.y;
}

// Picks the cell and triangle exactly as GetInterpolatedHeight does; keep the two in step, or
// normals will not match the surface. The result is constant within a triangle and changes
// abruptly at its edges.
Vector3 TerrainData::GetInterpolatedNormal(float nx, float nz) const {
  Vector3 scale = heightmapScale();
  float gx = Clamp01(nx) * static_cast<float>(resolution_ - 1);
  float gz = Clamp01(nz) * static_cast<float>(resolution_ - 1);
  int x = std::min(static_cast<int>(gx), resolution_ - 2);
  int z = std::min(static_cast<int>(gz), resolution_ - 2);
  float fx = gx - static_cast<float>(x);
  float fz = gz - static_cast<float>(z);
  float h00 = GetHeight(x, z), h10 = GetHeight(x + 1, z), h01 = GetHeight(x, z + 1), h11 = GetHeight(x + 1, z + 1);
  // Slopes of the triangle under the point, per unit of world distance.
  float dx, dz;
  if (fx + fz <= 1) {
    dx = (h10 - h00) / scale.x;
    dz = (h01 - h00) / scale.z;
  } else {
    // This triangle has no h00 corner, so its slopes come from the two edges that meet at h11.
    dx = (h11 - h01) / scale.x;
    dz = (h11 - h10) / scale.z;
  }
  // A rise of 3.125 over a spacing of 3.125 along X gives dx = 1 and a normal of about (-0.707,
  // 0.707, 0). The fixed y of 1 means the vector never has zero length.
  return glm::normalize(Vector3(-dx, 1, -dz));
}

void TerrainData::SetTreePrototypes(std::vector<TreePrototype> prototypes) {
  treePrototypes_ = std::move(prototypes);
  ++treesVersion_;
}

// Checks every tree before storing one, so a refused set leaves the old trees and their version
// untouched. The check uses the prototypes present at the time of the call.
bool TerrainData::SetTreeInstances(std::vector<TreeInstance> trees) {
  for (size_t i = 0; i < trees.size(); ++i) {
    int p = trees[i].prototypeIndex;
    if (p < 0 || p >= static_cast<int>(treePrototypes_.size())) {
      LogError("Tree instance " + std::to_string(i) + " names prototype " + std::to_string(p) + " of " +
               std::to_string(treePrototypes_.size()) + "; tree set not changed");
      return false;
    }
  }
  trees_ = std::move(trees);
  ++treesVersion_;
  return true;
}

Vector3 TerrainData::TreeWorldPosition(const TreeInstance& tree, const Vector3& terrainPosition) const {
  return tree.position * size_ + terrainPosition;
}

// Only x and z of the stored position count here; y is replaced by the sampled surface height.
Vector3 TerrainData::TreeFootPosition(const TreeInstance& tree, const Vector3& terrainPosition) const {
  Vector3 p = TreeWorldPosition(tree, terrainPosition);
  p.y = terrainPosition.y + GetInterpolatedHeight(tree.position.x, tree.position.z);
  return p;
}

// Layers are matched by index, not by name: reordering the prototypes leaves the densities where
// they were. Added layers start at 0 and surplus layers at the end are dropped.
void TerrainData::SetDetailPrototypes(std::vector<DetailPrototype> prototypes) {
  detailPrototypes_ = std::move(prototypes);
  detailLayers_.resize(detailPrototypes_.size(),
                       std::vector<int>(static_cast<size_t>(detailResolution_) * detailResolution_, 0));
  ++detailVersion_;
}

void TerrainData::SetDetailResolution(int resolution) {
  if (resolution < 1 || resolution > kMaxDetailResolution) {
    LogError("Terrain detail resolution " + std::to_string(resolution) + " is out of range (1 to " +
             std::to_string(kMaxDetailResolution) + ")");
    return;
  }
  detailResolution_ = resolution;
  // A cell's index depends on the resolution, so old densities would land in the wrong cells if
  // they were kept.
  for (auto& layer : detailLayers_) layer.assign(static_cast<size_t>(resolution) * resolution, 0);
  ++detailVersion_;
}

DetailMap TerrainData::GetDetailLayer(int xBase, int zBase, int width, int height, int layer) const {
  if (layer < 0 || layer >= detailLayerCount()) {
    LogError("Terrain detail layer " + std::to_string(layer) + " does not exist (" +
             std::to_string(detailLayerCount()) + " layers)");
    return {};
  }
  if (width <= 0 || height <= 0) return {};
  const std::vector<int>& cells = detailLayers_[static_cast<size_t>(layer)];
  // Starts filled with 0, so cells skipped below as outside the layer already hold the right
  // answer.
  DetailMap map(static_cast<size_t>(width), std::vector<int>(static_cast<size_t>(height), 0));
  for (int x = 0; x < width; ++x) {
    int cx = xBase + x;
    if (cx < 0 || cx >= detailResolution_) continue;
    for (int z = 0; z < height; ++z) {
      int cz = zBase + z;
      if (cz < 0 || cz >= detailResolution_) continue;
      // Detail cells run along Z first, the opposite of the height field: at resolution 64, cell x
      // = 2, z = 3 is at 2 * 64 + 3 = 131.
      map[static_cast<size_t>(x)][static_cast<size_t>(z)] = cells[static_cast<size_t>(cx) * detailResolution_ + cz];
    }
  }
  return map;
}

void TerrainData::SetDetailLayer(int xBase, int zBase, int layer, const DetailMap& map) {
  if (layer < 0 || layer >= detailLayerCount()) {
    LogError("Terrain detail layer " + std::to_string(layer) + " does not exist (" +
             std::to_string(detailLayerCount()) + " layers)");
    return;
  }
  std::vector<int>& cells = detailLayers_[static_cast<size_t>(layer)];
  bool clipped = false;
  for (size_t x = 0; x < map.size(); ++x) {
    // Widened to long long so that a large base plus the offset cannot overflow int before the
    // range test.
    long long cx = static_cast<long long>(xBase) + static_cast<long long>(x);
    for (size_t z = 0; z < map[x].size(); ++z) {
      long long cz = static_cast<long long>(zBase) + static_cast<long long>(z);
      if (cx < 0 || cz < 0 || cx >= detailResolution_ || cz >= detailResolution_) {
        clipped = true;
        continue;
      }
      cells[static_cast<size_t>(cx) * detailResolution_ + static_cast<size_t>(cz)] = std::max(0, map[x][z]);
    }
  }
  if (clipped) LogError("Terrain detail layer " + std::to_string(layer) + ": cells outside the layer were skipped");
  ++detailVersion_;
}

// Unlike GetDetailLayer, an unknown layer or cell gives 0 without a log line.
int TerrainData::GetDetailDensity(int layer, int x, int z) const {
  if (layer < 0 || layer >= detailLayerCount() || x < 0 || z < 0 || x >= detailResolution_ ||
      z >= detailResolution_)
    return 0;
  return detailLayers_[static_cast<size_t>(layer)][static_cast<size_t>(x) * detailResolution_ + z];
}

}  // namespace engine
