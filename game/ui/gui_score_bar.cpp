/*
 * Draws the scoreboard as player rows grouped under team headings, and switches its visibility.
 * DrawScoreboard reads the team and player lists through the network sync object and rebuilds
 * every row, giving each GUIScoreBar its player. The bar then writes name, score and deaths into
 * its texts on every Update. ScoreBoardSwitch works apart from this and only follows the score
 * manager's Toggle.
 */
#include "game/ui/gui_score_bar.h"

#include <string>

#include "engine/runtime/runtime.h"
#include "game/core/network_sync_object.h"
#include "game/core/players_manager.h"
#include "game/core/score_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {

void Show(const engine::Ref<engine::Text>& text, bool shown) {
  if (text) text->gameObject().SetActive(shown);
}

float HeightOf(const engine::GameObject& object) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  return rect ? rect->size().y : 0;
}

}  // namespace

// The texts stay hidden until the first Update has written real values into them.
void GUIScoreBar::Start() {
  Show(Name, false);
  Show(Kills, false);
  Show(Deads, false);
}

void GUIScoreBar::Update() {
  if (Name) {
    Show(Name, true);
    Name->text = Player.Name;
  }
  if (Kills) {
    Show(Kills, true);
    Kills->text = std::to_string(Player.Score);
  }
  if (Deads) {
    Show(Deads, true);
    Deads->text = std::to_string(Player.Dead);
  }
}

engine::GameObject* GUIScoreBarLoader::AddRow(const engine::GameObject& original, float top) {
  engine::GameObject* row = runtime().Instantiate(original, &Canvas->transform());
  if (!row) return nullptr;
  row->transform().SetLocalScale(original.transform().localScale());
  if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -top});
  return row;
}

void GUIScoreBarLoader::DrawScoreboard() {
  NetworkSyncObject* sync = Borvek::NetworkObject();
  PlayersManager* table = sync ? sync->playersManager.get() : nullptr;
  engine::GameObject* playerRow = GUIScorePrefab.empty() ? nullptr : GUIScorePrefab.Get(runtime());
  // Returns before ClearCanvas, so the last board stays up when the player table cannot be
  // reached.
  if (!table || !Canvas || !playerRow) return;
  engine::GameObject* teamRow = GUITeamPrefab.empty() ? nullptr : GUITeamPrefab.Get(runtime());
  ClearCanvas();
  // Each row sits below the sum of the heights above it, team rows and player rows alike.
  float y = 0;
  for (const std::string& team : table->TeamsList) {
    // An empty team name gets no heading, but players whose Team is empty are still listed.
    if (!team.empty() && teamRow) {
      if (engine::GameObject* row = AddRow(*teamRow, y))
        if (auto* bar = row->GetComponent<GUITeamBar>(); bar && bar->TeamName) bar->TeamName->text = team;
      y += HeightOf(*teamRow);
    }
    for (const PlayerData& player : table->PlayerList) {
      // Players appear under the team they name, so one whose Team is not in TeamsList gets no
      // row.
      if (player.Team != team) continue;
      if (engine::GameObject* row = AddRow(*playerRow, y))
        if (auto* bar = row->GetComponent<GUIScoreBar>()) bar->Player = player;
      y += HeightOf(*playerRow);
    }
  }
  // With headings 30 high and players 20 high, teams of two and one put their headings at 0 and 70
  // and make the canvas 120 high.
  Canvas->SetSizeWithCurrentAnchors({Canvas->size().x, y});
}

void GUIScoreBarLoader::ClearCanvas() {
  if (!Canvas) return;
  runtime().DestroyChildren(Canvas->transform());
}

void ScoreBoardSwitch::LateUpdate() {
  NetworkSyncObject* sync = Borvek::NetworkObject();
  // With no sync object or score manager the board counts as switched off.
  const bool shown = sync && sync->scoreManager && sync->scoreManager->Toggle;
  if (Board && Board->activeSelf() != shown) Board->SetActive(shown);
}

}  // namespace borvek
