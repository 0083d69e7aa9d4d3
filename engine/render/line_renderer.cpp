/*
 * Keeps the line's points in bounds and converts them to world space on request. The size of the
 * point list is the point count, so SetPositionCount has to make room before SetPosition can fill
 * it.
 */
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"

namespace engine {

// Growing keeps the existing points and adds zeros; shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) { points.resize(static_cast<std::size_t>(count < 0 ? 0 : count), Vector3(0)); }

void LineRenderer::SetPosition(int index, const Vector3& point) {
  if (index < 0 || index >= positionCount()) {
    LogError("LineRenderer: point " + std::to_string(index) + " is outside its " + std::to_string(positionCount()) + " points");
    return;
  }
  points[static_cast<std::size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0);
  return points[static_cast<std::size_t>(index)];
}

std::vector<Vector3> LineRenderer::worldPoints() const {
  // World-space points are returned as stored, so moving the object doesn't move the line.
  if (useWorldSpace) return points;
  std::vector<Vector3> out;
  out.reserve(points.size());
  for (const Vector3& p : points) out.push_back(transform().TransformPoint(p));
  return out;
}

}  // namespace engine
