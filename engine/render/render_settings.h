#pragma once
// The look of the world of one runtime: sky, ambient light, fog, and the two full-screen
// effects the game switches (a blur of the world under the interface, and a tint).
#include <memory>

#include "engine/render/material.h"
#include "engine/runtime/math.h"

namespace engine {

class Runtime;

struct RenderSettings {
  Color ambientLight{0.35f, 0.37f, 0.42f, 1};
  bool fog = false;
  Color fogColor{0.6f, 0.68f, 0.75f, 1};
  float fogDensity = 0.01f;  // exponential squared fog
  Color skyColor{0.45f, 0.62f, 0.85f, 1};
  // When set, its "_Tint" colour (or its colour when it has no "_Tint") is the sky colour.
  std::shared_ptr<Material> skybox;

  // The world (not the interface) is drawn blurred.
  bool interfaceBlur = false;
  float blurRadius = 4;  // pixels of the render size
  // The world is mixed towards a colour by its alpha (under water).
  bool screenTint = false;
  Color screenTintColor{0.1f, 0.3f, 0.45f, 0.55f};

  Color drawnSkyColor() const;

  static RenderSettings& Of(Runtime& runtime);
  static RenderSettings& Current();  // of the current runtime
};

}  // namespace engine
