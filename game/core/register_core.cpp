#include "game/core/register_core.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/core/borvek_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_network.h"
#include "game/core/network_sync_object.h"
#include "game/core/player_connector.h"
#include "game/core/player_manager.h"
#include "game/core/players_manager.h"

namespace borvek {

void RegisterCoreComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::data::Register<BorvekManager>("BorvekManager",
                                          [](auto& f) { f.Add("GameKeyVersion", &BorvekManager::GameKeyVersion); });
    engine::data::Register<WorldManager>("WorldManager", [](auto& f) { f.Add("Id", &WorldManager::Id); });
    engine::data::Register<GameManager>("GameManager", [](auto& f) { f.Add("Team", &GameManager::Team); });
    engine::data::Register<GameNetwork>("GameNetwork", [](auto& f) {
      f.Add("onlineScene", &GameNetwork::onlineScene);
      f.Add("offlineScene", &GameNetwork::offlineScene);
      f.Add("networkAddress", &GameNetwork::networkAddress);
      f.Add("networkPort", &GameNetwork::networkPort);
      f.Add("maxConnections", &GameNetwork::maxConnections);
      f.Add("playerTemplate", &GameNetwork::playerTemplate);
      f.Add("spawnableTemplates", &GameNetwork::spawnableTemplates);
      f.Add("NetworkSyncObject", &GameNetwork::NetworkSyncObject);
      f.Add("HostNameFillter", &GameNetwork::HostNameFillter);
      f.Add("matchName", &GameNetwork::matchName);
      f.Add("lobbyUrl", &GameNetwork::lobbyUrl);
      f.Add("heartbeatSeconds", &GameNetwork::heartbeatSeconds);
    });
    engine::data::Register<NetworkSyncObject>("NetworkSyncObject", [](auto&) {});
    engine::data::Register<PlayersManager>("PlayersManager",
                                           [](auto& f) { f.Add("VersionCheckDelay", &PlayersManager::VersionCheckDelay); });
    engine::data::Register<PlayerConnector>("PlayerConnector", [](auto& f) {
      f.Add("SpawnwDelay", &PlayerConnector::SpawnwDelay);
      f.Add("AutoSpawn", &PlayerConnector::AutoSpawn);
    });
    engine::data::Register<PlayerManager>("PlayerManager", [](auto& f) {
      f.Add("AutoRespawnDelay", &PlayerManager::AutoRespawnDelay);
      f.Add("AutoRespawn", &PlayerManager::AutoRespawn);
      f.Add("AskForRespawn", &PlayerManager::AskForRespawn);
      f.Add("SaveInterval", &PlayerManager::SaveInterval);
      f.Add("SavePlayer", &PlayerManager::SavePlayer);
    });
    engine::data::Register<RespawnSwitch>("RespawnSwitch", [](auto& f) { f.Add("bed", &RespawnSwitch::bed); });
  });
}

}  // namespace borvek
