/*
 * Builds a tiled Detour mesh from a triangle soup. Build checks the settings, filters the
 * triangles, picks a tile grid that fits Detour's polygon references, and sorts triangles into the
 * tiles they touch. Worker threads then run the Recast steps for each tile on their own data, and
 * the calling thread adds the finished tiles to the mesh once they have all ended. A problem at
 * any stage gives a result with an error text and no mesh.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/nav/nav_mesh_impl.h"

namespace engine {

using namespace nav_detail;

namespace {

// Tile and polygon indices share 22 bits of a 32-bit polygon reference (the rest is salt).
constexpr int kRefIndexBits = 22;
// At this limit 8 bits remain for polygons, so a tile can hold at least 256.
constexpr int kMaxTileBits = 14;

// The smallest number of bits that can number count items: 1 needs 0, 5 needs 3, 100 needs 7.
int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// The finiteness test is needed because infinity would pass v > 0.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

// Returns an empty string when the settings can be used, otherwise the message for the caller.
std::string CheckSettings(const NavMeshBuildSettings& s) {
  if (!Positive(s.agentRadius) || !Positive(s.agentHeight) || !Positive(s.cellSize) || !Positive(s.cellHeight))
    return "navigation: agent radius, agent height and cell sizes must be positive";
  if (!std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0) return "navigation: max climb must be 0 or more";
  if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0 || s.agentMaxSlope >= 90)
    return "navigation: max slope must be in [0, 90) degrees";
  if (s.tileSize < 8) return "navigation: tile size must be at least 8 cells";
  return {};
}

// The input, checked: finite vertices, triangles whose indices are in range.
struct Soup {
  // Every input vertex is copied, even unused ones, so the triangles can keep the indices of the
  // geometry.
  std::vector<float> vertices;     // xyz
  std::vector<int> triangles;      // three per triangle
  // One per kept triangle, in the same order, so its size is also the triangle count.
  std::vector<unsigned char> areas;
  float bmin[3], bmax[3];
};

bool MakeSoup(const NavGeometry& geometry, float maxSlope, Soup& soup) {
  soup.vertices.reserve(geometry.vertices.size() * 3);
  for (const Vector3& v : geometry.vertices) soup.vertices.insert(soup.vertices.end(), {v.x, v.y, v.z});
  const std::size_t count = geometry.vertices.size();
  // The upward part of a unit normal at the steepest walkable slope: 45 degrees gives about 0.707,
  // and flat ground has 1.
  const float minUp = std::cos(maxSlope * 3.14159265f / 180.0f);
  for (std::size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
    const unsigned a = geometry.indices[i], b = geometry.indices[i + 1], c = geometry.indices[i + 2];
    if (a >= count || b >= count || c >= count) continue;
    const Vector3 &pa = geometry.vertices[a], &pb = geometry.vertices[b], &pc = geometry.vertices[c];
    if (!math::IsFinite(pa) || !math::IsFinite(pb) || !math::IsFinite(pc)) continue;
    const Vector3 normal = glm::cross(pb - pa, pc - pa);
    const float length = math::Magnitude(normal);
    // Drops triangles without area, which have no normal and would divide by zero below.
    if (!(length > 0)) continue;
    // Either winding counts: shapes from different sources do not agree on one.
    const bool walkable = std::abs(normal.y) / length >= minUp;
    soup.triangles.insert(soup.triangles.end(), {int(a), int(b), int(c)});
    soup.areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
  }
  if (soup.triangles.empty()) return false;
  // Bounds of the vertices that triangles use.
  for (int k = 0; k < 3; ++k) {
    soup.bmin[k] = INFINITY;
    soup.bmax[k] = -INFINITY;
  }
  for (int index : soup.triangles)
    for (int k = 0; k < 3; ++k) {
      soup.bmin[k] = std::min(soup.bmin[k], soup.vertices[3 * index + k]);
      soup.bmax[k] = std::max(soup.bmax[k], soup.vertices[3 * index + k]);
    }
  return true;
}

// How the ground plane is cut up. Tiles count from the soup's minimum corner, and tileSize may end
// up larger than the setting asked for.
struct Grid {
  int tileSize = 64;     // cells
  int tilesX = 1, tilesZ = 1;
  float tileWorld = 0;   // metres
  int borderCells = 0;
};

// No data with failed unset is a normal result: the tile has nothing to walk on.
struct TileOutput {
  TileDataPtr data;
  int size = 0;
  int polygons = 0;
  bool failed = false;
};

// Converts metres to whole cells, rounding so the agent surely fits: height and radius up, climb
// down. With cells of 0.25, a height of 1.8 becomes 8, a radius of 0.6 becomes 3 and a climb of
// 0.4 becomes 1.
rcConfig BaseConfig(const NavMeshBuildSettings& s, const Grid& grid) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = std::max(3, int(std::ceil(s.agentHeight / s.cellHeight)));
  cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = int(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = std::max(0, s.minRegionArea);
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = grid.tileSize;
  cfg.borderSize = grid.borderCells;
  // The border lies on both sides: 64 cells with a border of 5 make a field 74 cells wide.
  cfg.width = grid.tileSize + 2 * grid.borderCells;
  cfg.height = cfg.width;
  cfg.detailSampleDist = s.cellSize * 6;
  cfg.detailSampleMaxError = s.cellHeight;
  return cfg;
}

// Runs on several threads at once, so it reads the shared soup and grid without changing them and
// keeps its context and working data local.
TileOutput BuildTile(const NavMeshBuildSettings& s, const Soup& soup, const std::vector<int>& triangles,
                     const Grid& grid, int tx, int tz) {
  TileOutput out;
  if (triangles.empty()) return out;
  rcContext ctx(false);
  rcConfig cfg = BaseConfig(s, grid);
  const float border = float(grid.borderCells) * s.cellSize;
  // Widened by the border so that erosion and regions near the edge see the neighbouring ground.
  // With cells of 0.25, 64-cell tiles and a border of 5, tile 1 covers 16 to 32 m from the origin
  // and is built from 14.75 to 33.25.
  cfg.bmin[0] = soup.bmin[0] + float(tx) * grid.tileWorld - border;
  cfg.bmin[1] = soup.bmin[1];
  cfg.bmin[2] = soup.bmin[2] + float(tz) * grid.tileWorld - border;
  cfg.bmax[0] = soup.bmin[0] + float(tx + 1) * grid.tileWorld + border;
  cfg.bmax[1] = soup.bmax[1];
  cfg.bmax[2] = soup.bmin[2] + float(tz + 1) * grid.tileWorld + border;

  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    out.failed = true;
    return out;
  }
  for (int t : triangles) {
    const int* tri = &soup.triangles[3 * t];
    if (!rcRasterizeTriangle(&ctx, &soup.vertices[3 * tri[0]], &soup.vertices[3 * tri[1]],
                             &soup.vertices[3 * tri[2]], soup.areas[t], *solid, cfg.walkableClimb)) {
      out.failed = true;
      return out;
    }
  }
  // This filter can make spans walkable again, so it runs before the two that take walkability
  // away.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactHeightfieldPtr compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    out.failed = true;
    return out;
  }
  // The compact field replaces it, so its memory is freed before the later steps.
  solid.reset();
  // Order matters: erosion shrinks the walkable area by the agent's radius, the distance field is
  // measured on what is left, and the regions are grown from that field.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    out.failed = true;
    return out;
  }
  ContourSetPtr contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    out.failed = true;
    return out;
  }
  // No contours means no walkable ground here, which is not a failure.
  if (contours->nconts == 0) return out;
  PolyMeshPtr polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    out.failed = true;
    return out;
  }
  PolyMeshDetailPtr detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    out.failed = true;
    return out;
  }
  if (polys->npolys == 0) return out;
  // Queries filter on this flag, so a polygon without it cannot be found or crossed.
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] != RC_NULL_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in metres, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tx;
  // Detour's second tile axis is the world's z.
  params.tileY = tz;
  params.tileLayer = 0;
  // Recast has taken the border off these bounds, so they are the tile's own and neighbouring
  // tiles meet at their edges.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    out.failed = true;
    return out;
  }
  // Held by the smart pointer until the mesh takes it over, so tiles that are not added are still
  // freed.
  out.data.reset(data);
  out.size = size;
  out.polygons = polys->npolys;
  return out;
}

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const NavGeometry& geometry) const {
  NavMeshBuildResult result;
  const NavMeshBuildSettings& s = settings_;
  if (std::string problem = CheckSettings(s); !problem.empty()) {
    result.error = problem;
    return result;
  }
  Soup soup;
  if (!MakeSoup(geometry, s.agentMaxSlope, soup)) {
    result.error = "navigation: no triangles to build a mesh from";
    return result;
  }

  // Tiles: grow them until the tile count fits the polygon reference.
  Grid grid;
  grid.tileSize = s.tileSize;
  int cellsX = 0, cellsZ = 0;
  rcCalcGridSize(soup.bmin, soup.bmax, s.cellSize, &cellsX, &cellsZ);
  // Doubling the size cuts the count to about a quarter: 12800 by 12800 cells in 64-cell tiles
  // make 40000 tiles, which need 16 bits; 128-cell tiles make 10000, which fit in 14.
  for (;;) {
    grid.tilesX = std::max(1, (cellsX + grid.tileSize - 1) / grid.tileSize);
    grid.tilesZ = std::max(1, (cellsZ + grid.tileSize - 1) / grid.tileSize);
    if (BitsFor(grid.tilesX * grid.tilesZ) <= kMaxTileBits) break;
    grid.tileSize *= 2;
  }
  grid.tileWorld = float(grid.tileSize) * s.cellSize;
  // The agent's radius in cells, as eroded in each tile, plus 3 spare: radius 0.5 with cells of
  // 0.25 gives 5.
  grid.borderCells = int(std::ceil(s.agentRadius / s.cellSize)) + 3;
  const int tileBits = BitsFor(grid.tilesX * grid.tilesZ);
  // Bits not used for tiles go to polygons: 100 tiles take 7 bits and leave 15, or 32768 polygons
  // per tile.
  const int maxPolysPerTile = 1 << (kRefIndexBits - tileBits);

  // Each triangle goes to every tile its footprint (plus the border) touches.
  const int tileCount = grid.tilesX * grid.tilesZ;
  std::vector<std::vector<int>> tileTriangles(tileCount);
  const float border = float(grid.borderCells) * s.cellSize;
  for (int t = 0; t < int(soup.areas.size()); ++t) {
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (int k = 0; k < 3; ++k) {
      const float* v = &soup.vertices[3 * soup.triangles[3 * t + k]];
      lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
    }
    auto tileOf = [&](float world, float origin, int tiles) {
      // Clamped because the border reaches outside the grid, and a point on the far edge would
      // otherwise get an index one past the last tile.
      return std::clamp(int(std::floor((world - origin) / grid.tileWorld)), 0, tiles - 1);
    };
    // With 16 m tiles and a border of 1.25, a triangle from x = 15 to 15.5 reaches from 13.75 to
    // 16.75 and so goes to tiles 0 and 1.
    const int x0 = tileOf(lo[0] - border, soup.bmin[0], grid.tilesX);
    const int x1 = tileOf(hi[0] + border, soup.bmin[0], grid.tilesX);
    const int z0 = tileOf(lo[1] - border, soup.bmin[2], grid.tilesZ);
    const int z1 = tileOf(hi[1] + border, soup.bmin[2], grid.tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) tileTriangles[z * grid.tilesX + x].push_back(t);
  }

  std::vector<TileOutput> tiles(tileCount);
  std::atomic<int> next{0};
  auto work = [&] {
    // The atomic counter hands each index to one thread, which alone writes that element of tiles,
    // so no lock is needed.
    for (int i = next++; i < tileCount; i = next++)
      tiles[i] = BuildTile(s, soup, tileTriangles[i], grid, i % grid.tilesX, i / grid.tilesX);
  };
  // hardware_concurrency may return 0, which counts as 1; without a setting at most 4 threads are
  // used.
  int threads = s.buildThreads > 0 ? s.buildThreads : int(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  threads = std::min(threads, tileCount);
  {
    // The calling thread works too, so one fewer is started. The jthreads join at the end of this
    // block, before the tiles are read below.
    std::vector<std::jthread> workers;
    for (int i = 1; i < threads; ++i) workers.emplace_back(work);
    work();
  }

  auto impl = std::make_unique<NavMesh::Impl>();
  impl->settings = s;
  impl->mesh.reset(dtAllocNavMesh());
  dtNavMeshParams params{};
  rcVcopy(params.orig, soup.bmin);
  params.tileWidth = grid.tileWorld;
  params.tileHeight = grid.tileWorld;
  // Rounded up to a power of two to match tileBits: 100 tiles reserve 128.
  params.maxTiles = 1 << tileBits;
  params.maxPolys = maxPolysPerTile;
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(&params))) {
    result.error = "navigation: could not set up the mesh";
    return result;
  }
  int failedTiles = 0, oversizedTiles = 0;
  // Goes on after a bad tile so that the error can give full counts, though a single one fails the
  // whole build.
  for (TileOutput& tile : tiles) {
    if (tile.failed) ++failedTiles;
    if (!tile.data) continue;
    if (tile.polygons > maxPolysPerTile) {
      ++oversizedTiles;
      continue;
    }
    if (dtStatusFailed(impl->mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      ++failedTiles;
      continue;
    }
    // Done only after addTile succeeded; until then the tile still owns the data.
    tile.data.release();  // the mesh frees it now
    ++impl->tiles;
    impl->polygons += tile.polygons;
  }
  if (failedTiles > 0 || oversizedTiles > 0) {
    result.error = "navigation: " + std::to_string(failedTiles) + " tiles failed to build, " +
                   std::to_string(oversizedTiles) + " had too many polygons";
    return result;
  }
  if (impl->tiles == 0) {
    result.error = "navigation: no walkable surface in the geometry";
    return result;
  }
  impl->query.reset(dtAllocNavMeshQuery());
  // The query keeps a plain pointer to the mesh, so both live together in impl.
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxQueryNodes))) {
    result.error = "navigation: could not set up mesh queries";
    return result;
  }
  impl->filter.setIncludeFlags(kWalkableFlag);
  impl->filter.setExcludeFlags(0);
  // The bounds of the input triangles, steep ones included, not of the walkable surface.
  impl->boundsMin = ToVector(soup.bmin);
  impl->boundsMax = ToVector(soup.bmax);
  result.mesh = std::make_shared<NavMesh>(std::move(impl));
  return result;
}

}  // namespace engine
