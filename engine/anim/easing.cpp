/*
 * Maps linear time to eased progress and finds a curve by its name. Evaluate limits its input and
 * applies one closed formula for the chosen curve, leaving the bounce to a piecewise helper.
 * EaseFromName brings the spelling to one form and searches a fixed table. No state is kept
 * between calls.
 */
#include "engine/anim/easing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness (2.75 squared is 7.5625), each shifted so that its low point
// is at t = 0. The added constants make them meet at 1: at t = 2/2.75 the third gives 0.0625 +
// 0.9375.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) return t -= 1.5f / 2.75f, 7.5625f * t * t + 0.75f;
  if (t < 2.5f / 2.75f) return t -= 2.25f / 2.75f, 7.5625f * t * t + 0.9375f;
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // Dips below 0 before rising, about -0.088 at t = 0.5, so users of the result must accept
    // values outside 0 to 1.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
    case Ease::InElastic:
      // The formula misses the ends slightly (about -0.0005 at t = 0), so both are returned
      // exactly.
      if (t == 0 || t == 1) return t;
      return -std::pow(2.f, 10 * (t - 1)) * std::sin((t - 1.075f) * (2 * kPi) / 0.3f);
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * std::sin((t - 0.075f) * (2 * kPi) / 0.3f) + 1;
    case Ease::OutBounce: return OutBounce(t);
  }
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  std::string key;
  for (char c : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "easeOutElastic" and "outElastic" both become "outelastic"; "ease" alone leaves an empty key,
  // which matches nothing.
  if (key.starts_with("ease")) key = key.substr(4);
  struct Named { const char* name; Ease ease; };
  static constexpr Named kNames[] = {
      {"linear", Ease::Linear},       {"inquad", Ease::InQuad},       {"outquad", Ease::OutQuad},
      {"inoutquad", Ease::InOutQuad}, {"incubic", Ease::InCubic},     {"outcubic", Ease::OutCubic},
      {"inoutcubic", Ease::InOutCubic}, {"insine", Ease::InSine},     {"outsine", Ease::OutSine},
      {"inoutsine", Ease::InOutSine}, {"inback", Ease::InBack},       {"outback", Ease::OutBack},
      {"inelastic", Ease::InElastic}, {"outelastic", Ease::OutElastic}, {"outbounce", Ease::OutBounce},
  };
  for (const auto& n : kNames)
    if (key == n.name) return n.ease;
  return std::nullopt;
}

}  // namespace engine
