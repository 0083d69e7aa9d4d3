#pragma once
// The match's text chat, on the shared sync object: Enter opens an entry line, Enter sends it
// through the local character to the server, which says it to every client; received lines
// show for a few seconds in the top-left corner.
#include <string>
#include <string_view>

#include "engine/net/net_component.h"
#include "engine/runtime/math.h"

namespace borvek {

class ChatLog : public engine::NetComponent {
 public:
  // Only the last lines are kept: the label shows a handful, and a long match must not grow
  // the log (and the text drawn every frame) without end.
  static constexpr int kKeptLines = 100;
  static constexpr int kLineLength = 120;  // characters a player may say in one line

  std::string Log;  // every kept line, each after a line break
  engine::Color TextColor{1, 1, 1, 1};
  bool ActiveChat = false;
  float ShowTextDuration = 5.0f;
  float timeTemp = 0;
  bool showLog = false;
  std::string chattext;

  void AddLog(const std::string& text);
  void Clear() { Log.clear(); }

  void Update() override;
  void OnGUI() override;

 private:
  float Now() const;
};

// "<color=yellow>" + name + " : </color>" + text: a chat line as every client shows it.
std::string ChatLine(std::string_view name, std::string_view text);

// The line the server passes on for what a client sent: the words after the client's own
// name tag, cleaned of markup and control characters and cut to kLineLength, under the name
// the server knows the sender by. Empty when nothing is left to say.
std::string ChatLineFromSender(std::string_view sent, std::string_view senderName);

}  // namespace borvek
