#include "game/core/network_sync_object.h"

#include "engine/runtime/runtime.h"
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
  // Chat and environment come from the template.
}

NetworkSyncObject* Borvek::NetworkObject() {
  engine::Runtime* rt = engine::Runtime::Current();
  return rt ? rt->FindObjectOfType<NetworkSyncObject>() : nullptr;
}

}  // namespace borvek
