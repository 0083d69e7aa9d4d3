#pragma once
// Chooses per character whether its first-person rig or its third-person body is shown.
// Present so dead characters can switch it off; the choice itself comes with the cameras.
#include "engine/runtime/component.h"

namespace borvek {

class PlayerView : public engine::Component {};

}  // namespace borvek
