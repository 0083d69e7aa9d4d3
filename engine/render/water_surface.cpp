/*
 * Animates water by moving the texture offset of the renderer's material and, at Ultra, the object
 * itself. Start stores the rest position that the bobbing and SetQuality go back to, so it has to
 * run before either.
 */
#include "engine/render/water_surface.h"

#include <cmath>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace engine {

void WaterSurface::SetQuality(WaterQuality mode) {
  quality = mode;
  // Leaving Ultra may happen mid-wave, and the other modes never move the object.
  if (mode != WaterQuality::Ultra) transform().SetLocalPosition(restPosition_);
}

void WaterSurface::Start() { restPosition_ = transform().localPosition(); }

void WaterSurface::Update() {
  MeshRenderer* renderer = GetComponent<MeshRenderer>();
  if (!renderer) return;
  const float now = static_cast<float>(runtime().time().time());
  Material& material = renderer->ownMaterial();
  switch (quality) {
    case WaterQuality::Low:
      material.SetTextureOffset("_MainTex", {0, 0});
      break;
    case WaterQuality::High:
      // Keeps the offset below one texture length; at a speed of 0.05 it repeats every 20 seconds.
      material.SetTextureOffset("_MainTex", {0, std::fmod(now * flowSpeed, 1.0f)});
      break;
    case WaterQuality::Ultra:
      material.SetTextureOffset("_MainTex",
                                {std::fmod(now * flowSpeed, 1.0f), std::fmod(now * flowSpeed * 1.7f, 1.0f)});
      // Measured from the rest position, not the current one, so the offsets do not add up over
      // time.
      transform().SetLocalPosition(restPosition_ + Vector3(0, std::sin(now * 1.3f) * waveHeight, 0));
      break;
  }
}

}  // namespace engine
