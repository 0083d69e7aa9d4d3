#pragma once
// A light: directional (like the sun, along its object's forward) or point (around its position).
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;  // point lights: where the light has faded out
  LightShadows shadows = LightShadows::None;  // directional lights cast them at higher quality levels
};

}  // namespace engine
