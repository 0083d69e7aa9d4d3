/*
 * Gives a renderer a private material when asked, and works out the world-space box of its shape
 * from the MeshFilter beside it.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/game_object.h"
#include "engine/runtime/shape.h"

namespace engine {

Material& MeshRenderer::ownMaterial() {
  // The first call copies or creates the material; later calls return the same one, so earlier
  // changes are kept. If the material has since been cleared, a new one is made from the colour.
  if (!*ownsMaterial_ || !material) {
    material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>(color);
    *ownsMaterial_ = true;
  }
  return *material;
}

Bounds MeshRenderer::bounds() const {
  Bounds b;
  b.center = transform().position();
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  if (!filter) return b;
  Vector3 lo{0}, hi{0};
  if (filter->shape == ShapeKind::Mesh) {
    if (filter->vertices.empty()) return b;
    lo = hi = filter->vertices.front();
    for (const Vector3& v : filter->vertices) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
  } else {
    Vector3 s = filter->size;
    Vector3 full = s;
    switch (filter->shape) {
      case ShapeKind::Sphere: full = Vector3(s.x); break;
      case ShapeKind::Capsule:
      // Width comes from x alone, and height is at least that width: size (2, 1, 5) gives a box of
      // (2, 2, 2).
      case ShapeKind::Cylinder: full = {s.x, std::max(s.x, s.y), s.x}; break;
      case ShapeKind::Plane: full = {s.x, 0, s.z}; break;
      default: break;
    }
    lo = filter->center - full / 2.0f;
    hi = filter->center + full / 2.0f;
  }
  // The eight corners through the object's pose.
  Matrix4 m = transform().localToWorldMatrix();
  Vector3 wlo{0}, whi{0};
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks low or high on one axis: i = 5 takes high x, low y, high z. All eight
    // are needed because rotation can make any corner the outermost.
    Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    Vector3 w = Vector3(m * Vector4(corner, 1));
    wlo = i == 0 ? w : glm::min(wlo, w);
    whi = i == 0 ? w : glm::max(whi, w);
  }
  b.center = (wlo + whi) / 2.0f;
  b.extents = (whi - wlo) / 2.0f;
  return b;
}

}  // namespace engine
