/*
 * Connects a scene object to its height, tree and detail data, and answers world-space questions
 * by turning world points into the 0 to 1 coordinates the data uses. Fields read from a data file
 * are only staging values: Awake turns them into a new TerrainData, and sampling reads terrainData
 * from then on. OnEnable and OnDisable maintain a list for each runtime, which the active terrain
 * lookups read.
 */
#include "engine/terrain/terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "engine/runtime/scene.h"

namespace engine {
namespace {

// Holds plain pointers without owning them, in the order the terrains were enabled. OnDisable has
// to remove a terrain before it goes away, or the lookups would return a dangling pointer.
struct ActiveTerrains {
  std::vector<Terrain*> list;
};
RuntimeLocal<ActiveTerrains> activeTerrainsOf;

}  // namespace

Terrain::Terrain() : terrainData(std::make_shared<TerrainData>()) {}

// The finite check comes first because NaN passes through clamp and never compares equal, so it
// would bump the version on every call. The comparison uses the clamped value: setting 1.5 while
// the density is 1 changes nothing.
void Terrain::SetDetailObjectDensity(float density) {
  if (!std::isfinite(density)) return;
  density = std::clamp(density, 0.0f, 1.0f);
  if (density == detailObjectDensity_) return;
  detailObjectDensity_ = density;
  ++densityVersion_;
}

// Adds two counters that only go up, so a change to either the density setting or the detail data
// gives a new number. Compare it for inequality only; the value itself has no meaning.
unsigned Terrain::detailDrawVersion() const {
  return densityVersion_ + (terrainData ? terrainData->detailVersion() : 0u);
}

Vector3 Terrain::GetPosition() const { return transform().position(); }

// Subtracts the base and divides by the size to get normalised coordinates. With the base at x =
// 10 and a width of 100, world x = 60 becomes 0.5. The data clamps these coordinates, so a point
// beyond the border gets the height of the nearest edge.
float Terrain::SampleHeight(const Vector3& worldPosition) const {
  Vector3 base = GetPosition();
  if (!terrainData) return base.y;
  const Vector3& size = terrainData->size();
  return base.y + terrainData->GetInterpolatedHeight((worldPosition.x - base.x) / size.x,
                                                     (worldPosition.z - base.z) / size.z);
}

Vector3 Terrain::SampleNormal(const Vector3& worldPosition) const {
  if (!terrainData) return math::kUp;
  Vector3 base = GetPosition();
  const Vector3& size = terrainData->size();
  return terrainData->GetInterpolatedNormal((worldPosition.x - base.x) / size.x, (worldPosition.z - base.z) / size.z);
}

// An index out of range, or a terrain without data, gives the terrain's own position, so a caller
// that must tell the difference has to check the index first.
Vector3 Terrain::TreeWorldPosition(int index) const {
  if (!terrainData || index < 0 || index >= terrainData->treeInstanceCount()) return GetPosition();
  return terrainData->TreeWorldPosition(terrainData->treeInstances()[static_cast<size_t>(index)], GetPosition());
}

// Builds into a local object and assigns it at the end, so a TerrainData shared with other
// terrains is replaced here and not modified. A size or detail layers alone do not start a build;
// a resolution, heights or trees must be present.
void Terrain::Awake() {
  if (dataResolution <= 0 && dataHeights.empty() && dataTrees.empty()) return;
  auto data = std::make_shared<TerrainData>();
  if (dataSize.x > 0 && dataSize.z > 0) data->SetSize(dataSize);
  // Must run before SetHeights, which accepts only as many samples as the current resolution
  // squared, and which would be undone by the clearing done here.
  if (dataResolution > 1) data->SetHeightmapResolution(dataResolution);
  if (!dataHeights.empty() && !data->SetHeights(dataHeights))
    LogError("Terrain '" + gameObject().name() + "': " + std::to_string(dataHeights.size()) +
             " heights do not fill a " + std::to_string(data->heightmapResolution()) + " × " +
             std::to_string(data->heightmapResolution()) + " height field");
  // Kinds go in before trees, because SetTreeInstances checks each tree's index against the kinds
  // already stored.
  if (!dataTreePrototypes.empty()) data->SetTreePrototypes(dataTreePrototypes);
  if (!dataTrees.empty() && !data->SetTreeInstances(dataTrees))
    LogError("Terrain '" + gameObject().name() + "': a tree names a kind that does not exist");
  if (!dataDetailPrototypes.empty()) {
    // The order matters: prototypes create the layers, the resolution then sizes and clears them,
    // and only after that are densities written.
    data->SetDetailPrototypes(dataDetailPrototypes);
    if (dataDetailResolution > 0) data->SetDetailResolution(dataDetailResolution);
    int cells = data->detailResolution();
    // Each layer has a single density in the file, spread over a full square of cells. Densities
    // without a prototype are ignored, and layers without a density stay at 0.
    for (size_t layer = 0; layer < dataDetailDensity.size() && layer < dataDetailPrototypes.size(); ++layer)
      data->SetDetailLayer(0, 0, static_cast<int>(layer),
                           DetailMap(static_cast<size_t>(cells), std::vector<int>(static_cast<size_t>(cells),
                                                                                  dataDetailDensity[layer])));
  }
  terrainData = std::move(data);
}

void Terrain::OnEnable() {
  auto& list = activeTerrainsOf.Get(runtime()).list;
  // The search keeps a terrain from being listed twice if it is enabled again without a disable in
  // between.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Terrain::OnDisable() {
  auto& list = activeTerrainsOf.Get(runtime()).list;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Terrain* Terrain::activeTerrain() {
  Runtime* runtime = Runtime::Current();
  return runtime ? activeTerrain(*runtime) : nullptr;
}

Terrain* Terrain::activeTerrain(Runtime& runtime) {
  auto& list = activeTerrainsOf.Get(runtime).list;
  return list.empty() ? nullptr : list.front();
}

// Returns a copy of the list, so terrains may be enabled or disabled while the caller walks it.
std::vector<Terrain*> Terrain::activeTerrains(Runtime& runtime) { return activeTerrainsOf.Get(runtime).list; }

Terrain* Terrain::FindFirst(const Scene& scene) {
  for (const auto& object : scene.objects())
    if (!object->destroyRequested())
      if (Terrain* terrain = object->GetComponent<Terrain>()) return terrain;
  return nullptr;
}

// The quoted names are the keys used in data files, so renaming one breaks existing files, while
// the C++ members can be renamed freely. Size, resolution, heights, trees and detail values land
// in the staging fields that Awake reads.
void RegisterTerrainComponents() {
  data::Register<Terrain>("Terrain", [](data::Fields<Terrain>& f) {
    f.Add("detailObjectDistance", &Terrain::detailObjectDistance);
    f.Add("treeDistance", &Terrain::treeDistance);
    f.Add("drawTreesAndFoliage", &Terrain::drawTreesAndFoliage);
    f.Add("size", &Terrain::dataSize);
    f.Add("resolution", &Terrain::dataResolution);
    f.Add("heights", &Terrain::dataHeights);
    f.Records("treePrototypes", &Terrain::dataTreePrototypes, [](data::Fields<TreePrototype>& r) {
      r.Add("name", &TreePrototype::name);
      r.Add("colliderRadius", &TreePrototype::colliderRadius);
      r.Add("colliderHeight", &TreePrototype::colliderHeight);
      r.Add("color", &TreePrototype::color);
    });
    f.Records("trees", &Terrain::dataTrees, [](data::Fields<TreeInstance>& r) {
      r.Add("position", &TreeInstance::position);
      r.Add("widthScale", &TreeInstance::widthScale);
      r.Add("heightScale", &TreeInstance::heightScale);
      r.Add("rotation", &TreeInstance::rotation);
      r.Add("prototypeIndex", &TreeInstance::prototypeIndex);
    });
    f.Records("detailPrototypes", &Terrain::dataDetailPrototypes, [](data::Fields<DetailPrototype>& r) {
      r.Add("name", &DetailPrototype::name);
      r.Add("color", &DetailPrototype::color);
      r.Add("width", &DetailPrototype::width);
      r.Add("height", &DetailPrototype::height);
    });
    f.Add("detailResolution", &Terrain::dataDetailResolution);
    f.Add("detailDensity", &Terrain::dataDetailDensity);
  });
}

}  // namespace engine
