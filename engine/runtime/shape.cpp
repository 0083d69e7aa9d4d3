/*
 * Turns a shape description into a triangle list in local space. Triangulate clears the outputs
 * and picks a builder; Box, Lathe and Cap append vertices and offset their indices by the count
 * already present, so a cylinder can be one side wall plus two caps. Triangles are wound
 * counter-clockwise seen from outside.
 */
#include "engine/runtime/shape.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

void Box(const Vector3& size, const Vector3& c, std::vector<Vector3>& v, std::vector<unsigned>& i) {
  Vector3 h = size * 0.5f;
  // Each face: normal axis, and two tangent axes, wound counter-clockwise seen from outside.
  const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& normal : n) {
    // The tangent must not be parallel to the normal, or the cross product would be zero; faces
    // along Y therefore use X.
    Vector3 u = std::abs(normal.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    Vector3 w = glm::cross(normal, u);
    unsigned base = static_cast<unsigned>(v.size());
    // Corners are scaled per axis: for size (2, 4, 6), the first corner of the +X face is (1, -1,
    // -1) times (1, 2, 3), or (1, -2, -3) from the centre. Faces share no vertices, giving 24 in
    // total.
    for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
      v.push_back(c + (normal + u * float(a) + w * float(b)) * h);
    for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) i.push_back(base + k);
  }
}

// A surface of revolution around Y: rings of (radius, y) from bottom to top.
void Lathe(const std::vector<std::pair<float, float>>& rings, const Vector3& c, std::vector<Vector3>& v,
           std::vector<unsigned>& i, int segments = 16) {
  unsigned base = static_cast<unsigned>(v.size());
  for (const auto& [r, y] : rings)
    for (int s = 0; s < segments; ++s) {
      float a = 2 * kPi * float(s) / float(segments);
      v.push_back(c + Vector3(r * std::cos(a), y, r * std::sin(a)));
    }
  for (size_t ring = 0; ring + 1 < rings.size(); ++ring)
    for (int s = 0; s < segments; ++s) {
      unsigned a = base + unsigned(ring * segments + s);
      // The modulo joins the last column to the first without duplicate vertices: with 16
      // segments, column 15 connects to column 0.
      unsigned b = base + unsigned(ring * segments + (s + 1) % segments);
      unsigned a2 = a + unsigned(segments), b2 = b + unsigned(segments);
      for (unsigned k : {a, a2, b, b, a2, b2}) i.push_back(k);
    }
}

void Cap(float y, float r, bool up, const Vector3& c, std::vector<Vector3>& v, std::vector<unsigned>& i,
         int segments = 16) {
  // The cap gets its own rim vertices. They coincide with the Lathe ring only if both use the same
  // segment count.
  unsigned center = static_cast<unsigned>(v.size());
  v.push_back(c + Vector3(0, y, 0));
  for (int s = 0; s < segments; ++s) {
    float a = 2 * kPi * float(s) / float(segments);
    v.push_back(c + Vector3(r * std::cos(a), y, r * std::sin(a)));
  }
  for (int s = 0; s < segments; ++s) {
    unsigned a = center + 1 + unsigned(s), b = center + 1 + unsigned((s + 1) % segments);
    // Swapping the two rim vertices reverses the winding, so the triangle faces up or down as
    // asked.
    if (up) {
      for (unsigned k : {center, b, a}) i.push_back(k);
    } else {
      for (unsigned k : {center, a, b}) i.push_back(k);
    }
  }
}

}  // namespace

void MeshFilter::Triangulate(std::vector<Vector3>& v, std::vector<unsigned>& i) const {
  v.clear();
  i.clear();
  switch (shape) {
    case ShapeKind::Box:
      Box(size, center, v, i);
      break;
    case ShapeKind::Plane: {
      Vector3 h = size * 0.5f;
      v = {center + Vector3(-h.x, 0, -h.z), center + Vector3(h.x, 0, -h.z), center + Vector3(h.x, 0, h.z),
           center + Vector3(-h.x, 0, h.z)};
      i = {0, 2, 1, 0, 3, 2};
      break;
    }
    case ShapeKind::Cylinder: {
      float r = size.x * 0.5f, h = size.y * 0.5f;
      Lathe({{r, -h}, {r, h}}, center, v, i);
      Cap(h, r, true, center, v, i);
      Cap(-h, r, false, center, v, i);
      break;
    }
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
      float r = size.x * 0.5f;
      // Half the length of the straight part: diameter 1 and height 2 give 0.5. A height no larger
      // than the diameter gives 0, which yields a sphere.
      float half = shape == ShapeKind::Capsule ? std::max(0.0f, size.y * 0.5f - r) : 0.0f;
      std::vector<std::pair<float, float>> rings;
      const int steps = 8;
      for (int k = 1; k < steps; ++k) {  // bottom hemisphere, then top
        float a = -kPi / 2 + kPi * float(k) / float(steps);
        float y = r * std::sin(a);
        // The middle step is the equator. A capsule gets two rings there, at -half and +half, and
        // the wall between them is its straight part.
        if (k == steps / 2) {
          rings.push_back({r, -half});
          if (half > 0) rings.push_back({r, half});
        } else {
          rings.push_back({r * std::cos(a), y + (k < steps / 2 ? -half : half)});
        }
      }
      Lathe(rings, center, v, i);
      // The rings stop one step short of each pole, so flat discs close both ends.
      Cap(rings.back().second, rings.back().first, true, center, v, i);
      Cap(rings.front().second, rings.front().first, false, center, v, i);
      break;
    }
    case ShapeKind::Mesh:
      v = vertices;
      i = indices;
      break;
  }
}

}  // namespace engine
