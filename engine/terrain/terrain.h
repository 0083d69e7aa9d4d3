#pragma once
// A terrain in a scene: its object's position plus a TerrainData (shared by copies).
// Terrains are not rotated or scaled: only the object's world position counts.
#include <memory>
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/terrain/terrain_data.h"

namespace engine {

class Runtime;
class Scene;

class Terrain : public Component {
 public:
  // Builds its data before colliders and renderers on the same object read it.
  static constexpr int kExecutionOrder = -200;
  Terrain();

  // A height field given by a data file; when set, Awake builds terrainData from it.
  // Heights are normalised (0 … 1 of size.y), row-major by Z: index = z * resolution + x.
  Vector3 dataSize{0};
  int dataResolution = 0;
  std::vector<float> dataHeights;
  std::vector<TreePrototype> dataTreePrototypes;
  std::vector<TreeInstance> dataTrees;
  std::vector<DetailPrototype> dataDetailPrototypes;
  int dataDetailResolution = 0;
  std::vector<int> dataDetailDensity;  // per layer: every cell of that layer
  void Awake() override;

  std::shared_ptr<TerrainData> terrainData;

  // How much of each detail layer is drawn (0 … 1). Setting an unchanged value does nothing,
  // so it may be set every frame.
  float detailObjectDensity() const { return detailObjectDensity_; }
  void SetDetailObjectDensity(float density);
  // Bumped when the drawn detail changes (density setting or data).
  unsigned detailDrawVersion() const;
  float detailObjectDistance = 80;
  float treeDistance = 2000;
  bool drawTreesAndFoliage = true;

  Vector3 GetPosition() const;
  // World height of the surface under a world point (the terrain's base height outside it).
  float SampleHeight(const Vector3& worldPosition) const;
  // Upward normal of the surface under a world point.
  Vector3 SampleNormal(const Vector3& worldPosition) const;
  // World positions of the feet of every tree.
  Vector3 TreeWorldPosition(int index) const;

  // The first terrain that became active in the current runtime (null when none).
  static Terrain* activeTerrain();
  static Terrain* activeTerrain(Runtime& runtime);
  // Every active terrain in the order they became active.
  static std::vector<Terrain*> activeTerrains(Runtime& runtime);
  // The first terrain of a scene in object order, active or not (null when none).
  static Terrain* FindFirst(const Scene& scene);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float detailObjectDensity_ = 1;
  unsigned densityVersion_ = 0;
};

// Registers the terrain's component names for data files.
void RegisterTerrainComponents();

}  // namespace engine
