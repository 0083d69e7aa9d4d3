#pragma once
// Rotations taken from the network or a save: only finite, non-zero ones are used.
#include "engine/runtime/math.h"

namespace borvek {

// Finite and not zero-length, as a unit rotation; false when the rotation cannot be used.
bool CleanRotation(engine::Quaternion& rotation);

}  // namespace borvek
