/*
 * Applies one batch of edits to a line, first the backspaces and then the typed text, counting
 * characters rather than bytes.
 */
#include "engine/gui/text_editing.h"

#include "engine/runtime/utf8.h"

namespace engine {

void EditLine(std::string& text, int backspaces, std::string_view typed, int maxLength) {
  for (int i = 0; i < backspaces && !text.empty(); ++i) utf8::PopBack(text);
  std::size_t count = utf8::Count(text);
  for (std::size_t i = 0; i < typed.size();) {
    const utf8::CodePoint c = utf8::DecodeAt(typed, i);
    const std::size_t at = i;
    // Advancing before the checks keeps a skipped character from stalling the loop.
    i += c.length;
    if (!c.valid || c.value == '\n' || c.value == '\r') continue;
    if (maxLength >= 0 && count >= static_cast<std::size_t>(maxLength)) break;
    text.append(typed, at, c.length);
    ++count;
  }
}

}  // namespace engine
