#pragma once
// What happened to the keyboard and mouse during one frame, in order (the interface reads it).
#include <string>

#include "engine/input/key.h"
#include "engine/runtime/math.h"

namespace engine {

enum class InputEventType { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Scroll, Text };

struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  Key key = Key::None;      // keys and mouse buttons (Mouse0 …)
  int button = -1;          // mouse buttons: 0 left, 1 right, 2 middle
  Vector2 position{0};      // pointer position, pixels from the top left
  Vector2 delta{0};         // movement, or wheel notches (y up)
  std::string text;         // typed text (UTF-8)
};

}  // namespace engine
