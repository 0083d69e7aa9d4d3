#pragma once
// A spawn point for players: a random whole-number point inside its box (its own scale), put
// on the ground below.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {
class Random;
}

namespace borvek {

// A whole-number offset within a box of `scale` (x by z) around its centre, as the spawners
// place things: each axis in [-floor(size / 2), floor(size / 2)).
engine::Vector3 SpawnBoxOffset(engine::Random& random, const engine::Vector3& scale);

class PlayerSpawner : public engine::Component {
 public:
  engine::Vector3 Offset{0, 1, 0};  // added to the ground point

  engine::Vector3 SpawnPoint();
  // The first hit of a ray straight down over 1000 units plus Offset; without a hit the
  // position unchanged.
  engine::Vector3 DetectGround(const engine::Vector3& position);
};

}  // namespace borvek
