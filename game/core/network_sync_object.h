#pragma once
// The one networked object per match that carries the match-wide components.
#include "engine/net/network_behaviour.h"

namespace borvek {

class PlayersManager;
class ScoreManager;
class ChatLog;
class EnvironmentManager;

class NetworkSyncObject : public engine::NetworkBehaviour {
 public:
  engine::Ref<PlayersManager> playersManager;
  engine::Ref<ScoreManager> scoreManager;
  engine::Ref<ChatLog> chatLog;
  engine::Ref<EnvironmentManager> environment;
  void Awake() override;
};

}  // namespace borvek
