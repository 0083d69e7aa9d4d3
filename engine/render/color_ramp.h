#pragma once
// Colour ramps: a row of colours kept in a small JSON file, read as a 1 × N texture so game code
// samples it like any picture (bilinear, clamped to the ends).
//   content/ramps/sky.ramp.json:  {"format": 1, "colors": ["#10131f", "#8fb8e8", "#ffb070"]}
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

// Null (with a log line) when the text is no ramp: not JSON, no colours, a colour that is not
// "#rrggbb" or "#rrggbbaa", or more colours than a ramp holds.
std::shared_ptr<Texture> ParseColorRamp(std::string_view text, const std::string& name);
std::shared_ptr<Texture> LoadColorRamp(const std::string& path);

inline constexpr int kMaxRampColors = 1024;

}  // namespace engine
