#pragma once
// The match list of the "FindGame" page: one button per listed match, drawn when the match
// maker answers or after TimeOut seconds without an answer.
#include <string>

#include "engine/data/template_ref.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/net/lobby/match_info.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/routine.h"

namespace borvek {

class GUIGameRoom;

class GUIGameRoomLoader : public engine::Component {
 public:
  static constexpr float kRowGap = 5;
  static constexpr size_t kMaxRows = 50;
  static constexpr size_t kMaxNameLength = 40;  // characters

  engine::TemplateRef<GUIGameRoom> GameRoomPrefab;
  engine::Ref<engine::RectTransform> Canvas;
  float TimeOut = 10;
  float timeTemp = 0;

  GUIGameRoomLoader();
  void Start() override { Refresh(); }
  void Refresh();
  void DrawGameLobby();
  // The row text of a match: its name as plain text, cut short, and its size.
  static std::string RoomText(const engine::MatchInfoSnapshot& match);

 private:
  engine::Routine LoadGameRoom();
  void ClearCanvas();
  engine::RoutineId loading_ = 0;
};

class GUIGameRoom : public engine::Component {
 public:
  engine::Ref<engine::Text> RoomName;
  engine::MatchInfoSnapshot Match;

  GUIGameRoom();
  void JoinRoom();
};

// The first `count` characters of UTF-8 text (whole sequences).
std::string CutCharacters(const std::string& text, size_t count);

}  // namespace borvek
