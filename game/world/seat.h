#pragma once
// A place in a vehicle that one character occupies. Only its presence is used so far (a
// character with a seat drives instead of walking); occupants and the seat text come with the
// vehicles.
#include "engine/runtime/component.h"

namespace borvek {

class Seat : public engine::Component {};

}  // namespace borvek
