#pragma once
// What game code reads: the current runtime's input. Without an input system everything reads
// as released and zero.
#include <string_view>

#include "engine/input/key.h"
#include "engine/runtime/math.h"

namespace engine {

class InputSystem;

namespace input {

InputSystem* Current();

float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector2 mousePosition();

void SetCursorLocked(bool locked);
bool cursorLocked();
void SetCursorVisible(bool visible);

}  // namespace input

// The on-screen touch controls' axes and buttons ("Mouse X touch", "Shoot", "Jump" …).
namespace touch {

float GetAxis(std::string_view name);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);

}  // namespace touch
}  // namespace engine
