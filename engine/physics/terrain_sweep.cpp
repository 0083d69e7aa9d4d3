/*
 * Finds where a moving sphere or a ray first meets a terrain's height field, working on the
 * heights kept with the built shape. Both entry points first turn the collider slot into a grid of
 * world-space vertices and report no hit if that fails. The ray walks the cells in the order it
 * crosses them and stops at the first one hit, while the sphere tests the cells under its swept
 * bounds and keeps the earliest contact in one shared Best. Motion is written as start + t·v, so t
 * from 0 to 1 is also the reported fraction. Both split a cell along the same diagonal and so see
 * the same surface.
 */
#include "engine/physics/terrain_sweep.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"

namespace engine {
namespace {

// Earliest t in [0, 1] at which a point moving p + t·v comes within r of the sphere centre s.
bool RaySphere(const Vector3& p, const Vector3& v, const Vector3& s, float r, float& t) {
  // Solves a·t² + 2b·t + c = 0, the moment the distance equals r; b is half the usual coefficient,
  // so the factors 2 and 4 drop out. Starting 3 away with r = 1 and moving 4 straight at the
  // centre gives a = 16, b = -12, c = 8, a root of 4 and t = (12 - 4) / 16 = 0.5.
  Vector3 m = p - s;
  float a = glm::dot(v, v);
  float b = glm::dot(m, v);
  float c = glm::dot(m, m) - r * r;
  if (c <= 0) {  // already within: only a hit when moving closer
    if (b < 0) {
      t = 0;
      return true;
    }
    return false;
  }
  // From outside, a point that isn't approaching can never touch. The test on a also avoids
  // dividing by almost zero for a motionless point.
  if (b >= 0 || a < 1e-12f) return false;
  float disc = b * b - a * c;
  if (disc < 0) return false;
  t = (-b - std::sqrt(disc)) / a;
  return t <= 1;
}

// Earliest t at which the moving point comes within r of the segment a–b.
bool RaySegment(const Vector3& p, const Vector3& v, const Vector3& a, const Vector3& b, float r, float& t) {
  Vector3 e = b - a;
  float ee = glm::dot(e, e);
  // An edge without length has no direction to project along, so it is treated as a single point.
  if (ee < 1e-12f) return RaySphere(p, v, a, r, t);
  // Work in the plane across the edge.
  Vector3 m = p - a;
  // Removing the part along the edge turns the test into a point against a circle of radius r, as
  // if the edge were endless. The check of along below then limits it to the real segment.
  Vector3 mPerp = m - e * (glm::dot(m, e) / ee);
  Vector3 vPerp = v - e * (glm::dot(v, e) / ee);
  float qa = glm::dot(vPerp, vPerp);
  float qb = glm::dot(mPerp, vPerp);
  float qc = glm::dot(mPerp, mPerp) - r * r;
  float hitT;
  if (qc <= 0) {
    // An overlapping sphere that moves away or along the edge gets no hit, so it can slide or
    // leave instead of being stopped at t = 0.
    if (qb >= 0) return false;
    hitT = 0;
  } else {
    if (qb >= 0 || qa < 1e-12f) return false;
    float disc = qb * qb - qa * qc;
    if (disc < 0) return false;
    hitT = (-qb - std::sqrt(disc)) / qa;
    if (hitT > 1) return false;
  }
  float along = glm::dot(m + v * hitT, e) / ee;
  if (along < 0 || along > 1) return false;  // the ends are the corners' business
  t = hitT;
  return true;
}

// t starts at 2, outside the valid range, so the first real hit replaces it and a final t above 1
// means nothing was touched.
struct Best {
  float t = 2;
  Vector3 point{0}, normal{0};
};

// Tries the face first and then the edges and corners, changing best only for a strictly earlier
// t. On a tie, as on an edge shared by two triangles, the contact found first stays.
void SweepTriangle(const Vector3& c0, const Vector3& v, float r, const Vector3& a, const Vector3& b, const Vector3& c,
                   Best& best) {
  Vector3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  if (len < 1e-12f) return;
  n /= len;
  // The normal is made to point up, so d0 is positive above the surface. The inside test further
  // down relies on a winding whose cross product already points up, as in the triangles passed by
  // SweepSphereOverTerrain with positive cell sizes.
  if (n.y < 0) n = -n;
  float d0 = glm::dot(c0 - a, n);
  float dv = glm::dot(v, n);
  if (d0 < -r) return;  // below the surface: not ours to push
  // Farther than r from the plane all the way: the face, its edges and corners stay out of reach.
  if (d0 > r && d0 + dv > r) return;
  // Face.
  float t = -1;
  // With d0 = 3, r = 1 and dv = -4 the sphere reaches the plane at t = 2 / 4 = 0.5. If it already
  // overlaps the plane, only motion into it counts, at t = 0.
  if (d0 >= r) {
    if (dv < 0) t = (d0 - r) / -dv;
  } else if (dv < 0) {
    t = 0;
  }
  if (t >= 0 && t <= 1 && t < best.t) {
    // When overlapping, the centre is nearer to the plane than r, so the smaller distance is used
    // to land q on the plane itself.
    Vector3 q = c0 + v * t - n * std::min(d0 + dv * t, r);
    // Inside test by barycentric signs.
    Vector3 e0 = b - a, e1 = c - b, e2 = a - c;
    if (glm::dot(glm::cross(e0, q - a), n) >= 0 && glm::dot(glm::cross(e1, q - b), n) >= 0 &&
        glm::dot(glm::cross(e2, q - c), n) >= 0) {
      best = {t, c0 + v * t - n * r, n};
      return;  // a face hit is the first touch of this triangle
    }
  }
  // Edges and corners.
  const Vector3* corners[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    const Vector3& p = *corners[i];
    const Vector3& q = *corners[(i + 1) % 3];
    float te;
    if (RaySegment(c0, v, p, q, r, te) && te < best.t) {
      Vector3 centre = c0 + v * te;
      Vector3 e = q - p;
      // The area test above has ruled out edges of zero length, so this division has a nonzero
      // divisor.
      Vector3 closest = p + e * std::clamp(glm::dot(centre - p, e) / glm::dot(e, e), 0.0f, 1.0f);
      Vector3 normal = centre - closest;
      float nl = glm::length(normal);
      // A centre lying on the edge itself gives no usable direction for a normal, so that contact
      // is dropped.
      if (nl > 1e-6f) best = {te, closest, normal / nl};
    }
    float tc;
    if (RaySphere(c0, v, p, r, tc) && tc < best.t) {
      Vector3 normal = c0 + v * tc - p;
      float nl = glm::length(normal);
      if (nl > 1e-6f) best = {tc, p, normal / nl};
    }
  }
}

// Ray (p + t·v, t in [0, 1]) against a triangle, either side.
bool RayTriangle(const Vector3& p, const Vector3& v, const Vector3& a, const Vector3& b, const Vector3& c, float& t,
                 Vector3& normal) {
  // Möller–Trumbore test: u and w are the weights of b and c at the crossing, and hit is the
  // fraction along the ray. A det near zero means the ray runs parallel to the triangle or the
  // triangle has no area.
  Vector3 e1 = b - a, e2 = c - a;
  Vector3 q = glm::cross(v, e2);
  float det = glm::dot(e1, q);
  if (std::abs(det) < 1e-12f) return false;
  float inv = 1 / det;
  Vector3 s = p - a;
  float u = glm::dot(s, q) * inv;
  if (u < 0 || u > 1) return false;
  Vector3 r = glm::cross(s, e1);
  float w = glm::dot(v, r) * inv;
  if (w < 0 || u + w > 1) return false;
  float hit = glm::dot(e2, r) * inv;
  if (hit < 0 || hit > 1) return false;
  t = hit;
  normal = glm::normalize(glm::cross(e1, e2));
  if (glm::dot(normal, v) > 0) normal = -normal;  // facing the ray
  return true;
}

// Borrows the heights of the slot's shape, so it must not outlive that shape. Rows run along X:
// with n = 5, vertex (2, 3) is height 3 * 5 + 2 = 17. Heights are already scaled, so cell.y isn't
// applied.
struct Grid {
  Vector3 base, cell;
  int n = 0;
  const std::vector<float>* heights = nullptr;
  Vector3 Vertex(int x, int z) const {
    return Vector3(base.x + static_cast<float>(x) * cell.x, base.y + (*heights)[static_cast<size_t>(z) * n + x],
                   base.z + static_cast<float>(z) * cell.z);
  }
};

// The height field as built (the terrain's own data may have changed since: the collider
// catches up on the next step).
bool GridOf(const ColliderSlot& slot, Grid& grid) {
  if (!slot.shape || !slot.object || slot.shape->heights.empty()) return false;
  grid.n = slot.shape->gridResolution;
  // At least two vertices a side are needed for one cell, and the exact n × n size keeps Vertex
  // within the array.
  if (grid.n < 2 || static_cast<size_t>(grid.n) * static_cast<size_t>(grid.n) != slot.shape->heights.size())
    return false;
  // The object sits at the middle of the bounds, so taking off the offset gives the grid's first
  // corner at height zero. Only origins are used: the grid is taken as aligned with the world
  // axes.
  grid.base = FromBt(slot.object->getWorldTransform().getOrigin() - slot.shape->offset.getOrigin());
  grid.cell = slot.shape->gridCell;
  grid.heights = &slot.shape->heights;
  return true;
}

}  // namespace

TerrainSweepHit RayOverTerrain(const ColliderSlot& slot, const Vector3& from, const Vector3& to) {
  TerrainSweepHit out;
  Grid g;
  if (!GridOf(slot, g)) return out;
  Vector3 v = to - from;
  // Cell coordinates along the ray, walked in order (2D grid traversal over X and Z).
  float gx = (from.x - g.base.x) / g.cell.x, gz = (from.z - g.base.z) / g.cell.z;
  float dx = v.x / g.cell.x, dz = v.z / g.cell.z;
  int cells = g.n - 1;
  // Clip the ray to the grid's extent.
  float t0 = 0, t1 = 1;
  // Narrows t0..t1 to the part of the ray over the grid on one axis. With 4 cells, a start of -2
  // and a delta of 8 it gives 0.25 to 0.75. A ray that doesn't move on this axis must already lie
  // within it.
  auto clip = [&](float start, float delta) {
    if (std::abs(delta) < 1e-12f) return start >= 0 && start <= static_cast<float>(cells);
    float a = (0 - start) / delta, b = (static_cast<float>(cells) - start) / delta;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  };
  if (!clip(gx, dx) || !clip(gz, dz)) return out;
  float px = gx + dx * t0, pz = gz + dz * t0;
  // Entering exactly at the far border floors to one past the last cell, so with 4 cells a px of 4
  // is clamped to 3.
  int x = std::clamp(static_cast<int>(std::floor(px)), 0, cells - 1);
  int z = std::clamp(static_cast<int>(std::floor(pz)), 0, cells - 1);
  int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
  // The t at which the ray leaves the current column, measured from its original start rather than
  // the clipped one. With gx = 0.5 and dx = 2 the borders come at 0.25, 0.75 and so on, spanX =
  // 0.5 apart. The value 2 means never on this axis.
  float nextX = std::abs(dx) < 1e-12f ? 2 : ((stepX > 0 ? static_cast<float>(x + 1) : static_cast<float>(x)) - gx) / dx;
  float nextZ = std::abs(dz) < 1e-12f ? 2 : ((stepZ > 0 ? static_cast<float>(z + 1) : static_cast<float>(z)) - gz) / dz;
  float spanX = std::abs(dx) < 1e-12f ? 2 : 1 / std::abs(dx);
  float spanZ = std::abs(dz) < 1e-12f ? 2 : 1 / std::abs(dz);
  // Each step moves one cell in a fixed direction, so the walk ends well before this limit, which
  // only bounds the loop.
  for (int guard = 0; guard < 4 * g.n + 4; ++guard) {
    float best = 2;
    Vector3 normal;
    float t;
    Vector3 n;
    Vector3 a = g.Vertex(x, z), b = g.Vertex(x, z + 1), c = g.Vertex(x + 1, z), d = g.Vertex(x + 1, z + 1);
    if (RayTriangle(from, v, a, b, c, t, n) && t < best) best = t, normal = n;
    if (RayTriangle(from, v, c, b, d, t, n) && t < best) best = t, normal = n;
    // Each triangle lies within its own cell's column, so a hit here comes before any in the cells
    // still ahead.
    if (best <= 1) {
      out.hit = true;
      out.fraction = best;
      out.point = from + v * best;
      out.normal = normal;
      return out;
    }
    float leave = std::min(nextX, nextZ);
    if (leave > t1) break;
    // On a tie Z steps first and X follows at the same t, so a ray through a grid corner visits a
    // side cell instead of jumping diagonally.
    if (nextX < nextZ) {
      x += stepX;
      nextX += spanX;
    } else {
      z += stepZ;
      nextZ += spanZ;
    }
    if (x < 0 || z < 0 || x >= cells || z >= cells) break;
  }
  return out;
}

TerrainSweepHit SweepSphereOverTerrain(const ColliderSlot& slot, const Vector3& from, const Vector3& to,
                                       float radius) {
  TerrainSweepHit out;
  Grid g;
  if (!GridOf(slot, g)) return out;
  int n = g.n;
  Vector3 base = g.base, cell = g.cell;
  const std::vector<float>& h = *g.heights;

  Vector3 low = glm::min(from, to) - Vector3(radius), high = glm::max(from, to) + Vector3(radius);
  // Cells touched by the sphere's bounds, limited to the last cell n - 2. With base 0, cell 2,
  // radius 0.5 and x going from 3 to 6, the bounds 2.5 to 6.5 cover cells 1 to 3. Off the grid the
  // range comes out empty.
  int x0 = std::max(0, static_cast<int>(std::floor((low.x - base.x) / cell.x)));
  int x1 = std::min(n - 2, static_cast<int>(std::floor((high.x - base.x) / cell.x)));
  int z0 = std::max(0, static_cast<int>(std::floor((low.z - base.z) / cell.z)));
  int z1 = std::min(n - 2, static_cast<int>(std::floor((high.z - base.z) / cell.z)));
  if (x0 > x1 || z0 > z1) return out;
  auto vertex = [&](int x, int z) {
    return Vector3(base.x + static_cast<float>(x) * cell.x, base.y + h[static_cast<size_t>(z) * n + x],
                   base.z + static_cast<float>(z) * cell.z);
  };
  Vector3 v = to - from;
  Best best;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      // Skip cells wholly below the swept sphere.
      float top = std::max(std::max(h[static_cast<size_t>(z) * n + x], h[static_cast<size_t>(z) * n + x + 1]),
                           std::max(h[static_cast<size_t>(z + 1) * n + x], h[static_cast<size_t>(z + 1) * n + x + 1]));
      if (base.y + top < low.y) continue;
      Vector3 a = vertex(x, z), b = vertex(x, z + 1), c = vertex(x + 1, z), d = vertex(x + 1, z + 1);
      SweepTriangle(from, v, radius, a, b, c, best);
      SweepTriangle(from, v, radius, c, b, d, best);
    }
  if (best.t > 1) return out;
  out.hit = true;
  out.fraction = best.t;
  out.point = best.point;
  out.normal = best.normal;
  return out;
}

}  // namespace engine
