/*
 * Builds triangle lists for the basic shapes and for arbitrary triangle soups. The round shapes
 * share AddRevolution, which sweeps a profile around Y, while flat faces come from AddQuad and
 * AddDisc. The helpers append to the mesh and offset their indices by the vertices already there,
 * so a shape can be put together from several calls. Box, sphere, cylinder and plane have unit
 * size around the origin; the capsule takes its real dimensions.
 */
#include "engine/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Corners go around the edge in order, since the two triangles share the diagonal from a to c.
void AddQuad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
  auto base = static_cast<unsigned>(m.vertices.size());
  m.vertices.push_back({a, normal, {0, 0}, Vector4(1)});
  m.vertices.push_back({b, normal, {1, 0}, Vector4(1)});
  m.vertices.push_back({c, normal, {1, 1}, Vector4(1)});
  m.vertices.push_back({d, normal, {0, 1}, Vector4(1)});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A ring-and-slice surface of revolution around Y: profile(i) gives (radius, y, normal radial, normal y).
template <class Profile>
void AddRevolution(MeshData& m, int rings, int segments, Profile profile) {
  auto base = static_cast<unsigned>(m.vertices.size());
  for (int i = 0; i <= rings; ++i) {
    float r, y, nr, ny;
    profile(i, r, y, nr, ny);
    // The last column repeats the first one's position with u = 1. Sharing those vertices would
    // squeeze the whole texture backwards into the final segment.
    for (int j = 0; j <= segments; ++j) {
      float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      float s = std::sin(a), c = std::cos(a);
      Vertex v;
      v.position = {r * c, y, r * s};
      // The tiny offset keeps a zero normal from being divided by its zero length.
      v.normal = glm::normalize(Vector3(nr * c, ny, nr * s) + Vector3(1e-9f));
      v.uv = {static_cast<float>(j) / static_cast<float>(segments), static_cast<float>(i) / static_cast<float>(rings)};
      m.vertices.push_back(v);
    }
  }
  auto stride = static_cast<unsigned>(segments + 1);
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      // a and b are the same column on neighbouring rings. With 8 segments the stride is 9, so
      // from base 0, ring 1, column 2 gives a = 11, b = 20 and the triangles 11, 20, 12 and 12,
      // 20, 21.
      unsigned a = base + static_cast<unsigned>(i) * stride + static_cast<unsigned>(j);
      unsigned b = a + stride;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

// A fan around a centre vertex. The rim has its own vertices so the flat normal isn't shared with
// a curved side.
void AddDisc(MeshData& m, float y, float radius, float normalY, int segments) {
  auto centre = static_cast<unsigned>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f}, Vector4(1)});
  for (int j = 0; j <= segments; ++j) {
    float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
    m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                          {0, normalY, 0},
                          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)},
                          Vector4(1)});
  }
  for (int j = 0; j < segments; ++j)
    m.indices.insert(m.indices.end(), {centre, centre + 1 + static_cast<unsigned>(j), centre + 2 + static_cast<unsigned>(j)});
}

}  // namespace

MeshData MakeBoxMesh() {
  MeshData m;
  const float h = 0.5f;
  AddQuad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
  AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
  AddQuad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
  AddQuad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
  return m;
}

MeshData MakeSphereMesh(int segments) {
  MeshData m;
  // At least four rings keep the outline round at low segment counts; 16 segments give 8 rings.
  int rings = std::max(4, segments / 2);
  AddRevolution(m, rings, segments, [&](int i, float& r, float& y, float& nr, float& ny) {
    float phi = kPi * static_cast<float>(i) / static_cast<float>(rings) - kPi / 2;
    r = 0.5f * std::cos(phi);
    y = 0.5f * std::sin(phi);
    nr = std::cos(phi);
    ny = std::sin(phi);
  });
  return m;
}

MeshData MakeCylinderMesh(int segments) {
  MeshData m;
  AddRevolution(m, 1, segments, [](int i, float& r, float& y, float& nr, float& ny) {
    r = 0.5f;
    y = i == 0 ? -0.5f : 0.5f;
    nr = 1;
    ny = 0;
  });
  AddDisc(m, 0.5f, 0.5f, 1, segments);
  AddDisc(m, -0.5f, 0.5f, -1, segments);
  return m;
}

MeshData MakeCapsuleMesh(float diameter, float height, int segments) {
  MeshData m;
  float radius = std::max(0.0f, diameter) / 2;
  // Height includes both caps: diameter 1 and height 2 leave 0.5 of straight side each way, with
  // the tips at -1 and 1. A height below the diameter gives a plain sphere.
  float halfStraight = std::max(0.0f, height / 2 - radius);
  int cap = std::max(2, segments / 4);
  int rings = cap * 2 + 1;
  AddRevolution(m, rings, segments, [&](int i, float& r, float& y, float& nr, float& ny) {
    // Rings 0..cap: lower cap, cap+1..rings: upper cap; the straight part joins them.
    bool upper = i > cap;
    // The equator is used twice, once for each cap. With cap = 4, rings 4 and 5 both get k = 4 and
    // phi = 0, but lie at opposite ends of the straight part.
    int k = upper ? i - 1 : i;
    float phi = kPi * static_cast<float>(k) / static_cast<float>(2 * cap) - kPi / 2;
    r = radius * std::cos(phi);
    y = radius * std::sin(phi) + (upper ? halfStraight : -halfStraight);
    nr = std::cos(phi);
    ny = std::sin(phi);
  });
  return m;
}

MeshData MakePlaneMesh() {
  MeshData m;
  AddQuad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
  return m;
}

// Each triangle gets three vertices of its own, so faces are shaded flat. The texture is projected
// from above, using x and z as coordinates.
MeshData MakeTriangleMesh(const std::vector<Vector3>& vertices, const std::vector<unsigned>& indices) {
  MeshData m;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    unsigned a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // A triangle with an index past the vertex list is dropped; the rest of the mesh is still
    // built.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    float len = glm::length(n);
    // A triangle without area has no direction of its own, so it gets an upward normal instead of
    // a division by zero.
    n = len > 0 ? n / len : Vector3(0, 1, 0);
    auto base = static_cast<unsigned>(m.vertices.size());
    for (unsigned v : {a, b, c}) m.vertices.push_back({vertices[v], n, {vertices[v].x, vertices[v].z}, Vector4(1)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  }
  return m;
}

}  // namespace engine
