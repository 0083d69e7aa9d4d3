#pragma once
// First-person look and movement forwarding of the local player's character. Present so dead
// characters can switch it off; its behaviour comes with the first-person control.
#include "engine/runtime/component.h"

namespace borvek {

class FPSController : public engine::Component {};

}  // namespace borvek
