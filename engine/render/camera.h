#pragma once
// A view into the world. Cameras draw in rising `depth` order; the main camera is the first
// enabled one tagged "MainCamera".
//
// Screen points are in pixels of the screen (engine/render/screen.h) with the origin at the
// bottom left; z is the distance in front of the camera.
#include <vector>

#include "engine/render/ray.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

class Runtime;

enum class CameraClearFlags {
  Skybox,      // the sky colour of the render settings
  SolidColor,  // backgroundColor
  Depth,       // keep the colour of cameras drawn before, clear depth only
  Nothing,
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  float depth = 0;

  // The main camera of the current runtime, or null.
  static Camera* main();
  static Camera* Main(Runtime& runtime);
  // Enabled cameras on active objects, in drawing order.
  static std::vector<Camera*> AllCameras(Runtime& runtime);

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Camera space has +Z forward, +X right, +Y up (no scale).
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;

  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  // (0,0) bottom left to (1,1) top right; z as for screen points.
  Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
};

}  // namespace engine
