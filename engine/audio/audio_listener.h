#pragma once
// The ears of the world: spatial sounds are heard from the first enabled listener.
#include "engine/runtime/component.h"

namespace engine {

class Runtime;

class AudioListener : public Component {
 public:
  // Volume of everything the runtime plays (0 … 1).
  static float volume(Runtime& runtime);
  static void SetVolume(Runtime& runtime, float volume);
};

}  // namespace engine
