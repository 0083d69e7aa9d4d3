#pragma once
// The whole platform layer wired into one runtime: component names for data files, and the
// systems a running game needs (window or headless renderer, input, interface, audio, physics).
#include <string>

namespace engine {

class Runtime;

// Registers every engine component with its data-file name. Safe to call more than once.
void RegisterEngineComponents();

struct PlatformOptions {
  bool headless = false;
  std::string windowTitle = "Borvek";
};

// Adds the platform systems to `runtime` and makes it read content files.
void StartPlatform(Runtime& runtime, const PlatformOptions& options);

}  // namespace engine
