#pragma once
// Keyboard and mouse front end of the first-person control. Present so dead characters can
// switch it off; its behaviour comes with the first-person control.
#include "engine/runtime/component.h"

namespace borvek {

class FPSInputController : public engine::Component {};

}  // namespace borvek
