#pragma once
// Named axes and buttons and the keys behind them, read from content/input/bindings.json.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"

namespace engine {

class Log;

enum class AxisSource { Keys, MouseX, MouseY, MouseWheel };

struct AxisBinding {
  std::string name;
  AxisSource source = AxisSource::Keys;
  std::vector<Key> negative;
  std::vector<Key> positive;
  // Keys: units per second towards the pressed direction and back to rest; 0 means at once.
  // Mouse: the factor on the movement in pixels (wheel: in notches).
  float sensitivity = 0;
  float gravity = 0;
  bool snap = false;  // keys: reversing the direction starts from 0
  bool invert = false;
};

struct ButtonBinding {
  std::string name;
  std::vector<Key> keys;
};

struct InputBindings {
  std::vector<AxisBinding> axes;
  std::vector<ButtonBinding> buttons;
  const AxisBinding* FindAxis(std::string_view name) const;
  const ButtonBinding* FindButton(std::string_view name) const;
};

// Bad entries are skipped with a log line; text that is not a bindings document gives nothing.
std::optional<InputBindings> ParseInputBindings(std::string_view text, Log& log);
std::optional<InputBindings> LoadInputBindings(const std::string& path, Log& log);

}  // namespace engine
