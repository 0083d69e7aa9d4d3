/*
 * Draws a FrameScene into a given framebuffer. Each frame first renders the sun's depth map when
 * shadows are on, then goes through the views in order, clearing, setting the lighting and drawing
 * lit opaque items followed by unlit blended ones. Meshes and textures are uploaded on first use
 * and kept in caches, which are swept now and then by a frame counter. Init must succeed before
 * Draw, with the same context current for both.
 */
#include "engine/render/gl_scene_pass.h"

#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace engine {
namespace {

// The map spans 2 x 40 = 80 world units, so one of its texels covers about 0.04 units.
constexpr int kShadowSize = 2048;
constexpr float kShadowReach = 40;  // half width of the shadowed square around the view

// uUvTransform holds the scale in xy and the offset in zw: with scale 2 and offset 0.5, a uv of
// 0.25 becomes 1.0. The attribute locations must match those set in Upload.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

// The sun's shadow averages 3 x 3 depth comparisons; points outside the map count as lit, and
// 0.002 is taken off the depth so surfaces do not shadow themselves. A point light fades by (1 - d
// / range) squared: at distance 5 of a range of 10 it gives a quarter. Fog keeps exp(-(density *
// distance)^2) of the colour: density 0.01 at 100 units keeps about 37 percent. Unlit items skip
// the light but still take fog.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform int uHasSun;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;

float SunVisible() {
  if (uShadows == 0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float texel = 1.0 / float(textureSize(uShadowMap, 0).x);
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - 0.002));
  return lit / 9.0;
}

void main() {
  vec4 base = uColor * vColor;
  if (uHasTexture != 0) base *= texture(uTexture, vUv);
  vec3 colour = base.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    if (dot(n, uEye - vWorld) < 0.0) n = -n;  // both sides of a surface take light
    vec3 light = uAmbient;
    if (uHasSun != 0) light += uSunColor * max(dot(n, -uSunDirection), 0.0) * SunVisible();
    for (int i = 0; i < uPointCount; ++i) {
      vec3 toLight = uPointPosition[i] - vWorld;
      float d = length(toLight);
      float fade = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
      light += uPointColor[i] * max(dot(n, toLight / max(d, 1e-4)), 0.0) * fade * fade;
    }
    colour *= light;
  }
  if (uFog != 0) {
    float f = uFogDensity * length(uEye - vWorld);
    colour = mix(uFogColor, colour, clamp(exp(-f * f), 0.0, 1.0));
  }
  fragColor = vec4(colour, base.a);
}
)";

// Depth alone is wanted from the shadow pass, so only the position is read and the fragment stage
// writes nothing. The location of aPosition equals that of the lit shader, which lets both share a
// vertex array.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

bool GlScenePass::Init() {
  if (!lit_.Build(kLitVertex, kLitFragment, "lit") || !depth_.Build(kDepthVertex, kDepthFragment, "depth")) return false;
  // One white texel, bound for items that have no texture so the sampler has a complete texture
  // behind it.
  white_ = GlObject::Make(GlKind::Texture);
  glBindTexture(GL_TEXTURE_2D, white_.id());
  const unsigned char pixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  shadowMap_ = GlObject::Make(GlKind::Texture);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the result of comparing depths, as sampler2DShadow requires: 1 where the
  // point is no farther than the stored depth, 0 where it is behind.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  shadowTarget_ = GlObject::Make(GlKind::Framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget_.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_.id(), 0);
  // The target has no colour attachment, so colour reads and writes are switched off for it to
  // count as complete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) shadowTarget_.Reset();  // no shadows, the rest still draws
  return true;
}

// Fills a mesh's buffers, making them and describing the Vertex layout on first use. The vertex
// array stays bound afterwards, and DrawMesh relies on that.
void GlScenePass::Upload(GpuMesh& gpu, const MeshData& mesh, GLenum usage) {
  if (!gpu.vao) {
    gpu.vao = GlObject::Make(GlKind::VertexArray);
    gpu.vbo = GlObject::Make(GlKind::Buffer);
    gpu.ibo = GlObject::Make(GlKind::Buffer);
    glBindVertexArray(gpu.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo.id());
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  } else {
    // The vertex array brings back its index buffer but not the GL_ARRAY_BUFFER binding, so the
    // vertex buffer is bound by hand.
    glBindVertexArray(gpu.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo.id());
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned)), mesh.indices.data(), usage);
  gpu.count = static_cast<GLsizei>(mesh.indices.size());
}

// A mesh with id 0 is uploaded into the shared stream_ buffers at every draw. Any other id is
// uploaded once and found again by that id, so changed contents need a new id to show up.
void GlScenePass::DrawMesh(const MeshData& mesh) {
  if (mesh.indices.empty()) return;
  GpuMesh* gpu = &stream_;
  if (mesh.id == 0) {
    Upload(stream_, mesh, GL_STREAM_DRAW);
  } else {
    auto [it, fresh] = meshes_.try_emplace(mesh.id);
    gpu = &it->second;
    if (fresh) Upload(*gpu, mesh, GL_STATIC_DRAW);
    // Evict goes by this mark, so a mesh drawn in any pass stays cached.
    gpu->lastUsed = frame_;
    glBindVertexArray(gpu->vao.id());
  }
  // With an index buffer bound, the last argument is an offset into it, so null means its start.
  glDrawElements(GL_TRIANGLES, gpu->count, GL_UNSIGNED_INT, nullptr);
}

// Returns the GL name for a texture, uploading its pixels when they are new or their version
// changed. It may leave another texture bound, so the caller still binds the returned name.
GLuint GlScenePass::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture) return white_.id();
  GpuTexture& gpu = textures_[texture.get()];
  // The cache is keyed by address, and a new texture can get the address of one already freed. The
  // weak pointer tells them apart, and the version is put back to 0 so the entry no longer counts
  // as holding the old one's pixels.
  if (gpu.source.expired() || gpu.source.lock() != texture) {
    gpu.source = texture;
    gpu.version = 0;
  }
  if (!gpu.texture) gpu.texture = GlObject::Make(GlKind::Texture);
  glBindTexture(GL_TEXTURE_2D, gpu.texture.id());
  if (gpu.version != texture->version()) {
    // Rows are kept from the top; GL counts from the bottom, so v = 0 lands on the bottom row.
    std::vector<unsigned char> flipped(texture->pixels().size());
    // Four bytes per pixel. With a height of 4, source row 0 is copied to row 3 and row 3 to row
    // 0.
    std::size_t row = static_cast<std::size_t>(texture->width()) * 4;
    for (int y = 0; y < texture->height(); ++y)
      std::copy_n(texture->pixels().begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                  flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(texture->height() - 1 - y)));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // Follows every upload, because the smaller levels would otherwise keep the old picture and
    // the filter below reads them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gpu.version = texture->version();
  }
  return gpu.texture.id();
}

// Renders the casters around the last view's camera as the sun sees them and returns the matrix
// from world space to map coordinates. It needs at least one view. The one map serves all views of
// the frame.
Matrix4 GlScenePass::DrawShadowMap(const FrameScene& frame) {
  const CameraView& view = frame.views.back();
  Vector3 focus = view.position;
  Vector3 direction = glm::normalize(frame.sunDirection);
  // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
  // sun, such as (0,-1,0), uses the z axis.
  Vector3 up = std::abs(direction.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  // The eye sits 200 units back towards the sun, and the depth range of 1 to 400 takes in casters
  // up to 199 units before the focus and 200 beyond it.
  Matrix4 lightView = glm::lookAt(focus - direction * 200.0f, focus, up);
  Matrix4 lightProjection = glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 400.0f);
  Matrix4 lightViewProjection = lightProjection * lightView;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget_.id());
  glViewport(0, 0, kShadowSize, kShadowSize);
  // Clearing depth works only with the depth mask on, which Draw has set by now.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the light, more on steep slopes, so a lit surface does
  // not shade itself in stripes.
  glPolygonOffset(2, 4);
  depth_.Use();
  depth_.Set("uViewProjection", lightViewProjection);
  for (const RenderItem& item : view.opaque) {
    if (!item.castShadows || !item.mesh) continue;
    depth_.Set("uModel", item.model);
    DrawMesh(*item.mesh);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Moves clip space from -1..1 to the 0..1 of texture lookups. The scale applies first: -1
  // becomes -0.5 and then 0, while 1 becomes 0.5 and then 1.
  Matrix4 bias = glm::translate(Matrix4(1), Vector3(0.5f)) * glm::scale(Matrix4(1), Vector3(0.5f));
  return bias * lightViewProjection;
}

// Sets what stays the same for all items of one view.
void GlScenePass::SetLighting(const FrameScene& frame, const CameraView& view, bool shadows, const Matrix4& shadowMatrix) {
  // The shadow pass leaves the depth program in use, so the lit one must be chosen before any
  // uniform is set.
  lit_.Use();
  lit_.Set("uEye", view.position);
  lit_.Set("uAmbient", Rgb(frame.ambient));
  lit_.Set("uHasSun", frame.hasSun ? 1 : 0);
  lit_.Set("uSunDirection", glm::normalize(frame.sunDirection));
  lit_.Set("uSunColor", frame.sunColor);
  lit_.Set("uShadows", shadows ? 1 : 0);
  lit_.Set("uShadowMatrix", shadowMatrix);
  auto count = static_cast<int>(frame.pointLights.size());
  lit_.Set("uPointCount", count);
  for (int i = 0; i < count; ++i) {
    const PointLightData& light = frame.pointLights[static_cast<std::size_t>(i)];
    // Array elements are set one by one under their full names, such as uPointColor[2].
    std::string index = "[" + std::to_string(i) + "]";
    lit_.Set(("uPointPosition" + index).c_str(), light.position);
    lit_.Set(("uPointColor" + index).c_str(), light.color);
    lit_.Set(("uPointRange" + index).c_str(), light.range);
  }
  lit_.Set("uFog", frame.fog ? 1 : 0);
  lit_.Set("uFogColor", Rgb(frame.fogColor));
  lit_.Set("uFogDensity", frame.fogDensity);
  lit_.Set("uTexture", 0);
  // The two samplers have different types, and GL refuses to draw when such samplers share a unit,
  // so the shadow map has unit 1 even when shadows are off.
  lit_.Set("uShadowMap", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.id());
  // TextureFor and DrawItems bind to whichever unit is active, so unit 0 must be left selected.
  glActiveTexture(GL_TEXTURE0);
}

// Draws a list in its given order with the lit program, which SetLighting must have put in use.
void GlScenePass::DrawItems(const std::vector<RenderItem>& items, const Matrix4& viewProjection, bool lit) {
  lit_.Set("uViewProjection", viewProjection);
  lit_.Set("uLit", lit ? 1 : 0);
  for (const RenderItem& item : items) {
    if (!item.mesh) continue;
    lit_.Set("uModel", item.model);
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale: a scale
    // of (2,1,1) turns into (0.5,1,1) for normals. The shader normalises the result.
    lit_.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
    lit_.Set("uColor", item.color);
    lit_.Set("uUvTransform", Vector4(item.uvScale, item.uvOffset));
    lit_.Set("uHasTexture", item.texture ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(item.texture));
    DrawMesh(*item.mesh);
  }
}

// Drops meshes not drawn for more than 300 frames and textures whose owner is gone. As Draw calls
// this every 120th frame, an unused mesh goes 301 to 420 frames after its last draw; if it is
// drawn again later, it is simply uploaded again.
void GlScenePass::Evict() {
  for (auto it = meshes_.begin(); it != meshes_.end();) it = frame_ - it->second.lastUsed > 300 ? meshes_.erase(it) : std::next(it);
  for (auto it = textures_.begin(); it != textures_.end();) it = it->second.source.expired() ? textures_.erase(it) : std::next(it);
}

void GlScenePass::Draw(const FrameScene& frame, GLuint target, int width, int height) {
  ++frame_;
  if (frame_ % 120 == 0) Evict();
  // The last test matters to DrawShadowMap, which takes the last view without checking that there
  // is one.
  bool shadows = frame.hasSun && frame.sunShadows && shadowTarget_ && !frame.views.empty();
  Matrix4 shadowMatrix(1);
  // The composite and the overlay drawers change GL state between frames, so nothing is assumed
  // about it here.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  if (shadows) shadowMatrix = DrawShadowMap(frame);

  // The shadow pass left its own framebuffer and viewport set, so the target is bound after it.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  // With no camera the target would keep the previous frame, so it is filled with the sky colour.
  if (frame.views.empty()) {
    glClearColor(frame.sky.r, frame.sky.g, frame.sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Views share the target, so a later one draws over earlier ones, and its clear flags decide how
  // much of them remains.
  for (const CameraView& view : frame.views) {
    GLbitfield clear = 0;
    if (view.clear == CameraClearFlags::Skybox || view.clear == CameraClearFlags::SolidColor) {
      glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1);
      clear |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clear != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    // glClear obeys the depth mask, so it must be on for the depth to be cleared.
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);
    SetLighting(frame, view, shadows, shadowMatrix);
    Matrix4 viewProjection = view.projection * view.view;
    glDisable(GL_BLEND);
    DrawItems(view.opaque, viewProjection, true);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items are still tested against the opaque depth but write none, so they do not hide
    // one another; they blend in list order.
    glDepthMask(GL_FALSE);
    DrawItems(view.transparent, viewProjection, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // Unbound so that a later index buffer binding elsewhere does not change the last mesh's vertex
  // array.
  glBindVertexArray(0);
}

}  // namespace engine
