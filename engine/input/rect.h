#pragma once
// A rectangle in screen pixels, origin top left, y downwards.
#include "engine/runtime/math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The overlap of two rectangles (empty when they do not meet).
inline Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = a.x > b.x ? a.x : b.x;
  float y0 = a.y > b.y ? a.y : b.y;
  float x1 = a.xMax() < b.xMax() ? a.xMax() : b.xMax();
  float y1 = a.yMax() < b.yMax() ? a.yMax() : b.yMax();
  if (x1 < x0) x1 = x0;
  if (y1 < y0) y1 = y0;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
