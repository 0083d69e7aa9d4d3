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

struct ActiveTerrains {
  std::vector<Terrain*> list;
};
RuntimeLocal<ActiveTerrains> activeTerrainsOf;

}  // namespace

Terrain::Terrain() : terrainData(std::make_shared<TerrainData>()) {}

void Terrain::SetDetailObjectDensity(float density) {
  if (!std::isfinite(density)) return;
  density = std::clamp(density, 0.0f, 1.0f);
  if (density == detailObjectDensity_) return;
  detailObjectDensity_ = density;
  ++densityVersion_;
}

unsigned Terrain::detailDrawVersion() const {
  return densityVersion_ + (terrainData ? terrainData->detailVersion() : 0u);
}

Vector3 Terrain::GetPosition() const { return transform().position(); }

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

Vector3 Terrain::TreeWorldPosition(int index) const {
  if (!terrainData || index < 0 || index >= terrainData->treeInstanceCount()) return GetPosition();
  return terrainData->TreeWorldPosition(terrainData->treeInstances()[static_cast<size_t>(index)], GetPosition());
}

void Terrain::OnEnable() {
  auto& list = activeTerrainsOf.Get(runtime()).list;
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

std::vector<Terrain*> Terrain::activeTerrains(Runtime& runtime) { return activeTerrainsOf.Get(runtime).list; }

Terrain* Terrain::FindFirst(const Scene& scene) {
  for (const auto& object : scene.objects())
    if (!object->destroyRequested())
      if (Terrain* terrain = object->GetComponent<Terrain>()) return terrain;
  return nullptr;
}

void RegisterTerrainComponents() {
  // Heights, trees and detail layers are data of their own (TerrainData), set from code.
  data::Register<Terrain>("Terrain", [](data::Fields<Terrain>& f) {
    f.Add("detailObjectDistance", &Terrain::detailObjectDistance);
    f.Add("treeDistance", &Terrain::treeDistance);
    f.Add("drawTreesAndFoliage", &Terrain::drawTreesAndFoliage);
  });
}

}  // namespace engine
