#pragma once
// Draws its object's MeshFilter shape with a colour, or with a material when one is set.
// Turning the component off hides the shape.
#include <memory>

#include "engine/render/material.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};  // half sizes
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
};

class MeshRenderer : public Component {
 public:
  Color color{1, 1, 1, 1};
  std::shared_ptr<Material> material;  // overrides `color` when set
  bool castShadows = true;

  // The colour the shape is drawn with (the material's tint when there is one).
  Color drawColor() const { return material ? material->color : color; }
  // Gives this renderer a material of its own (a copy of the shared one, or a new one from
  // `color`) and returns it, so changes affect no other renderer.
  Material& ownMaterial();
  // World-space box around the shape; zero size without a MeshFilter.
  Bounds bounds() const;

 private:
  Transient<bool> ownsMaterial_;
};

}  // namespace engine
