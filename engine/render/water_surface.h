#pragma once
// A water surface: the renderer on its object drawn as moving water. Low keeps it still and
// flat; High scrolls its texture; Ultra scrolls it faster on two axes and lets the surface
// bob. The game's graphics setting picks the mode.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

enum class WaterQuality { Low, High, Ultra };

class WaterSurface : public Component {
 public:
  WaterQuality quality = WaterQuality::High;
  float flowSpeed = 0.05f;   // texture lengths a second at High
  float waveHeight = 0.05f;  // bobbing at Ultra

  void SetQuality(WaterQuality mode);
  void Start() override;
  void Update() override;

 private:
  Vector3 restPosition_{0};
};

}  // namespace engine
