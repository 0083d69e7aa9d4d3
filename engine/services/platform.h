#pragma once
// Facts about the device the game asks for: its language by name, and where data lives.
#include <string>
#include <string_view>

namespace engine {

class Runtime;

// "Russian", "Ukrainian", "English" … for a two-letter code; "Unknown" for others.
std::string SystemLanguageName(std::string_view code);
// The device language of the runtime's application, by name.
std::string SystemLanguage(Runtime& runtime);

// The persistent data folder (saves, settings).
std::string PersistentDataPath(Runtime& runtime);
// The game's local data folder ("<data folder>/app.data/"), made when missing. Empty (with a
// log line) when it cannot be made.
std::string LocalDataPath(Runtime& runtime);

}  // namespace engine
