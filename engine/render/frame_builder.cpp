/*
 * Turns the live scene into plain lists of draw items, one view per camera, and counts what was
 * drawn or culled. Build copies settings and picks lights once, then for each camera adds meshes,
 * terrain with trees and grass, lines and particles. Shapes, ground and grass are cached across
 * frames and checked against an owner and a key; lines and particles face the camera, so they are
 * rebuilt for each view. Culling is by distance alone, so objects behind the camera are still
 * listed.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/shape.h"
#include "engine/terrain/terrain.h"

namespace engine {
namespace {

// Grass is culled and cached in square blocks of this many detail cells per side.
constexpr int kGrassChunkCells = 16;
constexpr int kSegments = 24;

Vector3 Rgb(const Color& c, float scale = 1) { return Vector3(c.r, c.g, c.b) * scale; }
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Vector4 ToVector(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Folds v into a running hash. The order of calls matters, so swapping two inputs generally gives
// a different key.
unsigned long long Mix(unsigned long long h, unsigned long long v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// Small deterministic noise for grass placement (same every frame and run).
float Hash01(unsigned a, unsigned b, unsigned c) {
  // The low 24 bits divided by 2^24 give a value from 0 up to but not including 1. A float holds
  // 24 bits exactly, so the largest result cannot round up to 1.
  unsigned h = a * 73856093u ^ b * 19349663u ^ c * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

// Sets only the texture and its placement; colour is left to the callers, which put it in
// item.color or in the vertices. Without a material the item keeps its defaults.
void ApplyMaterial(RenderItem& item, const Material* material) {
  if (!material) return;
  item.texture = material->mainTexture;
  item.uvOffset = material->mainTextureOffset;
  item.uvScale = material->mainTextureScale;
}

// Camera-facing quad strip through points.
void AddStrip(MeshData& mesh, const std::vector<Vector3>& points, const Vector3& eye, float startWidth, float endWidth,
              const Color& startColor, const Color& endColor) {
  // Appends to `mesh`, so several strips can share one draw. Width and colour advance evenly per
  // point, while the texture's u follows real length: points at 0, 1 and 4 along a line get t of
  // 0, 0.5, 1 and u of 0, 0.25, 1. This keeps a texture from stretching where points are far
  // apart.
  std::size_t n = points.size();
  float total = 0;
  for (std::size_t i = 1; i < n; ++i) total += glm::length(points[i] - points[i - 1]);
  float along = 0;
  auto base = static_cast<unsigned>(mesh.vertices.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) along += glm::length(points[i] - points[i - 1]);
    float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    // Uses the neighbours on both sides, which smooths the direction at corners; the two end
    // points use their single neighbour.
    Vector3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    Vector3 side = glm::cross(tangent, eye - points[i]);
    float len = glm::length(side);
    // The cross product vanishes when the line points straight at the eye or its neighbours
    // coincide; world up then stands in to avoid dividing by zero.
    side = len > 1e-6f ? side / len : Vector3(0, 1, 0);
    float half = (startWidth + (endWidth - startWidth) * t) / 2;
    Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
    float u = total > 0 ? along / total : t;
    mesh.vertices.push_back({points[i] - side * half, {0, 1, 0}, {u, 0}, ToVector(c)});
    mesh.vertices.push_back({points[i] + side * half, {0, 1, 0}, {u, 1}, ToVector(c)});
  }
  // Each point added two vertices, so a segment joins vertices a to a + 3 with two triangles. The
  // test is written as i + 1 < n because n - 1 would wrap around for an empty list.
  for (unsigned i = 0; i + 1 < n; ++i) {
    unsigned a = base + i * 2;
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
}

}  // namespace

std::shared_ptr<const MeshData> FrameBuilder::Keep(MeshData data) {
  // Every kept mesh gets a fresh id, so a rebuilt mesh can be told from the one it replaces. The
  // data is const from here on and may be shared by many items.
  data.id = nextId_++;
  return std::make_shared<const MeshData>(std::move(data));
}

// Returns a mesh for the filter's shape and writes the matrix that places it inside the object.
// Simple shapes share one mesh each, created on first use, and get their size from the matrix;
// capsules and custom meshes carry their size in the vertices, so their matrix only moves them to
// the centre. A shape kind not handled here gives null, which Build skips.
std::shared_ptr<const MeshData> FrameBuilder::ShapeMesh(const MeshFilter& filter, Matrix4& shapeMatrix) {
  Vector3 s = filter.size;
  shapeMatrix = glm::translate(Matrix4(1), filter.center);
  switch (filter.shape) {
    case ShapeKind::Box:
      if (!box_) box_ = Keep(MakeBoxMesh());
      shapeMatrix = glm::scale(shapeMatrix, s);
      return box_;
    case ShapeKind::Sphere:
      if (!sphere_) sphere_ = Keep(MakeSphereMesh(kSegments));
      // A sphere takes its size from x alone, so it stays round whatever y and z hold.
      shapeMatrix = glm::scale(shapeMatrix, Vector3(s.x));
      return sphere_;
    case ShapeKind::Cylinder:
      if (!cylinder_) cylinder_ = Keep(MakeCylinderMesh(kSegments));
      shapeMatrix = glm::scale(shapeMatrix, Vector3(s.x, s.y, s.x));
      return cylinder_;
    case ShapeKind::Plane:
      if (!plane_) plane_ = Keep(MakePlaneMesh());
      shapeMatrix = glm::scale(shapeMatrix, Vector3(s.x, 1, s.z));
      return plane_;
    case ShapeKind::Capsule: {
      // Capsules do not scale evenly: one mesh per proportion (in centimetres).
      std::pair<int, int> key{static_cast<int>(std::lround(s.x * 100)), static_cast<int>(std::lround(s.y * 100))};
      auto& mesh = capsules_[key];
      if (!mesh) mesh = Keep(MakeCapsuleMesh(static_cast<float>(key.first) / 100, static_cast<float>(key.second) / 100, kSegments));
      return mesh;
    }
    case ShapeKind::Mesh: {
      auto key = Mix(Mix(filter.vertices.size(), filter.indices.size()),
                     filter.vertices.empty() ? 0 : static_cast<unsigned long long>(std::hash<float>()(filter.vertices.back().x)));
      CachedMesh& cached = meshes_[&filter];
      // The map is keyed by address, and a new filter may be allocated where a destroyed one was.
      // The expired owner reveals that case even if the key happens to match.
      if (!cached.mesh || cached.owner.expired() || cached.key != key) {
        cached.owner = std::static_pointer_cast<const void>(filter.weak_from_this().lock());
        cached.key = key;
        cached.mesh = Keep(MakeTriangleMesh(filter.vertices, filter.indices));
      }
      return cached.mesh;
    }
  }
  return nullptr;
}

// Builds one vertex per height sample and reuses the mesh until heightsVersion() changes. The
// cache is keyed by the data, not the terrain, so positions stay relative to the terrain's corner
// and AddTerrain's model matrix moves them into place.
std::shared_ptr<const MeshData> FrameBuilder::TerrainMesh(const std::shared_ptr<TerrainData>& data) {
  CachedMesh& cached = terrains_[data.get()];
  if (cached.mesh && !cached.owner.expired() && cached.key == data->heightsVersion()) return cached.mesh;
  MeshData mesh;
  int n = data->heightmapResolution();
  Vector3 scale = data->heightmapScale();
  mesh.vertices.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      float nx = static_cast<float>(x) / static_cast<float>(n - 1), nz = static_cast<float>(z) / static_cast<float>(n - 1);
      Vertex v;
      v.position = {static_cast<float>(x) * scale.x, data->GetHeight(x, z), static_cast<float>(z) * scale.z};
      v.normal = data->GetInterpolatedNormal(nx, nz);
      v.uv = {nx, nz};
      // Steep ground shows as rock, flat as grass.
      float flat = std::clamp((v.normal.y - 0.7f) / 0.25f, 0.0f, 1.0f);
      v.color = Vector4(glm::mix(Vector3(0.45f, 0.42f, 0.38f), Vector3(0.36f, 0.5f, 0.24f), flat), 1);
      mesh.vertices.push_back(v);
    }
  // Split each cell along the diagonal from (x + 1, z) to (x, z + 1), as the collision surface is.
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      auto i00 = static_cast<unsigned>(z * n + x), i10 = i00 + 1, i01 = i00 + static_cast<unsigned>(n), i11 = i01 + 1;
      mesh.indices.insert(mesh.indices.end(), {i00, i01, i10, i10, i01, i11});
    }
  // The weak owner lets the cache notice that the data is gone without keeping it alive.
  cached.owner = data;
  cached.key = data->heightsVersion();
  cached.mesh = Keep(std::move(mesh));
  return cached.mesh;
}

// Adds the ground without a distance test, then the trees within reach, then grass. Trees and
// grass are both skipped when drawTreesAndFoliage is off.
void FrameBuilder::AddTerrain(Runtime& runtime, const Terrain& terrain, const Camera& camera, CameraView& view,
                              FrameStats& stats) {
  if (!terrain.terrainData) return;
  const auto& data = terrain.terrainData;
  Vector3 origin = terrain.GetPosition();
  RenderItem ground;
  ground.model = glm::translate(Matrix4(1), origin);
  ground.mesh = TerrainMesh(data);
  view.opaque.push_back(ground);
  ++stats.renderersDrawn;

  QualitySettings& quality = QualitySettings::Of(runtime);
  Vector3 eye = camera.transform().position();
  if (terrain.drawTreesAndFoliage) {
    // The tightest of the terrain's, the quality level's and the camera's limits wins.
    float reach = std::min({terrain.treeDistance, quality.drawDistance(), camera.farClipPlane});
    if (!cylinder_) cylinder_ = Keep(MakeCylinderMesh(kSegments));
    if (!sphere_) sphere_ = Keep(MakeSphereMesh(kSegments));
    const auto& prototypes = data->treePrototypes();
    for (const TreeInstance& tree : data->treeInstances()) {
      // A tree whose prototype index is out of range is passed over and counted neither as drawn
      // nor as culled.
      if (tree.prototypeIndex < 0 || tree.prototypeIndex >= static_cast<int>(prototypes.size())) continue;
      const TreePrototype& kind = prototypes[static_cast<std::size_t>(tree.prototypeIndex)];
      Vector3 foot = data->TreeWorldPosition(tree, origin);
      if (glm::length(foot - eye) > reach) {
        ++stats.renderersCulled;
        continue;
      }
      float height = std::max(0.5f, kind.colliderHeight * tree.heightScale);
      float radius = std::max(0.05f, kind.colliderRadius * tree.widthScale);
      RenderItem trunk;
      trunk.model = glm::scale(glm::translate(Matrix4(1), foot + Vector3(0, height * 0.3f, 0)), Vector3(radius * 2, height * 0.6f, radius * 2));
      trunk.mesh = cylinder_;
      trunk.color = Times(kind.color, tree.color);
      view.opaque.push_back(trunk);
      RenderItem crown;
      float crownSize = std::max(radius * 6, height * 0.5f);
      crown.model = glm::scale(glm::translate(Matrix4(1), foot + Vector3(0, height * 0.75f, 0)), Vector3(crownSize));
      crown.mesh = sphere_;
      crown.color = Times(Color{0.2f, 0.42f, 0.18f, 1}, tree.color);
      view.opaque.push_back(crown);
      // Trunk and crown are two items but count as one drawn renderer.
      ++stats.renderersDrawn;
    }
    AddGrass(runtime, terrain, eye, view, stats);
  }
}

// Walks the detail grid in chunks, skips those out of reach and reuses or builds one mesh for each
// of the others. Placement comes from hashes of cell, layer and blade number, so a chunk that is
// rebuilt from the same data gets the same grass.
void FrameBuilder::AddGrass(Runtime& runtime, const Terrain& terrain, const Vector3& eye, CameraView& view,
                            FrameStats& stats) {
  const auto& data = terrain.terrainData;
  QualitySettings& quality = QualitySettings::Of(runtime);
  float reach = std::min(terrain.detailObjectDistance, quality.grassDistance());
  float density = std::clamp(terrain.detailObjectDensity(), 0.0f, 1.0f) * quality.grassDensityScale();
  int cells = data->detailResolution();
  if (reach <= 0 || density <= 0 || cells <= 0 || data->detailPrototypes().empty()) return;
  Vector3 origin = terrain.GetPosition();
  Vector3 size = data->size();
  Vector2 cell{size.x / static_cast<float>(cells), size.z / static_cast<float>(cells)};
  // Rounds up so leftover cells get a chunk: 100 cells make 7 chunks, the last covering cells 96
  // to 99.
  int chunks = (cells + kGrassChunkCells - 1) / kGrassChunkCells;
  // Half the chunk's diagonal. Adding it to the reach keeps a chunk whose centre is too far away
  // but whose corner may still be near enough.
  float chunkRadius = glm::length(cell * static_cast<float>(kGrassChunkCells)) / 2;
  // Anything that changes the look of the grass has to feed this key, or old chunks stay in use.
  // The quality level is here because it scales the density.
  auto key = Mix(Mix(Mix(terrain.detailDrawVersion(), data->heightsVersion()), static_cast<unsigned long long>(quality.GetQualityLevel())),
                 static_cast<unsigned long long>(data.get() != nullptr));
  for (int cz = 0; cz < chunks; ++cz)
    for (int cx = 0; cx < chunks; ++cx) {
      Vector3 centre = origin + Vector3((static_cast<float>(cx) + 0.5f) * cell.x * kGrassChunkCells, 0,
                                        (static_cast<float>(cz) + 0.5f) * cell.y * kGrassChunkCells);
      centre.y = terrain.SampleHeight(centre);
      if (glm::length(centre - eye) > reach + chunkRadius) continue;
      CachedMesh& cached = grass_[{&terrain, cz * chunks + cx}];
      if (!cached.mesh || cached.owner.expired() || cached.key != key) {
        MeshData mesh;
        const auto& prototypes = data->detailPrototypes();
        for (int layer = 0; layer < static_cast<int>(prototypes.size()); ++layer) {
          const DetailPrototype& kind = prototypes[static_cast<std::size_t>(layer)];
          for (int x = cx * kGrassChunkCells; x < std::min(cells, (cx + 1) * kGrassChunkCells); ++x)
            for (int z = cz * kGrassChunkCells; z < std::min(cells, (cz + 1) * kGrassChunkCells); ++z) {
              float wanted = static_cast<float>(data->GetDetailDensity(layer, x, z)) * density;
              int count = static_cast<int>(wanted);
              // The fraction left after truncation becomes a chance of one more tuft: 2.3 wanted
              // gives 2, plus a third in about 30% of cells. Thin densities thus spread out
              // instead of rounding down to nothing.
              if (Hash01(static_cast<unsigned>(x), static_cast<unsigned>(z), static_cast<unsigned>(layer) + 977u) < wanted - static_cast<float>(count)) ++count;
              for (int i = 0; i < count; ++i) {
                auto salt = static_cast<unsigned>(layer * 131 + i);
                float px = (static_cast<float>(x) + Hash01(static_cast<unsigned>(x), static_cast<unsigned>(z), salt)) * cell.x;
                // Swaps the cell indices and shifts the salt so that the offset along z does not
                // simply repeat the one along x.
                float pz = (static_cast<float>(z) + Hash01(static_cast<unsigned>(z), static_cast<unsigned>(x), salt + 7)) * cell.y;
                Vector3 foot = origin + Vector3(px, 0, pz);
                foot.y = terrain.SampleHeight(foot);
                // Half a turn covers every direction, since a card turned by 180 degrees lies
                // along the same line.
                float angle = Hash01(static_cast<unsigned>(x), salt, static_cast<unsigned>(z)) * 3.14159f;
                float shade = 0.8f + 0.4f * Hash01(salt, static_cast<unsigned>(x), static_cast<unsigned>(z));
                Vector4 colour{kind.color.r * shade, kind.color.g * shade, kind.color.b * shade, 1};
                // Two crossed cards.
                for (int card = 0; card < 2; ++card) {
                  // Adds a quarter turn for the second card, so a tuft does not vanish when one
                  // card is seen edge on.
                  float a = angle + static_cast<float>(card) * 1.5708f;
                  Vector3 side = Vector3(std::cos(a), 0, std::sin(a)) * (kind.width / 2);
                  Vector3 up{0, kind.height, 0};
                  Vector3 normal = glm::normalize(Vector3(-std::sin(a), 0.5f, std::cos(a)));
                  auto base = static_cast<unsigned>(mesh.vertices.size());
                  // The two bottom corners are darkened to 70%, which shades the grass towards the
                  // ground.
                  mesh.vertices.push_back({foot - side, normal, {0, 0}, colour * Vector4(0.7f, 0.7f, 0.7f, 1)});
                  mesh.vertices.push_back({foot + side, normal, {1, 0}, colour * Vector4(0.7f, 0.7f, 0.7f, 1)});
                  mesh.vertices.push_back({foot + side + up, normal, {1, 1}, colour});
                  mesh.vertices.push_back({foot - side + up, normal, {0, 1}, colour});
                  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
                }
              }
            }
        }
        cached.owner = std::static_pointer_cast<const void>(terrain.weak_from_this().lock());
        cached.key = key;
        cached.mesh = Keep(std::move(mesh));
      }
      // An empty chunk is tested only after it has been cached, so bare ground is not worked out
      // again every frame.
      if (cached.mesh->vertices.empty()) continue;
      RenderItem item;
      item.mesh = cached.mesh;
      item.castShadows = false;
      // The vertices already hold world positions, so no model matrix is set.
      view.opaque.push_back(item);
      // A crossed pair has 8 vertices, so this counts pairs rather than single cards.
      stats.grassCards += static_cast<int>(cached.mesh->vertices.size() / 8);
    }
}

// Untextured lines are gathered into one mesh and one draw, with their colours stored in the
// vertices. Nothing is cached, because each strip is turned towards this camera's eye.
void FrameBuilder::AddLines(Runtime& runtime, const Camera& camera, CameraView& view, FrameStats& stats) {
  MeshData mesh;
  Vector3 eye = camera.transform().position();
  for (LineRenderer* line : runtime.FindObjectsOfType<LineRenderer>()) {
    // A strip needs at least two points to have a direction.
    if (!line->enabled() || line->positionCount() < 2) continue;
    Color tint = line->material ? line->material->color : Color{};
    if (line->material && line->material->mainTexture) {
      // A textured line is its own draw so its texture, offset and scale apply.
      MeshData own;
      AddStrip(own, line->worldPoints(), eye, line->startWidth, line->endWidth, Times(line->startColor, tint), Times(line->endColor, tint));
      RenderItem item;
      item.mesh = std::make_shared<const MeshData>(std::move(own));
      ApplyMaterial(item, line->material.get());
      view.transparent.push_back(item);
    } else {
      AddStrip(mesh, line->worldPoints(), eye, line->startWidth, line->endWidth, Times(line->startColor, tint), Times(line->endColor, tint));
    }
    ++stats.lines;
  }
  // Skips the draw when there were no untextured lines.
  if (!mesh.indices.empty()) {
    RenderItem item;
    item.mesh = std::make_shared<const MeshData>(std::move(mesh));
    view.transparent.push_back(item);
  }
}

void FrameBuilder::AddParticles(Runtime& runtime, const Camera& camera, CameraView& view, FrameStats& stats) {
  MeshData mesh;
  // Every particle is a square spanned by the camera's own right and up axes, so all of them face
  // the view and can share one mesh.
  Vector3 right = camera.transform().right(), up = camera.transform().up();
  for (ParticleSystem* system : runtime.FindObjectsOfType<ParticleSystem>()) {
    if (!system->enabled() || system->particleCount() == 0) continue;
    std::vector<Particle> particles;
    system->GetParticles(particles);
    Color tint = system->material ? system->material->color : Color{};
    for (const Particle& p : particles) {
      Vector3 c = system->WorldPosition(p);
      // Half the size, because the corners lie h to each side of the centre.
      float h = p.startSize / 2;
      Vector4 colour = ToVector(Times(p.startColor, tint));
      auto base = static_cast<unsigned>(mesh.vertices.size());
      mesh.vertices.push_back({c + (-right - up) * h, {0, 1, 0}, {0, 0}, colour});
      mesh.vertices.push_back({c + (right - up) * h, {0, 1, 0}, {1, 0}, colour});
      mesh.vertices.push_back({c + (right + up) * h, {0, 1, 0}, {1, 1}, colour});
      mesh.vertices.push_back({c + (-right + up) * h, {0, 1, 0}, {0, 1}, colour});
      mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      ++stats.particles;
    }
  }
  if (!mesh.indices.empty()) {
    RenderItem item;
    item.mesh = std::make_shared<const MeshData>(std::move(mesh));
    view.transparent.push_back(item);
  }
}

// Drops entries whose owner is gone, to free memory; lookups check the owner themselves and do not
// rely on this. Shared shapes and capsules have no owner and stay for the builder's lifetime.
void FrameBuilder::Sweep() {
  auto sweep = [](auto& map) {
    for (auto it = map.begin(); it != map.end();) it = it->second.owner.expired() ? map.erase(it) : std::next(it);
  };
  sweep(meshes_);
  sweep(terrains_);
  sweep(grass_);
}

// Refills `frame` and `stats` from scratch. Counts add up over all cameras, so an object drawn in
// two views counts twice.
void FrameBuilder::Build(Runtime& runtime, FrameScene& frame, FrameStats& stats) {
  stats = FrameStats{};
  stats.frame = runtime.time().frameCount();
  if (++frames_ % 120 == 0) Sweep();

  RenderSettings& settings = RenderSettings::Of(runtime);
  QualitySettings& quality = QualitySettings::Of(runtime);
  Screen& screen = Screen::Of(runtime);
  frame.views.clear();
  frame.pointLights.clear();
  frame.renderWidth = screen.width();
  frame.renderHeight = screen.height();
  frame.sky = settings.drawnSkyColor();
  frame.ambient = settings.ambientLight;
  frame.fog = settings.fog;
  frame.fogColor = settings.fogColor;
  frame.fogDensity = std::max(0.0f, settings.fogDensity);
  frame.blur = settings.interfaceBlur;
  frame.blurRadius = std::max(0.0f, settings.blurRadius);
  frame.tint = settings.screenTint;
  frame.tintColor = settings.screenTintColor;
  stats.blurred = frame.blur;
  stats.tinted = frame.tint;

  std::vector<Camera*> cameras = Camera::AllCameras(runtime);
  // Cameras are in drawing order, so the last one is drawn on top; its position decides which
  // point lights count as nearest.
  Vector3 focus = cameras.empty() ? Vector3(0) : cameras.back()->transform().position();

  // Lights: the first directional one is the sun; the nearest point lights to the view.
  frame.hasSun = false;
  std::vector<Light*> points;
  for (Light* light : runtime.FindObjectsOfType<Light>()) {
    if (!light->enabled()) continue;
    // Counts every enabled light, including further directional ones and point lights that are
    // dropped below.
    ++stats.lights;
    if (light->type == LightType::Directional) {
      if (frame.hasSun) continue;
      frame.hasSun = true;
      frame.sunDirection = glm::normalize(light->transform().forward());
      frame.sunColor = Rgb(light->color, std::max(0.0f, light->intensity));
      frame.sunShadows = light->shadows != LightShadows::None && quality.shadows();
    } else {
      points.push_back(light);
    }
  }
  // Sorting by distance first means the limit on point lights cuts off the farthest ones.
  std::stable_sort(points.begin(), points.end(), [&](Light* a, Light* b) {
    return glm::length(a->transform().position() - focus) < glm::length(b->transform().position() - focus);
  });
  for (Light* light : points) {
    if (static_cast<int>(frame.pointLights.size()) == kMaxPointLights) break;
    frame.pointLights.push_back({light->transform().position(), Rgb(light->color, std::max(0.0f, light->intensity)), std::max(0.01f, light->range)});
  }
  // Tests hasSun first because sunShadows is not reset above and may still hold an earlier frame's
  // value when there is no sun.
  stats.shadows = frame.hasSun && frame.sunShadows;

  std::vector<MeshRenderer*> renderers = runtime.FindObjectsOfType<MeshRenderer>();
  std::vector<Terrain*> terrains = Terrain::activeTerrains(runtime);
  for (Camera* camera : cameras) {
    // The reference stays valid because no further view is added until this camera is done.
    CameraView& view = frame.views.emplace_back();
    view.view = camera->worldToCameraMatrix();
    view.projection = camera->projectionMatrix();
    view.position = camera->transform().position();
    view.farPlane = camera->farClipPlane;
    view.clear = camera->clearFlags;
    view.clearColor = camera->clearFlags == CameraClearFlags::SolidColor ? camera->backgroundColor : frame.sky;
    ++stats.cameras;
    float reach = std::min(camera->farClipPlane, quality.drawDistance());
    for (MeshRenderer* renderer : renderers) {
      if (!renderer->enabled()) continue;
      const MeshFilter* filter = renderer->gameObject().GetComponent<MeshFilter>();
      if (!filter) continue;
      Bounds bounds = renderer->bounds();
      // Treats the bounds as a sphere around their centre: at distance 110 with extents (3, 4, 0)
      // the nearest point is 110 - 5 = 105, which is culled at a reach of 100.
      if (glm::length(bounds.center - view.position) - glm::length(bounds.extents) > reach) {
        ++stats.renderersCulled;
        continue;
      }
      Matrix4 shapeMatrix;
      RenderItem item;
      item.mesh = ShapeMesh(*filter, shapeMatrix);
      if (!item.mesh) continue;
      // The shape matrix applies first, sizing and centring the mesh within the object, and the
      // object's own transform then takes it into the world.
      item.model = renderer->transform().localToWorldMatrix() * shapeMatrix;
      item.color = renderer->drawColor();
      item.castShadows = renderer->castShadows;
      ApplyMaterial(item, renderer->material.get());
      view.opaque.push_back(std::move(item));
      ++stats.renderersDrawn;
    }
    for (Terrain* terrain : terrains)
      if (terrain->enabled()) AddTerrain(runtime, *terrain, *camera, view, stats);
    AddLines(runtime, *camera, view, stats);
    AddParticles(runtime, *camera, view, stats);
  }
}

}  // namespace engine
