#pragma once
// A strip through points, facing the camera, of a width and colour (beams, tracers).
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

class LineRenderer : public Component {
 public:
  std::vector<Vector3> points;
  bool useWorldSpace = true;  // false: points are in the object's local space
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  std::shared_ptr<Material> material;  // tint multiplies the colours; texture runs along the line

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int count);  // negative counts as 0
  void SetPosition(int index, const Vector3& point);  // out of range: log line, ignored
  Vector3 GetPosition(int index) const;               // out of range: zero
  void SetWidth(float start, float end) { startWidth = start; endWidth = end; }
  void SetColors(const Color& start, const Color& end) { startColor = start; endColor = end; }
  // Points in world space.
  std::vector<Vector3> worldPoints() const;
};

}  // namespace engine
