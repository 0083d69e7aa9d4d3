#pragma once
// One line of text as a player edits it, for the immediate-mode text field and the retained
// input field alike.
#include <string>
#include <string_view>

namespace engine {

// Each backspace removes a whole character; `typed` is appended up to `maxLength` characters
// (no limit when negative). Line breaks are left out (they are the game's to handle: Enter
// sends a chat line), and so are bytes that are not UTF-8, so the text stays well formed.
void EditLine(std::string& text, int backspaces, std::string_view typed, int maxLength);

}  // namespace engine
