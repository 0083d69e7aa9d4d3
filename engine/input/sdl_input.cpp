/*
 * Translates SDL events into the engine's own input and carries cursor and text-input requests
 * back to SDL. HandleNativeEvent maps each scancode or button number to an engine code and passes
 * it to the matching Queue method of InputSystem; input without a mapping is dropped.
 * SdlInputDevice handles the opposite direction through the InputDevice interface.
 */
#include <SDL.h>

#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"

namespace engine {
namespace {

// Scancodes name physical positions, not printed characters, so Key::Q is the key at the US
// layout's Q position whatever layout is active. The range checks rely on SDL and Key listing
// these runs in the same order.
Key KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // SDL places 0 after 9 while Key places Alpha0 before Alpha1, so this run covers 1 to 9 and the
  // switch handles 0. For example, SDL_SCANCODE_3 is 2 past SDL_SCANCODE_1 and gives Alpha1 + 2 =
  // Alpha3.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
    case SDL_SCANCODE_GRAVE: return Key::BackQuote;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    default: return Key::None;
  }
}

// SDL numbers the buttons left, middle, right; here right is 1 and middle is 2. The results 0 to 4
// match the range MouseButtonKey accepts, and -1 tells the caller to ignore the button.
int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

class SdlInputDevice : public InputDevice {
 public:
  // In relative mode SDL hides the cursor and keeps reporting motion even when the pointer could
  // move no further, so movement has to be read from xrel and yrel.
  void SetCursorLocked(bool locked) override { SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE); }
  void SetCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
  // SDL sends SDL_TEXTINPUT events only while text input is on, so this decides whether
  // HandleNativeEvent has text to queue.
  void SetTextInput(bool on) override {
    if (on) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
};

}  // namespace

std::unique_ptr<InputDevice> MakeSdlInputDevice() { return std::make_unique<SdlInputDevice>(); }

// The pointer must refer to an SDL_Event, as the cast cannot check it; null is ignored.
void InputSystem::HandleNativeEvent(const void* native) {
  if (!native) return;
  const SDL_Event& event = *static_cast<const SDL_Event*>(native);
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat of a held key arrives as further SDL_KEYDOWN events, which are queued like the
      // first press.
      Key key = KeyFromScancode(event.key.keysym.scancode);
      if (key != Key::None) QueueKey(key, event.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEMOTION:
      QueueMouseMove(Vector2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)) * pointerScale_,
                     Vector2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = MouseButtonIndex(event.button.button);
      // With a pointerScale_ of 2, a click at (100, 50) is queued at (200, 100). Motion positions
      // use the same factor, so clicks and moves share one coordinate space.
      if (button >= 0)
        QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                         Vector2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)) * pointerScale_);
      break;
    }
    case SDL_MOUSEWHEEL:
      // preciseY keeps the fractions that smooth wheels and trackpads report, which the integer y
      // would lose.
      QueueWheel(event.wheel.preciseY);
      break;
    case SDL_TEXTINPUT:
      QueueText(event.text.text);
      break;
    default:
      break;
  }
}

}  // namespace engine
