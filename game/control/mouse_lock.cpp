#include "game/control/mouse_lock.h"

#include "engine/input/input.h"
#include "engine/runtime/runtime_local.h"

namespace borvek {

namespace {
engine::RuntimeLocal<bool> mouseLocked;  // starts false
}

bool MouseLock::MouseLocked() { return mouseLocked.Get(); }
void MouseLock::SetMouseLocked(bool locked) {
  mouseLocked.Get() = locked;
  // Look input needs the window to hold the pointer; a menu that clears the flag frees it.
  engine::input::SetCursorLocked(locked);
}

}  // namespace borvek
