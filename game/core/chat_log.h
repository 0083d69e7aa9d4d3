#pragma once
// The match's text chat, on the shared sync object: Enter opens an entry line, Enter sends it
// through the local character to the server, which says it to every client; received lines
// show for a few seconds in the top-left corner.
#include <string>
#include <string_view>

#include "engine/net/net_component.h"
#include "engine/runtime/math.h"
#include "game/shared/chat_line.h"

namespace borvek {

class ChatLog : public engine::NetComponent {
 public:
  // Only the last lines are kept: the label shows a handful, and a long match must not grow
  // the log (and the text drawn every frame) without end.
  static constexpr int kKeptLines = 100;
  static constexpr int kLineLength = kChatLineLength;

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

}  // namespace borvek
