/*
 * Turns the static parts of each normal loaded scene into one triangle list in world space,
 * appended to the caller's NavGeometry. CollectLoadedScenes picks the scenes, CollectSceneGeometry
 * walks their objects, and the helpers above them emit triangles for one terrain or one collider.
 * A build switch selects one of two versions of CollectSceneGeometry: one reads colliders, the
 * other reads visible mesh shapes. Terrains are written straight in world space, while other
 * shapes are made in local space and moved by their object's matrix. Nothing here clears the
 * output, so several scenes and sources can add to the same list.
 */
#include "engine/nav/nav_scene_collector.h"

#include <algorithm>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/shape.h"
#include "engine/terrain/terrain.h"
#if BORVEK_NAV_FROM_COLLIDERS
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#endif

namespace engine {

namespace {

// Appends a terrain as a grid of n by n vertices with two triangles per cell, placed by the
// terrain's position alone; no rotation is applied. A terrain without data, or with fewer than two
// samples a side, adds nothing because it has no cell to split.
void AddTerrain(const Terrain& terrain, bool trees, NavGeometry& out) {
  if (!terrain.terrainData) return;
  const TerrainData& data = *terrain.terrainData;
  const int n = data.heightmapResolution();
  if (n < 2) return;
  const Vector3 base = terrain.GetPosition();
  const Vector3 scale = data.heightmapScale();
  // Indices count from the vertices already in the list, so this must be read before any are
  // pushed; otherwise the triangles would point into earlier geometry.
  const auto first = static_cast<unsigned>(out.vertices.size());
  out.vertices.reserve(out.vertices.size() + std::size_t(n) * std::size_t(n));
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      out.vertices.push_back(base + Vector3(float(x) * scale.x, data.GetHeight(x, z), float(z) * scale.z));
  // The same split as the collision surface: along the diagonal from (x + 1, z) to (x, z + 1).
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      // Vertices lie row by row along x. With n = 3, cell (1, 1) has i00 = first + 4, i10 = first
      // + 5, i01 = first + 7 and i11 = first + 8.
      const unsigned i00 = first + unsigned(z * n + x), i10 = i00 + 1;
      const unsigned i01 = i00 + unsigned(n), i11 = i01 + 1;
      // Both triangles wind the same way, giving normals that point up. Swapping two indices would
      // turn the ground face down.
      out.indices.insert(out.indices.end(), {i00, i01, i10, i10, i01, i11});
    }
  if (!trees) return;
  // Trees stand as upright boxes the size of their colliders.
  const auto& prototypes = data.treePrototypes();
  for (const TreeInstance& tree : data.treeInstances()) {
    // A tree may name a prototype that the list does not have; it is skipped rather than read out
    // of range.
    if (tree.prototypeIndex < 0 || tree.prototypeIndex >= int(prototypes.size())) continue;
    const TreePrototype& kind = prototypes[std::size_t(tree.prototypeIndex)];
    // Prototypes without a collider size leave no obstacle.
    if (kind.colliderRadius <= 0 || kind.colliderHeight <= 0) continue;
    const float width = 2 * kind.colliderRadius * tree.widthScale;
    const float height = kind.colliderHeight * tree.heightScale;
    const Vector3 foot = data.TreeWorldPosition(tree, base);
    // The foot is at ground level but the box is placed by its centre, hence the half height. A
    // collider 4 high at height scale 1.5 gives a box 6 high, centred 3 above the foot.
    out.AddBox(foot + Vector3(0, height * 0.5f, 0), {width, height, width});
  }
}

#if BORVEK_NAV_FROM_COLLIDERS
// A collider's solid in its object's local space. Round shapes stand as their bounding boxes:
// enough for the ground to know where not to walk.
void AddLocalShape(const Collider& collider, NavGeometry& local) {
  switch (collider.shapeKind()) {
    case ColliderShape::Box:
      local.AddBox(collider.center, static_cast<const BoxCollider&>(collider).size);
      break;
    case ColliderShape::Sphere: {
      const float d = 2 * static_cast<const SphereCollider&>(collider).radius;
      local.AddBox(collider.center, {d, d, d});
      break;
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      const float d = 2 * capsule.radius;
      Vector3 size{d, d, d};
      // The long axis gets the full height, but never less than the diameter. Radius 0.5, height 2
      // and direction 1 give {1, 2, 1}; height 0.6 would give a cube of side 1. The clamp keeps a
      // bad direction from indexing outside the vector.
      size[std::clamp(capsule.direction, 0, 2)] = std::max(d, capsule.height);
      local.AddBox(collider.center, size);
      break;
    }
    case ColliderShape::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(collider);
      // The collider's own triangles win; without them the shape of a MeshFilter on the same
      // object is used. With neither, nothing is added. The identity matrix keeps the result
      // local, since the caller applies the object's transform.
      if (!mesh.indices.empty()) {
        local.Append(mesh.vertices, mesh.indices, Matrix4(1));
      } else if (auto* shape = collider.GetComponent<MeshFilter>()) {
        std::vector<Vector3> vertices;
        std::vector<unsigned> indices;
        shape->Triangulate(vertices, indices);
        local.Append(vertices, indices, Matrix4(1));
      }
      break;
    }
    // These add no local solid. Terrain is handled by the caller before it gets here.
    case ColliderShape::Terrain:
    case ColliderShape::Controller:
    case ColliderShape::Wheel:
      break;
  }
}

// Triggers are left out because they do not block. The parent search means that a collider on a
// child of a moving body is left out too.
bool IsStaticCollider(const Collider& collider) {
  if (!collider.isActiveAndEnabled() || collider.isTrigger) return false;
  // Bodies, characters and agents move; they are no part of the ground.
  const GameObject& object = collider.gameObject();
  return object.GetComponentInParent<Rigidbody>() == nullptr && object.GetComponentInParent<NavMeshAgent>() == nullptr;
}

#endif

}  // namespace

bool IsStaticNavGeometry(const GameObject& object) {
  // Agents (and whatever carries them) move; they are no part of the ground.
  return object.GetComponentInParent<NavMeshAgent>() == nullptr;
}

#if BORVEK_NAV_FROM_COLLIDERS
// With physics: what blocks a body is what the ground is made of.
void CollectSceneGeometry(const Scene& scene, NavGeometry& out) {
  NavGeometry local;
  for (const auto& object : scene.objects()) {
    if (object->destroyRequested() || !object->activeInHierarchy()) continue;
    for (const Collider* collider : object->GetComponents<Collider>()) {
      if (!IsStaticCollider(*collider)) continue;
      if (collider->shapeKind() == ColliderShape::Terrain) {
        // The terrain's triangles come from the Terrain component on the same object; a terrain
        // collider without one adds nothing. The collider decides whether trees count.
        if (auto* terrain = object->GetComponent<Terrain>())
          AddTerrain(*terrain, static_cast<const TerrainCollider*>(collider)->treeColliders, out);
        continue;
      }
      // The scratch list is shared by all colliders, so it must be emptied each time, or earlier
      // shapes would be added again under this object's matrix.
      local.Clear();
      AddLocalShape(*collider, local);
      out.Append(local.vertices, local.indices, object->transform().localToWorldMatrix());
    }
  }
}

#else
// Without physics: every shape that no agent carries.
void CollectSceneGeometry(const Scene& scene, NavGeometry& out) {
  std::vector<Vector3> vertices;
  std::vector<unsigned> indices;
  for (const auto& object : scene.objects()) {
    if (object->destroyRequested() || !object->activeInHierarchy()) continue;
    // There is no collider to ask about trees here, so they are always included. An object can add
    // both its terrain and its mesh shape.
    if (auto* terrain = object->GetComponent<Terrain>(); terrain && terrain->enabled()) AddTerrain(*terrain, true, out);
    auto* shape = object->GetComponent<MeshFilter>();
    if (!shape || !IsStaticNavGeometry(*object)) continue;
    shape->Triangulate(vertices, indices);
    out.Append(vertices, indices, object->transform().localToWorldMatrix());
  }
}

#endif

void CollectLoadedScenes(Runtime& runtime, NavGeometry& out) {
  for (Scene* scene : runtime.loadedScenes())
    if (scene->kind() == SceneKind::Normal) CollectSceneGeometry(*scene, out);
}

}  // namespace engine
