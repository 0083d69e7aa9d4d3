/*
 * Clears squares of detail layer 0 in the terrain data and writes the saved layer back on
 * destruction. The backup must come before the first cut, or cut grass would be saved as the
 * original. Since either component may start first, whichever does takes the backup, and a set `t`
 * tells the other that it is done.
 */
#include "game/world/grass_manager.h"

#include <cmath>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/transform.h"

namespace borvek {
namespace {

engine::Terrain* FirstTerrain(engine::Runtime& runtime) {
  for (engine::Scene* scene : runtime.loadedScenes())
    if (engine::Terrain* found = engine::Terrain::FindFirst(*scene)) return found;
  return nullptr;
}

}  // namespace

void GrassManager::CreateBackup(engine::Terrain* terrain) {
  // Stored before the checks, so a terrain without a detail layer still counts as handled; its
  // BackupMap stays empty and OnDestroy then writes nothing.
  t = terrain;
  if (!terrain || !terrain->terrainData || terrain->terrainData->detailLayerCount() < 1) return;
  const engine::TerrainData& data = *terrain->terrainData;
  BackupMap = data.GetDetailLayer(0, 0, data.detailWidth(), data.detailHeight(), 0);
}

void GrassManager::Start() {
  engine::LogInfo("DetailBackup Done");
  // A remover that started first has taken the backup before its cut.
  if (!t) CreateBackup(FirstTerrain(runtime()));
}

void GrassManager::OnDestroy() {
  engine::LogInfo("I work !!! ");
  engine::Terrain* terrain = t.get();
  if (!terrain || !terrain->terrainData || BackupMap.empty() || terrain->terrainData->detailLayerCount() < 1) return;
  terrain->terrainData->SetDetailLayer(0, 0, 0, BackupMap);
}

void GrassManager::CutGrass(engine::Vector3 position, float radius) {
  engine::Terrain* terrain = t.get();
  if (!terrain || !terrain->terrainData || !engine::math::IsFinite(position) || !std::isfinite(radius)) return;
  engine::TerrainData& data = *terrain->terrainData;
  const engine::Vector3 size = data.size();
  // Only a square terrain maps its detail cells evenly on both axes; one of no size maps none.
  if (size.x != size.z || !(size.x > 0) || data.detailLayerCount() < 1) return;
  // Detail cells per world unit: a resolution of 200 over a size of 100 gives 2, so a point 30
  // units from the terrain's position lies at cell 60.
  const float scale = static_cast<float>(data.detailResolution()) / size.x;
  const engine::Vector3 centre = (position - terrain->GetPosition()) * scale;
  const int width = data.detailWidth(), height = data.detailHeight();
  engine::DetailMap map = data.GetDetailLayer(0, 0, width, height, 0);
  bool changed = false;
  for (int a = 0; a < width; ++a) {
    // The radius is counted in cells and both edges are excluded: centre 10 with radius 2.5 takes
    // cells 8 to 12.
    if (!(a > centre.x - radius && a < centre.x + radius)) continue;
    for (int b = 0; b < height; ++b) {
      if (!(b > centre.z - radius && b < centre.z + radius)) continue;
      int& cell = map[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
      // Remembers whether a cell held grass, so that a cut over bare ground skips writing the
      // layer.
      changed = changed || cell != 0;
      cell = 0;
    }
  }
  if (changed) data.SetDetailLayer(0, 0, 0, map);
}

void GrassRemove::Start() {
  if (!GrassM) GrassM = runtime().FindObjectOfType<GrassManager>();
  if (GrassManager* grass = GrassM.get()) {
    // The manager may not have started yet: it needs its terrain for the cut.
    if (!grass->t) grass->CreateBackup(FirstTerrain(runtime()));
    grass->CutGrass(transform().position(), kRadius);
  }
}

}  // namespace borvek
