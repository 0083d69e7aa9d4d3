// Builds Bullet shapes from collider fields (private to engine/physics).
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/shape.h"
#include "engine/terrain/terrain.h"

namespace engine {
namespace {

// Ignoring the signs keeps radii positive on mirrored objects: scales -3 and 2 give 3.
float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// The collider's own vertices win; only when it has none are both arrays filled from a MeshFilter
// on the same object. Scale is baked into the points, so the shape itself stays unscaled.
std::unique_ptr<ShapeData> Mesh(const MeshCollider& c, const Vector3& scale, bool convex) {
  std::vector<Vector3> vertices = c.vertices;
  std::vector<unsigned> indices = c.indices;
  if (vertices.empty()) {
    if (auto* filter = c.gameObject().GetComponent<MeshFilter>()) filter->Triangulate(vertices, indices);
  }
  if (vertices.empty() || indices.size() < 3) {
    LogError("MeshCollider on '" + c.gameObject().name() + "' has no triangles (no MeshFilter or empty mesh)");
    return nullptr;
  }
  auto data = std::make_unique<ShapeData>();
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false postpones the bounding box update for each point, so recalcLocalAabb must run
    // once after the loop.
    for (const Vector3& v : vertices) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    data->shape = std::move(hull);
    return data;
  }
  data->points.reserve(vertices.size());
  for (const Vector3& v : vertices) data->points.push_back(ToBt(v * scale));
  // Integer division drops an incomplete last triangle: 8 indices give 8 / 3 * 3 = 6, so two
  // triangles.
  size_t count = indices.size() / 3 * 3;
  for (size_t i = 0; i < count; ++i) {
    if (indices[i] >= vertices.size()) {
      LogError("MeshCollider on '" + c.gameObject().name() + "' has an index outside its vertices");
      return nullptr;
    }
    data->triangles.push_back(static_cast<int>(indices[i]));
  }
  // Bullet keeps these raw pointers instead of copying. Both vectors must be full before data() is
  // taken, and must stay unchanged in ShapeData for as long as the shape lives.
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(count / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->triangles.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(data->points.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->points.data());
  // A btVector3 carries a fourth padding float, so the stride is its full size, not three floats.
  part.m_vertexStride = sizeof(btVector3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  data->mesh = std::make_unique<btTriangleIndexVertexArray>();
  data->mesh->addIndexedMesh(part, PHY_INTEGER);
  data->shape = std::make_unique<btBvhTriangleMeshShape>(data->mesh.get(), true);
  return data;
}

// Heights are copied into ShapeData already multiplied by the terrain's height, because Bullet
// reads them through a pointer and the terrain's own array may change later.
std::unique_ptr<ShapeData> HeightField(const TerrainCollider& c) {
  auto* terrain = c.gameObject().GetComponent<Terrain>();
  if (!terrain || !terrain->terrainData) {
    LogError("TerrainCollider on '" + c.gameObject().name() + "' has no Terrain beside it");
    return nullptr;
  }
  const TerrainData& t = *terrain->terrainData;
  auto data = std::make_unique<ShapeData>();
  int n = t.heightmapResolution();
  data->heights.resize(t.heights().size());
  // low stays 0 and only high is raised. Stored heights 0.2 and 0.5 with size.y 100 become 20 and
  // 50, so the bounds are 0 to 50 and the offset's y is 25.
  float low = 0, high = 0;
  for (size_t i = 0; i < data->heights.size(); ++i) {
    data->heights[i] = t.heights()[i] * t.size().y;
    high = std::max(high, data->heights[i]);
  }
  // A flat terrain at height 0 would have bounds of no thickness; this gives it a millimetre.
  if (high - low < 1e-3f) high = low + 1e-3f;
  // The 1 makes Y the up axis. False keeps each cell's diagonal running from (x, z + 1) to (x + 1,
  // z), the same split the terrain sweeps use, so both must change together.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(n, n, data->heights.data(), low, high, 1, false);
  Vector3 cell = t.heightmapScale();
  data->gridResolution = n;
  data->gridCell = cell;
  // Y keeps scale 1 because the heights were multiplied above.
  shape->setLocalScaling(btVector3(cell.x, 1, cell.z));
  data->shape = std::move(shape);
  // Bullet centres a height field on the middle of its bounds.
  data->offset.setOrigin(btVector3(t.size().x * 0.5f, (low + high) * 0.5f, t.size().z * 0.5f));
  return data;
}

}  // namespace

std::unique_ptr<ShapeData> BuildShape(const Collider& c, bool onMovingBody) {
  Vector3 scale = c.transform().lossyScale();
  std::unique_ptr<ShapeData> data;
  switch (c.shapeKind()) {
    case ColliderShape::Box: {
      // A size of (2, 0, 1) under scale (-1, 1, 1) gives half extents (1, 0, 0.5), and the minimum
      // then lifts the flat axis to 0.0001.
      Vector3 half = glm::abs(static_cast<const BoxCollider&>(c).size * scale) * 0.5f;
      data = std::make_unique<ShapeData>();
      auto box = std::make_unique<btBoxShape>(ToBt(glm::max(half, Vector3(1e-4f))));
      data->shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere: {
      // A sphere can't stretch, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      float r = static_cast<const SphereCollider&>(c).radius * std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
      data = std::make_unique<ShapeData>();
      data->shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
      break;
    }
    case ColliderShape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      int axis = std::clamp(cap.direction, 0, 2);
      float along = std::abs(scale[axis]);
      float across = axis == 0 ? MaxAbs(scale.y, scale.z) : axis == 1 ? MaxAbs(scale.x, scale.z) : MaxAbs(scale.x, scale.y);
      float r = std::max(cap.radius * across, 1e-4f);
      // Bullet's capsule height is the distance between the cap centres, so both caps come off:
      // height 2 and radius 0.5 leave 1. When the caps use up the whole height the result is 0,
      // which is a sphere.
      float cylinder = std::max(cap.height * along - 2 * r, 0.0f);
      data = std::make_unique<ShapeData>();
      if (axis == 0) data->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1) data->shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else data->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      break;
    }
    case ColliderShape::Controller: {
      const auto& cc = static_cast<const CharacterController&>(c);
      float r = std::max(cc.radius * MaxAbs(scale.x, scale.z), 1e-3f);
      float cylinder = std::max(cc.height * std::abs(scale.y) - 2 * r, 0.0f);
      data = std::make_unique<ShapeData>();
      data->shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderShape::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(c);
      // Bullet's triangle mesh shape is for static objects only, so a moving body gets a hull even
      // if convex is off.
      data = Mesh(mesh, scale, mesh.convex || onMovingBody);
      break;
    }
    case ColliderShape::Terrain:
      data = HeightField(static_cast<const TerrainCollider&>(c));
      break;
    case ColliderShape::Wheel:
      // Wheels are simulated with rays and have no shape, so this null comes without a log line.
      return nullptr;
  }
  if (!data) return nullptr;
  // The terrain has already set its offset to the middle of its bounds, which this would
  // overwrite.
  if (c.shapeKind() != ColliderShape::Terrain) data->offset.setOrigin(ToBt(c.center * scale));
  data->shape->setUserPointer(nullptr);
  return data;
}

}  // namespace engine
