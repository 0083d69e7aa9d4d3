#pragma once
// The one networked object per match that carries the match-wide components.
#include "engine/net/net_component.h"
#include "game/shared/match_record.h"

namespace borvek {

class PlayersManager;
class ScoreManager;
class ChatLog;
class EnvironmentManager;

class NetworkSyncObject : public engine::NetComponent, public MatchRecord {
 public:
  engine::Ref<PlayersManager> playersManager;
  engine::Ref<ScoreManager> scoreManager;
  engine::Ref<ChatLog> chatLog;
  engine::Ref<EnvironmentManager> environment;
  NetworkSyncObject();
  void Awake() override;
  void SetPlayerTeam(const std::string& id, const std::string& team) override;
  void RemovePlayer(const std::string& id) override;
  void AddScore(int score, const std::string& id) override;
  void AddDead(int dead, const std::string& id) override;
  void AddKillText(const std::string& killer, const std::string& victim, const std::string& killtype) override;
  void AddLog(const std::string& text) override;
  // The server could not make this client's character: the client logs why.
  void TargetSpawnFailed(engine::NetworkConnection* conn, std::string reason);
  const std::string& lastSpawnError() const { return lastSpawnError_; }

 private:
  std::string lastSpawnError_;
};

}  // namespace borvek
