#include "game/core/score_manager.h"

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "game/core/game_manager.h"
#include "game/core/network_sync_object.h"
#include "game/core/players_manager.h"
#include "game/shared/borvek.h"
#include "game/shared/provided.h"

namespace borvek {

void ScoreManager::Start() { guiBadgeManager = FindProvidedInScene<KillFeed>(runtime()); }

void ScoreManager::Update() {
  if (engine::input::GetKeyDown(engine::Key::Tab) && Borvek::Get().gameManager) Toggle = !Toggle;
}

void ScoreManager::UpdatePlayerScore(const std::string& id, int score, int dead) {
  // Clients see every death too; only the server's count stands.
  if (!isServer()) return;
  NetworkSyncObject* sync = Borvek::NetworkObject();
  if (!sync || !sync->playersManager) return;
  sync->playersManager->AddScore(id, score, dead);
}

void ScoreManager::AddKillText(const std::string& killer, const std::string& victim, const std::string& killtype) {
  if (!guiBadgeManager) guiBadgeManager = FindProvidedInScene<KillFeed>(runtime());
  NetworkSyncObject* sync = Borvek::NetworkObject();
  if (!sync || !sync->playersManager || !guiBadgeManager) return;
  auto nameOf = [&](const std::string& id) {
    std::string name = sync->playersManager->GetPlayerData(id).Name;
    return name.empty() ? std::string("N/A") : name;
  };
  // The kind may come from a client's own death report: no markup of its own in the badge.
  guiBadgeManager->PushKillText(nameOf(killer), nameOf(victim), CleanTableText(killtype));
}

}  // namespace borvek
