// The one line editor behind the immediate-mode text field and the retained input field.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/text_editing.h"

namespace engine {
namespace {

TEST(TextEditing, BackspacesTypingLimitsAndWhatIsLeftOut) {
  struct Case {
    const char* what;
    std::string text;
    int backspaces;
    std::string typed;
    int maxLength;
    std::string result;
  };
  const Case cases[] = {
      {"typing appends", "ab", 0, "cd", -1, "abcd"},
      {"backspace takes a whole letter", "дом", 1, "", -1, "до"},
      {"backspace takes a whole emoji", "a\xF0\x9F\x98\x80", 1, "", -1, "a"},
      {"more backspaces than letters", "ab", 5, "c", -1, "c"},
      {"backspaces before typing", "abc", 2, "xy", -1, "axy"},
      {"limit counts letters, not bytes", "дд", 0, "ддд", 3, "ддд"},
      {"nothing fits at the limit", "abc", 0, "d", 3, "abc"},
      {"a zero limit allows nothing", "", 0, "a", 0, ""},
      {"line breaks are left out", "a", 0, "b\nc\r", -1, "abc"},
      {"broken bytes are left out", "a", 0, "\xFF" "b\xC3" "c\xED\xA0\x80", -1, "abc"},
      {"overlong forms are left out", "", 0, "\xC0\xAF" "d", -1, "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = c.text;
    EditLine(text, c.backspaces, c.typed, c.maxLength);
    EXPECT_EQ(text, c.result);
  }
}

}  // namespace
}  // namespace engine
