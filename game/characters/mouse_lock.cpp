/*
 * Keeps one flag behind a getter and a setter that share the same RuntimeLocal slot.
 */
#include "game/characters/mouse_lock.h"

#include "engine/runtime/runtime_local.h"

namespace borvek {

namespace {
engine::RuntimeLocal<bool> mouseLocked;  // starts false
}

bool MouseLock::MouseLocked() { return mouseLocked.Get(); }
void MouseLock::SetMouseLocked(bool locked) { mouseLocked.Get() = locked; }

}  // namespace borvek
