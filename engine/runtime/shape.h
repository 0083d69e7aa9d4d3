#pragma once
// The shape an object is drawn with, which mesh colliders and the navigation mesh reuse.
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Plane, Mesh };

class MeshFilter : public Component {
 public:
  ShapeKind shape = ShapeKind::Box;
  // Box: full extents. Sphere: x = diameter. Capsule/Cylinder: x = diameter, y = height.
  // Plane: x and z = extents (lies in XZ, facing +Y). All around the object's origin + centre.
  Vector3 size{1, 1, 1};
  Vector3 center{0, 0, 0};
  // For ShapeKind::Mesh: triangles in local space.
  std::vector<Vector3> vertices;
  std::vector<unsigned> indices;

  // Triangles of the shape in local space (built for primitives too).
  void Triangulate(std::vector<Vector3>& outVertices, std::vector<unsigned>& outIndices) const;
};

}  // namespace engine
