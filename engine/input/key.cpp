/*
 * Converts between Key codes and the names used in bindings and scripts. Letters and digits go
 * both ways by arithmetic on their offset from Key::A or Key::Alpha0, so those enum runs must stay
 * contiguous and in order. The remaining keys share one table that both functions scan from the
 * top, taking the first match.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

struct KeyNameEntry {
  Key key;
  std::string_view name;
};

// Entry order matters for keys with two names: "return" and "enter" both parse to Key::Return, but
// KeyName reports "return" because it comes first. Names must be lower case here, since
// KeyFromName lowers its input before comparing.
constexpr KeyNameEntry kNamedKeys[] = {
    {Key::Space, "space"},         {Key::Return, "return"},         {Key::Return, "enter"},
    {Key::Escape, "escape"},       {Key::Tab, "tab"},               {Key::Backspace, "backspace"},
    {Key::Delete, "delete"},       {Key::Insert, "insert"},         {Key::Home, "home"},
    {Key::End, "end"},             {Key::PageUp, "page up"},        {Key::PageDown, "page down"},
    {Key::LeftShift, "left shift"}, {Key::RightShift, "right shift"}, {Key::LeftControl, "left ctrl"},
    {Key::RightControl, "right ctrl"}, {Key::LeftAlt, "left alt"},  {Key::RightAlt, "right alt"},
    {Key::UpArrow, "up"},          {Key::DownArrow, "down"},        {Key::LeftArrow, "left"},
    {Key::RightArrow, "right"},    {Key::F1, "f1"},                 {Key::F2, "f2"},
    {Key::F3, "f3"},               {Key::F4, "f4"},                 {Key::F5, "f5"},
    {Key::F6, "f6"},               {Key::F7, "f7"},                 {Key::F8, "f8"},
    {Key::F9, "f9"},               {Key::F10, "f10"},               {Key::F11, "f11"},
    {Key::F12, "f12"},             {Key::Minus, "-"},               {Key::Equals, "="},
    {Key::Comma, ","},             {Key::Period, "."},              {Key::Slash, "/"},
    {Key::Backslash, "\\"},        {Key::Semicolon, ";"},           {Key::Quote, "'"},
    {Key::BackQuote, "`"},         {Key::LeftBracket, "["},         {Key::RightBracket, "]"},
    {Key::KeypadEnter, "enter [keypad]"},
    {Key::Mouse0, "mouse 0"},      {Key::Mouse1, "mouse 1"},        {Key::Mouse2, "mouse 2"},
    {Key::Mouse3, "mouse 3"},      {Key::Mouse4, "mouse 4"},
};

constexpr std::array<std::string_view, 26> kLetters = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                        "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                        "s", "t", "u", "v", "w", "x", "y", "z"};
constexpr std::array<std::string_view, 10> kDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold for non-ASCII bytes.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.size() == 1) {
    char c = lower[0];
    // For "D", c is 'd', the offset is 3 and the result is Key::D.
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Alpha0) + (c - '0'));
  }
  // Single punctuation characters such as ";" also end up here, as they are neither letters nor
  // digits.
  for (const auto& entry : kNamedKeys)
    if (entry.name == lower) return entry.key;
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  int k = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return kLetters[k - static_cast<int>(Key::A)];
  if (key >= Key::Alpha0 && key <= Key::Alpha9) return kDigits[k - static_cast<int>(Key::Alpha0)];
  for (const auto& entry : kNamedKeys)
    if (entry.key == key) return entry.name;
  // Key::None and Key::Count land here. The result does not parse back: KeyFromName("none") gives
  // nullopt.
  return "none";
}

}  // namespace engine
