#include "game/core/network_sync_object.h"

#include "engine/runtime/runtime.h"
#include "game/core/chat_log.h"
#include "game/core/players_manager.h"
#include "game/core/score_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

NetworkSyncObject::NetworkSyncObject() {
  RegisterTargetCall("TargetSpawnFailed", &NetworkSyncObject::TargetSpawnFailed);
}

void NetworkSyncObject::TargetSpawnFailed(engine::NetworkConnection* conn, std::string reason) {
  if (!SendTargetCall(&NetworkSyncObject::TargetSpawnFailed, conn, reason)) return;
  lastSpawnError_ = reason;
  engine::LogError(reason);
}

void NetworkSyncObject::Awake() {
  playersManager = GetComponent<PlayersManager>();
  scoreManager = GetComponent<ScoreManager>();
  // The chat sits on the template object itself; the environment joins with the world objects.
  if (!chatLog) chatLog = GetComponent<ChatLog>();
}

NetworkSyncObject* Borvek::NetworkObject() {
  engine::Runtime* rt = engine::Runtime::Current();
  return rt ? rt->FindObjectOfType<NetworkSyncObject>() : nullptr;
}

}  // namespace borvek
