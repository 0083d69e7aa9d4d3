#pragma once
// Keyboard keys and mouse buttons as one code space, so bindings can name either.
#include <optional>
#include <string_view>

namespace engine {

enum class Key : unsigned short {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, Comma, Period, Slash, Backslash, Semicolon, Quote, BackQuote,
  LeftBracket, RightBracket, KeypadEnter,
  Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Names as written in bindings and scripts: "a", "1", "space", "left shift", "up", "mouse 0" …
// Case does not matter. Unknown names give nothing.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

inline Key MouseButtonKey(int button) {
  return button >= 0 && button <= 4 ? static_cast<Key>(static_cast<int>(Key::Mouse0) + button) : Key::None;
}

}  // namespace engine
