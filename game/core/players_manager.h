#pragma once
// The server's table of the match's players, kept on the shared sync object. The server edits
// the rows; the whole table travels to every client as one synchronised text.
#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "game/shared/player_data.h"

namespace borvek {

class PlayersManager : public engine::NetComponent {
 public:
  float VersionCheckDelay = 5.0f;
  std::string PlayersData;  // synchronised, bit 1, hook OnDataChanged
  std::vector<std::string> TeamsList;
  std::vector<PlayerData> PlayerList;

  void Awake() override { ClearPlayers(); }

  void ClearPlayers();
  PlayerData GetPlayerData(const std::string& ID) const;
  void AddPlayer(const std::string& id);
  void AddTeam(const std::string& team);
  void RemovePlayer(const std::string& id);
  void UpdatePlayerInfo(const std::string& id, int score, int dead, const std::string& name, const std::string& team,
                        const std::string& gameKey, bool isconnected);
  void AddScore(const std::string& id, int score, int dead);
  // The row's team follows the team the server gives the player's character.
  void SetPlayerTeam(const std::string& id, const std::string& team);
  void rewritePlayersData();
  void ReadData(const std::string& data);
  void OnDataChanged(const std::string& data);

  void NetworkPlayersData(const std::string& value);
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  // Called whenever the rows were rebuilt on this copy (the verbose host prints the table).
  void SetOnRowsChanged(std::function<void(const PlayersManager&)> listener) { *onRowsChanged_ = std::move(listener); }

 private:
  engine::Transient<std::function<void(const PlayersManager&)>> onRowsChanged_;
};

}  // namespace borvek
