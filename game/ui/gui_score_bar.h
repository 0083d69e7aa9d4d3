#pragma once
// The team score board: a snapshot of the server's player table taken each time the board is
// enabled, team by team, a row per player with name, kills and deaths.
#include "engine/data/template_ref.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"
#include "game/shared/player_data.h"

namespace borvek {

class GUIScoreBar : public engine::Component {
 public:
  engine::Ref<engine::Text> Name, Kills, Deads;
  PlayerData Player;  // a copy: the row does not follow later table changes

  void Start() override;
  void Update() override;
};

class GUITeamBar : public engine::Component {
 public:
  engine::Ref<engine::Text> TeamName;
};

class GUIScoreBarLoader : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Canvas;
  engine::TemplateRef<engine::RectTransform> GUIScorePrefab;
  engine::TemplateRef<engine::RectTransform> GUITeamPrefab;

  void OnEnable() override { DrawScoreboard(); }
  void DrawScoreboard();
  void ClearCanvas();

 private:
  // A copy of the template under Canvas, its top at `top` pixels below the canvas top.
  engine::GameObject* AddRow(const engine::GameObject& original, float top);
};

// Shows the board while the score keeper's Tab toggle holds.
class ScoreBoardSwitch : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Board;

  void LateUpdate() override;
};

}  // namespace borvek
