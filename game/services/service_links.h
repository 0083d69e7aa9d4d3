#pragma once
// What the services need of the folders above this one (the player manager and its playing
// character, the damage road, the info bubble). Those folders fill these in once when they
// register their components, so nothing here includes them. An unset link means the service
// does without it.
#include <string>

#include "engine/runtime/ref.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace borvek {

class FPSController;

// The water effect's modes.
enum class WaterMode { Low, High, Ultra };

struct ServiceLinks {
  // The first-person controller of the player manager's playing character, or empty.
  engine::Ref<FPSController> (*playingController)(engine::Runtime& runtime) = nullptr;
  // Writes the look sensitivity of both axes.
  void (*setLookSensitivity)(FPSController& controller, float sensitivity) = nullptr;
  // The owner's report of its own character's death (the command of the character's damage
  // manager). False when the object has no damage manager.
  bool (*reportOwnDeath)(engine::GameObject& character, const std::string& killer, const std::string& me,
                         const std::string& kind) = nullptr;
  // Sets the mode of the scene's water effect; false when the scene has none. Filled in by the
  // water effect's own folder once it exists.
  bool (*setWaterMode)(engine::Runtime& runtime, WaterMode mode) = nullptr;
  // The floating message of the scene's info bubble.
  void (*showFloatingText)(const std::string& text) = nullptr;
};

// Process-wide wiring, written only while components register.
ServiceLinks& Links();

}  // namespace borvek
