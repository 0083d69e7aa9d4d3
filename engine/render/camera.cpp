/*
 * Finds the cameras to draw with and converts points between the world, the viewport and screen
 * pixels. World points go through the inverse of the camera's pose and then a perspective divide
 * by depth; the way back undoes those steps by hand, without inverting a matrix. Transform and
 * screen size are read at each call, and the same field of view clamp is used throughout, so
 * picking agrees with the projection matrix.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/screen.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Moves depth off zero but keeps its sign, so the perspective divide stays finite: 0 becomes 1e-6
// and -1e-9 becomes -1e-6.
float SafeDepth(float z) {
  if (std::fabs(z) >= 1e-6f) return z;
  return z < 0 ? -1e-6f : 1e-6f;
}

}  // namespace

Camera* Camera::main() {
  Runtime* runtime = Runtime::Current();
  return runtime ? Main(*runtime) : nullptr;
}

Camera* Camera::Main(Runtime& runtime) {
  for (GameObject* object : runtime.FindGameObjectsWithTag("MainCamera"))
    for (Camera* camera : object->GetComponents<Camera>())
      if (camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras(Runtime& runtime) {
  std::vector<Camera*> cameras;
  for (Camera* camera : runtime.FindObjectsOfType<Camera>())
    if (camera->isActiveAndEnabled()) cameras.push_back(camera);
  // Stable, so cameras of equal depth keep the order in which the runtime found them.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

// At least 1, because aspect() and the screen conversions divide by these sizes.
int Camera::pixelWidth() const { return std::max(1, Screen::Of(runtime()).width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::Of(runtime()).height()); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::worldToCameraMatrix() const {
  Matrix4 pose = glm::translate(Matrix4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
  float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  float nearPlane = std::max(1e-4f, nearClipPlane);
  // Keeps far beyond near even when the two fields are equal or swapped; the projection divides by
  // their difference.
  float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
  Vector4 c = worldToCameraMatrix() * Vector4(worldPoint, 1);
  float z = SafeDepth(c.z);
  float t = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) / 2);
  float ndcX = c.x / (z * t * aspect());
  float ndcY = c.y / (z * t);
  // Returns the real depth, not the adjusted one, so callers can tell a point behind the camera by
  // its negative z.
  return {(ndcX + 1) / 2, (ndcY + 1) / 2, c.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  Vector3 v = WorldToViewportPoint(worldPoint);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
  float t = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) / 2);
  // At depth 1 the view reaches t up and t * aspect() sideways. Scaling this vector by the near
  // distance therefore puts the ray's origin on the near plane.
  Vector3 local{(viewportPoint.x * 2 - 1) * t * aspect(), (viewportPoint.y * 2 - 1) * t, 1};
  Quaternion rotation = transform().rotation();
  Ray ray;
  ray.origin = transform().position() + rotation * (local * std::max(1e-4f, nearClipPlane));
  ray.direction = glm::normalize(rotation * local);
  return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  return ViewportPointToRay({screenPoint.x / static_cast<float>(pixelWidth()),
                             screenPoint.y / static_cast<float>(pixelHeight()), 0});
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  float t = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) / 2);
  float vx = screenPoint.x / static_cast<float>(pixelWidth());
  float vy = screenPoint.y / static_cast<float>(pixelHeight());
  // Inverse of WorldToScreenPoint at depth screenPoint.z; a z of 0 gives the camera's own position
  // for every pixel.
  Vector3 local{(vx * 2 - 1) * t * aspect() * screenPoint.z, (vy * 2 - 1) * t * screenPoint.z, screenPoint.z};
  return transform().position() + transform().rotation() * local;
}

}  // namespace engine
