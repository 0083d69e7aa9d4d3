#pragma once
// Easing curves for tweens: t in [0, 1] to progress (which may overshoot for elastic and back).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InBack, OutBack,
  InElastic, OutElastic,
  OutBounce,
};

float Evaluate(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);  // "linear", "easeOutElastic", "outElastic" …

}  // namespace engine
