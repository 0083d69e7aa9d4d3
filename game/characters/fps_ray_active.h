#pragma once
// The character's interaction and shooting rays. The character base only keeps a link to it;
// the casting comes with the rays' own work.
#include "engine/runtime/component.h"

namespace borvek {

class FPSRayActive : public engine::Component {};

}  // namespace borvek
