#pragma once
// Private: one frame as plain data, built from the scene's components by FrameBuilder and
// drawn by a backend. Nothing here knows GL.
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/runtime/math.h"

namespace engine {

struct Vertex {
  Vector3 position{0};
  Vector3 normal{0, 1, 0};
  Vector2 uv{0};
  Vector4 color{1};
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<unsigned> indices;
  // Stable for meshes kept between frames (backends keep their copy by it); 0 for meshes
  // made for this frame only (lines, particles).
  unsigned long long id = 0;
};

struct RenderItem {
  Matrix4 model{1};
  std::shared_ptr<const MeshData> mesh;
  Color color{1, 1, 1, 1};
  std::shared_ptr<Texture> texture;
  Vector2 uvOffset{0, 0};
  Vector2 uvScale{1, 1};
  bool castShadows = true;
};

struct PointLightData {
  Vector3 position{0};
  Vector3 color{1};  // colour times intensity
  float range = 10;
};

struct CameraView {
  Matrix4 view{1};
  Matrix4 projection{1};
  Vector3 position{0};
  float farPlane = 1000;
  CameraClearFlags clear = CameraClearFlags::Skybox;
  Color clearColor{0, 0, 0, 1};
  std::vector<RenderItem> opaque;       // lit, depth written
  std::vector<RenderItem> transparent;  // unlit, blended: lines and particles
};

inline constexpr int kMaxPointLights = 8;

struct FrameScene {
  int renderWidth = 1;
  int renderHeight = 1;
  Color sky{0, 0, 0, 1};
  Color ambient{0, 0, 0, 1};
  bool fog = false;
  Color fogColor{0, 0, 0, 1};
  float fogDensity = 0;
  bool hasSun = false;
  Vector3 sunDirection{0, -1, 0};  // the way the light travels
  Vector3 sunColor{0};
  bool sunShadows = false;
  std::vector<PointLightData> pointLights;
  std::vector<CameraView> views;
  bool blur = false;
  float blurRadius = 0;
  bool tint = false;
  Color tintColor{0, 0, 0, 0};
};

}  // namespace engine
