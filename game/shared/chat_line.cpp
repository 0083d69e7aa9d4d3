#include "game/shared/chat_line.h"

#include "game/shared/player_data.h"

namespace borvek {

namespace {

constexpr std::string_view kNameOpen = "<color=yellow>";
constexpr std::string_view kNameClose = " : </color>";

}  // namespace

std::string ChatLine(std::string_view name, std::string_view text) {
  std::string line(kNameOpen);
  line.append(name).append(kNameClose).append(text);
  return line;
}

std::string ChatLineFromSender(std::string_view sent, std::string_view senderName) {
  std::string_view words = sent;
  if (words.starts_with(kNameOpen)) {
    size_t close = words.find(kNameClose);
    if (close != std::string_view::npos) words.remove_prefix(close + kNameClose.size());
  }
  // No markup: a player's words cannot paint a second name tag or a fake line of another.
  std::string clean = CleanText(words, kChatLineLength, "<>");
  if (clean.find_first_not_of(' ') == std::string::npos) return {};
  return ChatLine(senderName, clean);
}

}  // namespace borvek
