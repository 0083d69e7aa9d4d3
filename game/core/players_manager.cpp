/*
 * Edits the rows of the match's players and publishes them as one text. An edit changes PlayerList
 * or TeamsList, then rewritePlayersData packs both into PlayersData through the sync setter. A
 * received text takes the way back: OnDataChanged stores it, ReadData rebuilds both lists and the
 * listener is told. ClearPlayers, AddPlayer and AddTeam touch the lists alone, so the change stays
 * local until something calls rewritePlayersData.
 */
#include "game/core/players_manager.h"

#include "engine/runtime/log.h"

namespace borvek {

void PlayersManager::ClearPlayers() {
  PlayerList.clear();
  TeamsList.clear();
}

// Returns a copy. An unknown identifier gives a default row, whose empty Name the kill badge turns
// into "N/A".
PlayerData PlayersManager::GetPlayerData(const std::string& ID) const {
  for (const PlayerData& p : PlayerList)
    if (p.ID == ID) return p;
  return {};
}

// Does not look for an existing row: a repeated id would get a second one, so UpdatePlayerInfo
// checks first.
void PlayersManager::AddPlayer(const std::string& id) { PlayerList.push_back({id, 0, "", 0, ""}); }

void PlayersManager::AddTeam(const std::string& team) {
  for (const std::string& t : TeamsList)
    if (t == team) return;
  TeamsList.push_back(team);
}

void PlayersManager::RemovePlayer(const std::string& id) {
  engine::LogInfo(id + " Removed");
  for (auto it = PlayerList.begin(); it != PlayerList.end(); ++it)
    if (it->ID == id) {
      // erase invalidates the iterator, so the loop has to end here. The player's team stays in
      // TeamsList.
      PlayerList.erase(it);
      rewritePlayersData();
      return;
    }
}

void PlayersManager::UpdatePlayerInfo(const std::string& id, int, int dead, const std::string& name,
                                      const std::string& team, const std::string&, bool) {
  bool known = false;
  for (const PlayerData& p : PlayerList) known = known || p.ID == id;
  if (!known) AddPlayer(id);
  AddTeam(team);
  for (PlayerData& p : PlayerList)
    if (p.ID == id) {
      // Replaces the whole row: the score restarts at 0 whatever was passed, while dead is taken
      // as given.
      p = {id, 0, team, dead, name};
      break;
    }
  rewritePlayersData();
}

void PlayersManager::AddScore(const std::string& id, int score, int dead) {
  for (PlayerData& p : PlayerList)
    if (p.ID == id) {
      p.Score += score;
      p.Dead += dead;
      rewritePlayersData();
      return;
    }
}

void PlayersManager::SetPlayerTeam(const std::string& id, const std::string& team) {
  for (PlayerData& p : PlayerList)
    if (p.ID == id) {
      // An unchanged team publishes nothing.
      if (p.Team == team) return;
      p.Team = team;
      AddTeam(team);
      rewritePlayersData();
      return;
    }
}

void PlayersManager::rewritePlayersData() { NetworkPlayersData(WritePlayerTable(PlayerList, TeamsList)); }

void PlayersManager::ReadData(const std::string& data) {
  ReadPlayerTable(data, PlayerList, TeamsList);
  if (*onRowsChanged_) (*onRowsChanged_)(*this);
}

void PlayersManager::OnDataChanged(const std::string& data) {
  PlayersData = data;
  ReadData(data);
}

void PlayersManager::NetworkPlayersData(const std::string& value) {
  SetSyncValue(PlayersData, value, 1, [this](const std::string& v) { OnDataChanged(v); });
}

void PlayersManager::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 1)(PlayersData);
}

void PlayersManager::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::SyncReader(reader, initialState, 1)(PlayersData, [this](const std::string& v) { OnDataChanged(v); });
  // A client joining a running match knows the players at once, not only after the next change.
  if (initialState) ReadData(PlayersData);
}

}  // namespace borvek
