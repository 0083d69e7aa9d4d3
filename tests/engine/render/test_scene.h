#pragma once
// A camera at the origin looking along +Z, lit so that colours come out as set.
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/shape.h"

namespace render_test {

inline engine::Camera& AddCamera(engine::Runtime& runtime) {
  engine::GameObject& object = runtime.CreateObject("Main Camera");
  object.SetTag("MainCamera");
  auto& camera = object.AddComponent<engine::Camera>();
  engine::RenderSettings& settings = engine::RenderSettings::Of(runtime);
  settings.ambientLight = {1, 1, 1, 1};  // no lights: surfaces show their own colour
  settings.fog = false;
  settings.skyColor = {0.2f, 0.4f, 0.8f, 1};
  return camera;
}

inline engine::MeshRenderer& AddBox(engine::Runtime& runtime, const engine::Vector3& position, engine::Color color,
                                    engine::Vector3 size = engine::Vector3(1)) {
  engine::GameObject& object = runtime.CreateObject("Box");
  object.transform().SetPosition(position);
  auto& filter = object.AddComponent<engine::MeshFilter>();
  filter.shape = engine::ShapeKind::Box;
  filter.size = size;
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.color = color;
  return renderer;
}

}  // namespace render_test
