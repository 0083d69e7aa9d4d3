/*
 * Keeps a capped text log and an entry line, and shares the Enter key between Update and OnGUI.
 * Update opens the line or closes an empty one; OnGUI draws both and sends a line that has text.
 * Update has to see the key first: if OnGUI had already sent and cleared the text, the same press
 * would open the line again.
 */
#include "game/core/chat_log.h"

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/characters/character_system.h"
#include "game/core/player_manager.h"
#include "game/shared/borvek.h"
#include "game/shared/player_data.h"

namespace borvek {

namespace {

bool EnterKey(engine::Key key) { return key == engine::Key::Return || key == engine::Key::KeypadEnter; }

}  // namespace

float ChatLog::Now() const { return static_cast<float>(runtime().time().time()); }

void ChatLog::AddLog(const std::string& text) {
  Log += "\n" + text;
  int lines = 0;
  size_t keptFrom = 0;
  // Walks back from the end with keptFrom on the last line break seen. At the 101st break
  // everything before the 100th is erased, so the log still starts with a break.
  for (size_t at = Log.size(); at-- > 0;) {
    if (Log[at] != '\n') continue;
    if (++lines > kKeptLines) {
      Log.erase(0, keptFrom);
      break;
    }
    keptFrom = at;
  }
  showLog = true;
  timeTemp = Now();
}

void ChatLog::Update() {
  if (engine::input::GetKeyDown(engine::Key::Return) || engine::input::GetKeyDown(engine::Key::KeypadEnter)) {
    // Enter on a line with words sends it (the interface does, this frame); otherwise it
    // opens or closes the line.
    if (!(ActiveChat && !chattext.empty())) {
      ActiveChat = !ActiveChat;
      if (ActiveChat) {
        timeTemp = Now();
        showLog = true;
      }
    }
  }
  // With the default 5 s, a line added at 12 s hides at 17 s; another at 15 s moves that to 20 s.
  if (showLog && Now() >= timeTemp + ShowTextDuration) showLog = false;
}

void ChatLog::OnGUI() {
  PlayerManager* players = Borvek::Get().playerManager.get();
  CharacterSystem* character = players ? players->PlayingCharacter.get() : nullptr;
  if (!character) return;
  engine::GuiStyle style = engine::gui::skin().label;
  style.fontSize = 17;
  style.textColor = TextColor;
  style.alignment = engine::TextAnchor::LowerLeft;
  if (showLog) engine::gui::Label({10, 0, engine::gui::screenWidth(), 200}, Log, style);
  if (!ActiveChat) return;
  timeTemp = Now();  // the log stays up while typing
  engine::gui::SetNextControlName("Chattext");
  chattext = engine::gui::TextField({10, 210, 200, 20}, chattext, kLineLength);
  const engine::GuiEvent& event = engine::gui::currentEvent();
  if (event.type == engine::GuiEventType::KeyDown && EnterKey(event.keyCode) && !chattext.empty()) {
    character->CmdSendMessage(ChatLine(engine::Settings(runtime()).GetString("user_name", ""), chattext));
    ActiveChat = false;
    chattext.clear();
  }
  // Requested on each pass, so typing goes to the line without a click.
  engine::gui::FocusControl("Chattext");
}

}  // namespace borvek
