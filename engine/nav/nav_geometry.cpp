/*
 * Collects triangles from several sources into one world-space vertex and index list. Each adding
 * method first notes the current vertex count and offsets its new indices by it, so earlier
 * triangles stay valid and calls may come in any order.
 */
#include "engine/nav/nav_geometry.h"

namespace engine {

void NavGeometry::Clear() {
  vertices.clear();
  indices.clear();
}

void NavGeometry::Append(const std::vector<Vector3>& localVertices, const std::vector<unsigned>& localIndices,
                         const Matrix4& localToWorld) {
  const auto base = static_cast<unsigned>(vertices.size());
  vertices.reserve(vertices.size() + localVertices.size());
  // With w = 1 the matrix's translation applies to the point.
  for (const Vector3& v : localVertices) vertices.push_back(Vector3(localToWorld * Vector4(v, 1)));
  const std::size_t count = localVertices.size();
  // An incomplete last triple is ignored: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < localIndices.size(); i += 3) {
    const unsigned a = localIndices[i], b = localIndices[i + 1], c = localIndices[i + 2];
    if (a >= count || b >= count || c >= count) continue;
    // With 4 vertices already stored, local triangle 0, 1, 2 becomes 4, 5, 6.
    indices.insert(indices.end(), {base + a, base + b, base + c});
  }
}

void NavGeometry::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  const auto base = static_cast<unsigned>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  // Both triangles share the diagonal from a to c and keep the winding of the corners.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Faces do not share vertices, so a box adds 24 vertices and 12 triangles.
void NavGeometry::AddBox(const Vector3& center, const Vector3& size) {
  const Vector3 h = size * 0.5f;
  const Vector3 lo = center - h, hi = center + h;
  // Counter-clockwise seen from outside (Recast takes the up-facing winding as walkable).
  AddQuad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});  // top
  AddQuad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});  // bottom
  AddQuad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});  // -z
  AddQuad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});  // +z
  AddQuad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z});  // -x
  AddQuad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});  // +x
}

}  // namespace engine
