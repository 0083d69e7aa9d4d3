#pragma once
// Private: the SDL side of input, used by the window bridge.
#include <memory>

#include "engine/input/input_device.h"

namespace engine {

// Cursor lock, visibility and text input of the SDL window.
std::unique_ptr<InputDevice> MakeSdlInputDevice();

}  // namespace engine
