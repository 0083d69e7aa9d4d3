#pragma once
// The window side of the cursor: what a real window does when the game locks or hides it.
namespace engine {

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual void SetCursorLocked(bool locked) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  virtual void SetTextInput(bool on) = 0;
};

}  // namespace engine
