#pragma once
// The settings store of a runtime, for game code that reaches it from anywhere.
#include "engine/store/settings_store.h"

namespace engine {

class Runtime;

// Opened on first use at "<data folder>/settings.db", or in memory when the runtime's
// application asks for a memory store. Each runtime has its own; it lives as long as the runtime.
SettingsStore& Settings(Runtime& runtime);

}  // namespace engine
