#pragma once
// Fills the registry with the scene's managers when it wakes.
#include <string>

#include "engine/runtime/component.h"

namespace borvek {

class BorvekManager : public engine::Component {
 public:
  // Wakes before every other component of its scene, so the registry is full for them.
  static constexpr int kExecutionOrder = -1000;
  std::string GameKeyVersion = "first_build";
  void Awake() override;
};

// Scene placeholder; no behaviour.
class WorldManager : public engine::Component {
 public:
  int Id = 0;
};

}  // namespace borvek
