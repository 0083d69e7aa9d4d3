/*
 * Turns a JSON list of hex colours into a texture one pixel high, with one RGBA pixel per colour
 * in list order. LoadColorRamp reads the whole file and hands the text to ParseColorRamp, which
 * checks everything before it creates the texture. The first problem found is logged under the
 * ramp's name and ends in null, so a partly read ramp is not returned.
 */
#include "engine/render/color_ramp.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/runtime/log.h"

namespace engine {
namespace {

// Shifts in four bits per digit, so "8f" gives 8, then 8 * 16 + 15 = 143. `out` is left untouched
// when a character is not a hex digit.
bool HexByte(std::string_view text, unsigned char& out) {
  unsigned value = 0;
  for (char c : text) {
    value <<= 4;
    if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
    else return false;
  }
  out = static_cast<unsigned char>(value);
  return true;
}

}  // namespace

std::shared_ptr<Texture> ParseColorRamp(std::string_view text, const std::string& name) {
  // With exceptions turned off, bad JSON comes back as a discarded value, which the check below
  // refuses.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  auto refuse = [&](const std::string& why) -> std::shared_ptr<Texture> {
    LogError("Colour ramp \"" + name + "\": " + why);
    return nullptr;
  };
  if (doc.is_discarded() || !doc.is_object()) return refuse("not a JSON object");
  const auto colors = doc.find("colors");
  if (colors == doc.end() || !colors->is_array() || colors->empty()) return refuse("no \"colors\" list");
  if (colors->size() > static_cast<std::size_t>(kMaxRampColors)) return refuse("more colours than a ramp holds");
  std::vector<unsigned char> rgba;
  rgba.reserve(colors->size() * 4);
  for (const auto& entry : *colors) {
    if (!entry.is_string()) return refuse("a colour that is not text");
    const std::string& hex = entry.get_ref<const std::string&>();
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return refuse("colour \"" + hex + "\" is not #rrggbb");
    // Alpha starts opaque because a seven-character colour fills just the first three channels.
    unsigned char channel[4] = {0, 0, 0, 255};
    // Pairs start at 1, 3, 5 and, for nine characters, 7: "#10131f" gives 16, 19, 31 and keeps
    // alpha 255.
    for (std::size_t c = 0; c * 2 + 1 < hex.size(); ++c)
      if (!HexByte(std::string_view(hex).substr(1 + c * 2, 2), channel[c]))
        return refuse("colour \"" + hex + "\" is not #rrggbb");
    rgba.insert(rgba.end(), channel, channel + 4);
  }
  auto ramp = std::make_shared<Texture>(static_cast<int>(colors->size()), 1, std::move(rgba));
  ramp->name = name;
  return ramp;
}

std::shared_ptr<Texture> LoadColorRamp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    LogError("Colour ramp \"" + path + "\" cannot be read");
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return ParseColorRamp(text.str(), path);
}

}  // namespace engine
