#pragma once
// The game's network manager: hosting and joining, the match list, the per-match password,
// the one spawn of the shared sync object, and the server's spawn helpers.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/net/lobby/match_info.h"
#include "engine/net/network_manager.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "game/items/drop_ledger.h"
#include "game/items/server_spawns.h"

namespace engine {
class LobbyClient;
class NetworkConnection;
}  // namespace engine

namespace borvek {

class GameNetwork : public engine::NetworkManager, public ServerSpawns {
 public:
  std::vector<engine::MatchInfoSnapshot> MatchListResponse;
  std::optional<engine::MatchInfoSnapshot> MatchSelected;
  engine::TemplateRef<engine::GameObject> NetworkSyncObject;
  std::string HostPassword;
  std::string HostNameFillter;
  // The match maker and the name a hosted match is listed under.
  std::string matchName = "Borvek";
  std::string lobbyUrl = "http://127.0.0.1:7780";
  float heartbeatSeconds = 5.0f;
  // A host with no player of its own (a headless machine serving others).
  bool dedicatedServer = false;

  GameNetwork() = default;
  GameNetwork(const GameNetwork& other);
  GameNetwork& operator=(const GameNetwork& other);
  ~GameNetwork() override;

  void Update() override;
  void OnDestroy() override;

  // ---- starting and leaving ----
  void HostGameSolo(const std::string& levelname);
  void HostGame(const std::string& levelname, bool online);
  void JoinGame();
  void Disconnect();
  void FindInternetMatch();
  void GameSelected(const engine::MatchInfoSnapshot& match);
  void GetStartMatchMaker(bool active);
  // The password question of a private match was answered.
  void JoinSelectedWithPassword(const std::string& password);

  // ---- match maker answers ----
  void OnMatchCreate(bool success, const std::string& extendedInfo, const engine::MatchInfo& matchInfo);
  // Why the last online match could not be made (empty when it was, or none was asked for).
  std::string matchCreateError;
  void OnMatchList(bool success, const std::string& extendedInfo,
                   const std::vector<engine::MatchInfoSnapshot>& matchList);
  void OnMatchJoined(bool success, const std::string& extendedInfo, const engine::MatchInfo& matchInfo);

  // ---- network layer callbacks ----
  void OnServerReady(engine::NetworkConnection& conn) override;
  void OnStopServer() override;
  void OnServerDisconnect(engine::NetworkConnection& conn) override;
  // A join that fails (no host, refused, a wrong password) asks the menu's dialog to tell it.
  void OnClientError(engine::NetworkConnection* conn, const std::string& reason) override;

  // ---- server helpers ----
  void RequestSpawnPlayer(const engine::Vector3& position, const std::string& connectid, const std::string& userid,
                          const std::string& usename, int characterindex, const std::string& characterkey,
                          const std::string& team, int spawnpoint, engine::NetworkConnection* conn);
  engine::GameObject* RequestSpawnObject(const engine::GameObject* prefab, const engine::Vector3& position,
                                         const engine::Quaternion& rotation) override;
  engine::GameObject* RequestSpawnItem(const engine::GameObject* prefab, int numtag, int num,
                                       const engine::Vector3& position, const engine::Quaternion& rotation) override;
  engine::GameObject* RequestSpawnBackpack(const engine::GameObject* prefab, const std::string& backpackdata,
                                           const engine::Vector3& position,
                                           const engine::Quaternion& rotation) override;

  engine::LobbyClient* matchMaker() const { return lobby_->get(); }

  // Server: what each player may put into the world by dropping, and its record by connection.
  DropLimits dropLimits;
  DropLedger& dropLedger(int connectionId) override { return (*dropLedgers_)[connectionId]; }
  const DropLimits& serverDropLimits() const override { return dropLimits; }
  engine::NetworkManager& networkManager() override { return *this; }

 private:
  engine::LobbyClient& MatchMaker();
  void Heartbeat();
  bool StartHostOrServer();
  void JoinMatchThroughMaker(const std::string& password);

  engine::Transient<std::shared_ptr<engine::LobbyClient>> lobby_;
  engine::InvokeId heartbeat_ = 0;
  engine::Transient<std::map<int, DropLedger>> dropLedgers_;
};

}  // namespace borvek
