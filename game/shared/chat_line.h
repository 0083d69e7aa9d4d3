#pragma once
// The lines of the match's text chat, as the server passes them on and every client shows them.
#include <string>
#include <string_view>

namespace borvek {

// Characters a player may say in one line.
inline constexpr int kChatLineLength = 120;

// "<color=yellow>" + name + " : </color>" + text: a chat line as every client shows it.
std::string ChatLine(std::string_view name, std::string_view text);

// The line the server passes on for what a client sent: the words after the client's own
// name tag, cleaned of markup and control characters and cut to kChatLineLength, under the
// name the server knows the sender by. Empty when nothing is left to say.
std::string ChatLineFromSender(std::string_view sent, std::string_view senderName);

}  // namespace borvek
