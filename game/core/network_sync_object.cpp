/*
 * Gathers the match-wide components of one networked object and passes teams, scores, kills and
 * chat lines on to them. Awake has to link the components first; a call whose component is absent
 * does nothing. The rest of the game reaches the object through Borvek::NetworkObject.
 */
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
  // One method serves both ends: the sending side stops here once the call is handed over, and
  // only the targeted client goes on to store and log the reason.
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

void NetworkSyncObject::SetPlayerTeam(const std::string& id, const std::string& team) {
  if (playersManager) playersManager->SetPlayerTeam(id, team);
}

void NetworkSyncObject::RemovePlayer(const std::string& id) {
  if (playersManager) playersManager->RemovePlayer(id);
}

void NetworkSyncObject::AddScore(int score, const std::string& id) {
  if (scoreManager) scoreManager->AddScore(score, id);
}

void NetworkSyncObject::AddDead(int dead, const std::string& id) {
  if (scoreManager) scoreManager->AddDead(dead, id);
}

void NetworkSyncObject::AddKillText(const std::string& killer, const std::string& victim, const std::string& killtype) {
  if (scoreManager) scoreManager->AddKillText(killer, victim, killtype);
}

void NetworkSyncObject::AddLog(const std::string& text) {
  if (chatLog) chatLog->AddLog(text);
}

NetworkSyncObject* Borvek::NetworkObject() {
  // Searches anew on each call and keeps nothing, so the result is null before the object is
  // spawned or without a current runtime. Callers have to test it.
  engine::Runtime* rt = engine::Runtime::Current();
  return rt ? rt->FindObjectOfType<NetworkSyncObject>() : nullptr;
}

}  // namespace borvek
