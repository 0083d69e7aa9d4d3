#include "engine/nav/nav_scene_collector.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/shape.h"
#include "engine/terrain/terrain.h"

namespace engine {

namespace {

void AddTerrain(const Terrain& terrain, NavGeometry& out) {
  if (!terrain.terrainData) return;
  const TerrainData& data = *terrain.terrainData;
  const int n = data.heightmapResolution();
  if (n < 2) return;
  const Vector3 base = terrain.GetPosition();
  const Vector3 scale = data.heightmapScale();
  const auto first = static_cast<unsigned>(out.vertices.size());
  out.vertices.reserve(out.vertices.size() + std::size_t(n) * std::size_t(n));
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      out.vertices.push_back(base + Vector3(float(x) * scale.x, data.GetHeight(x, z), float(z) * scale.z));
  // The same split as the collision surface: along the diagonal from (x + 1, z) to (x, z + 1).
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      const unsigned i00 = first + unsigned(z * n + x), i10 = i00 + 1;
      const unsigned i01 = i00 + unsigned(n), i11 = i01 + 1;
      out.indices.insert(out.indices.end(), {i00, i01, i10, i10, i01, i11});
    }
  // Trees stand as upright boxes the size of their colliders.
  const auto& prototypes = data.treePrototypes();
  for (const TreeInstance& tree : data.treeInstances()) {
    if (tree.prototypeIndex < 0 || tree.prototypeIndex >= int(prototypes.size())) continue;
    const TreePrototype& kind = prototypes[std::size_t(tree.prototypeIndex)];
    if (kind.colliderRadius <= 0 || kind.colliderHeight <= 0) continue;
    const float width = 2 * kind.colliderRadius * tree.widthScale;
    const float height = kind.colliderHeight * tree.heightScale;
    const Vector3 foot = data.TreeWorldPosition(tree, base);
    out.AddBox(foot + Vector3(0, height * 0.5f, 0), {width, height, width});
  }
}

}  // namespace

bool IsStaticNavGeometry(const GameObject& object) {
  // Agents (and whatever carries them) move; they are no part of the ground.
  return object.GetComponentInParent<NavMeshAgent>() == nullptr;
}

void CollectSceneGeometry(const Scene& scene, NavGeometry& out) {
  std::vector<Vector3> vertices;
  std::vector<unsigned> indices;
  for (const auto& object : scene.objects()) {
    if (object->destroyRequested() || !object->activeInHierarchy()) continue;
    if (auto* terrain = object->GetComponent<Terrain>(); terrain && terrain->enabled()) AddTerrain(*terrain, out);
    auto* shape = object->GetComponent<MeshFilter>();
    if (!shape || !IsStaticNavGeometry(*object)) continue;
    shape->Triangulate(vertices, indices);
    out.Append(vertices, indices, object->transform().localToWorldMatrix());
  }
}

void CollectLoadedScenes(Runtime& runtime, NavGeometry& out) {
  for (Scene* scene : runtime.loadedScenes())
    if (scene->kind() == SceneKind::Normal) CollectSceneGeometry(*scene, out);
}

}  // namespace engine
