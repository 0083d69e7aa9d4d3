#pragma once
// The one networked object per match that carries the match-wide components.
#include "engine/net/net_component.h"

namespace borvek {

class PlayersManager;
class ScoreManager;
class ChatLog;
class EnvironmentManager;

class NetworkSyncObject : public engine::NetComponent {
 public:
  engine::Ref<PlayersManager> playersManager;
  engine::Ref<ScoreManager> scoreManager;
  engine::Ref<ChatLog> chatLog;
  engine::Ref<EnvironmentManager> environment;
  NetworkSyncObject();
  void Awake() override;
  // The server could not make this client's character: the client logs why.
  void TargetSpawnFailed(engine::NetworkConnection* conn, std::string reason);
  const std::string& lastSpawnError() const { return lastSpawnError_; }

 private:
  std::string lastSpawnError_;
};

}  // namespace borvek
