#pragma once
// A triangle soup in world space: what the navigation mesh is built from.
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

struct NavGeometry {
  std::vector<Vector3> vertices;
  std::vector<unsigned> indices;  // three per triangle

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  bool empty() const { return indices.size() < 3; }
  void Clear();
  // Appends triangles given in some local space, moved into world space by `localToWorld`.
  // Indices that point past `localVertices` drop their triangle.
  void Append(const std::vector<Vector3>& localVertices, const std::vector<unsigned>& localIndices,
              const Matrix4& localToWorld);
  // One quad (two triangles) from four corners in winding order.
  void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
  // An axis-aligned box, all six faces.
  void AddBox(const Vector3& center, const Vector3& size);
};

}  // namespace engine
