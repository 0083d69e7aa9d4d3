#pragma once
// The axis along which an automatic double door turns or slides.
#include "engine/runtime/math.h"

namespace borvek {

enum class Direction { X = 0, Y = 1, Z = 2 };

// Unit axis of a turning door.
inline engine::Vector3 TurnAxis(Direction direction) {
  switch (direction) {
    case Direction::X:
      return {1, 0, 0};
    case Direction::Z:
      return {0, 0, 1};
    case Direction::Y:
    default:
      return {0, 1, 0};
  }
}

}  // namespace borvek
