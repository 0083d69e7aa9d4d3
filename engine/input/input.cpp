/*
 * Forwards game code's input calls to the InputSystem of the current runtime. The system is looked
 * up on each call and not cached here, so a change of runtime takes effect with the next call. The
 * touch functions go one step further, to the TouchControls that the system owns. With no system
 * the cursor setters do nothing.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace input {

// Null has two causes, no current runtime or a runtime without an InputSystem, so callers need
// just one check.
InputSystem* Current() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->GetSystem<InputSystem>() : nullptr;
}

float GetAxis(std::string_view name) {
  InputSystem* s = Current();
  return s ? s->GetAxis(name) : 0.f;
}
float GetAxisRaw(std::string_view name) {
  InputSystem* s = Current();
  return s ? s->GetAxisRaw(name) : 0.f;
}
bool GetButton(std::string_view name) {
  InputSystem* s = Current();
  return s && s->GetButton(name);
}
bool GetButtonDown(std::string_view name) {
  InputSystem* s = Current();
  return s && s->GetButtonDown(name);
}
bool GetButtonUp(std::string_view name) {
  InputSystem* s = Current();
  return s && s->GetButtonUp(name);
}
bool GetKey(Key key) {
  InputSystem* s = Current();
  return s && s->GetKey(key);
}
bool GetKeyDown(Key key) {
  InputSystem* s = Current();
  return s && s->GetKeyDown(key);
}
bool GetKeyUp(Key key) {
  InputSystem* s = Current();
  return s && s->GetKeyUp(key);
}
// Mouse buttons are keys here: the number becomes a Key and shares the key latches and their range
// check.
bool GetMouseButton(int button) { return GetKey(MouseButtonKey(button)); }
bool GetMouseButtonDown(int button) { return GetKeyDown(MouseButtonKey(button)); }
bool GetMouseButtonUp(int button) { return GetKeyUp(MouseButtonKey(button)); }
Vector2 mousePosition() {
  InputSystem* s = Current();
  return s ? s->mousePosition() : Vector2(0);
}
void SetCursorLocked(bool locked) {
  if (InputSystem* s = Current()) s->SetCursorLocked(locked);
}
bool cursorLocked() {
  InputSystem* s = Current();
  return s && s->cursorLocked();
}
void SetCursorVisible(bool visible) {
  if (InputSystem* s = Current()) s->SetCursorVisible(visible);
}

}  // namespace input

namespace touch {

namespace {
// TouchControls takes the frame-or-step choice as an argument, while InputSystem finds it out
// itself for its own keys and buttons. Without a runtime the answer is the frame.
bool InStep() {
  Runtime* runtime = Runtime::Current();
  return runtime && runtime->time().inFixedStep();
}
}  // namespace

float GetAxis(std::string_view name) {
  InputSystem* s = input::Current();
  return s ? s->touch().GetAxis(name) : 0.f;
}
bool GetButton(std::string_view name) {
  InputSystem* s = input::Current();
  return s && s->touch().GetButton(name);
}
bool GetButtonDown(std::string_view name) {
  InputSystem* s = input::Current();
  return s && s->touch().GetButtonDown(name, InStep());
}
bool GetButtonUp(std::string_view name) {
  InputSystem* s = input::Current();
  return s && s->touch().GetButtonUp(name, InStep());
}

}  // namespace touch
}  // namespace engine
