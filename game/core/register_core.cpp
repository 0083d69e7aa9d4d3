/*
 * Ties the names used in data files to the session's component types and to the members those
 * files may set. RegisterCoreComponents makes one pass over the types, giving each its name and,
 * where it has settable members, a function that lists them. Members left out, such as timers,
 * flags and synchronised values, are run-time state the data does not reach. The same pass
 * registers the item components and installs the player service links, so one call prepares all of
 * it.
 */
#include "game/core/register_core.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/core/borvek_manager.h"
#include "game/core/character_manager.h"
#include "game/core/chat_log.h"
#include "game/core/connection_info.h"
#include "game/core/creative_mode.h"
#include "game/core/death_match_mod.h"
#include "game/core/game_manager.h"
#include "game/core/game_network.h"
#include "game/core/link_active.h"
#include "game/core/network_sync_object.h"
#include "game/core/player_connector.h"
#include "game/core/player_manager.h"
#include "game/core/players_manager.h"
#include "game/core/scene_manager.h"
#include "game/core/scene_utilities.h"
#include "game/core/score_manager.h"
#include "game/core/service_links_install.h"
#include "game/items/register_items.h"

namespace borvek {

namespace {

// Shared by the preset list and the two single heroes of CharacterManager, so a field added here
// becomes readable in all three. A preset without a CharacterPrefab cannot be spawned:
// InstantiatePlayer returns null for it.
void PresetFields(engine::data::Fields<CharacterPreset>& r) {
  r.Add("CharacterPrefab", &CharacterPreset::CharacterPrefab);
  r.Add("Icon", &CharacterPreset::Icon);
  r.Add("Name", &CharacterPreset::Name);
  r.Add("Description", &CharacterPreset::Description);
}

}  // namespace

// May be called repeatedly and from several threads: call_once runs the body once, and a caller
// arriving meanwhile waits until it has finished. If the body throws, the flag stays unset and the
// next call runs it again from the top.
void RegisterCoreComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::data::Register<BorvekManager>("BorvekManager",
                                          [](auto& f) { f.Add("GameKeyVersion", &BorvekManager::GameKeyVersion); });
    engine::data::Register<WorldManager>("WorldManager", [](auto& f) { f.Add("Id", &WorldManager::Id); });
    engine::data::Register<GameManager>("GameManager", [](auto& f) { f.Add("Team", &GameManager::Team); });
    // f is a generic parameter here, so the explicit template argument of Inherit needs the
    // `template` keyword to parse.
    engine::data::Register<GameNetwork>("GameNetwork", [](auto& f) {
      f.template Inherit<engine::NetworkManager>();
      f.Add("NetworkSyncObject", &GameNetwork::NetworkSyncObject);
      f.Add("HostNameFillter", &GameNetwork::HostNameFillter);
      f.Add("matchName", &GameNetwork::matchName);
      f.Add("lobbyUrl", &GameNetwork::lobbyUrl);
      f.Add("heartbeatSeconds", &GameNetwork::heartbeatSeconds);
    });
    engine::data::Register<NetworkSyncObject>("NetworkSyncObject", [](auto&) {});
    // The roster of the player's characters, which the menu fills and the match spawns from.
    engine::data::Register<CharacterManager>("CharacterManager", [](auto& f) {
      f.Add("CharacterIndex", &CharacterManager::CharacterIndex);
      // The order of this list matters: a spawn request names its character by index into it, and
      // InstantiatePlayer refuses an index outside 0 to size - 1.
      f.Records("CharacterPresets", &CharacterManager::CharacterPresets, PresetFields);
      f.Record("SurvivorHero", &CharacterManager::SurvivorHero, PresetFields);
      f.Record("CreativeHero", &CharacterManager::CreativeHero, PresetFields);
    });
    // Only the delay comes from data. The rows and teams are cleared on Awake and then filled by
    // the server's edits or the synchronised text.
    engine::data::Register<PlayersManager>("PlayersManager",
                                           [](auto& f) { f.Add("VersionCheckDelay", &PlayersManager::VersionCheckDelay); });
    engine::data::Register<ScoreManager>("ScoreManager", [](auto&) {});
    engine::data::Register<ChatLog>("ChatLog", [](auto& f) {
      f.Add("TextColor", &ChatLog::TextColor);
      f.Add("ShowTextDuration", &ChatLog::ShowTextDuration);
    });
    engine::data::Register<DeathMatchMod>("DeathMatchMod", [](auto& f) {
      f.Add("TeamA", &DeathMatchMod::TeamA);
      f.Add("TeamB", &DeathMatchMod::TeamB);
    });
    // The strings are the names the data files use, odd spellings included. Correcting one here
    // alone would cut it off from the files that still carry the old spelling.
    engine::data::Register<PlayerConnector>("PlayerConnector", [](auto& f) {
      f.Add("SpawnwDelay", &PlayerConnector::SpawnwDelay);
      f.Add("AutoSpawn", &PlayerConnector::AutoSpawn);
    });
    // SavePlayer, AutoRespawn and AskForRespawn are copied in Start, and Reset returns to those
    // copies, so the values set here are the ones a match falls back to. AutoRespawnDelay counts
    // in seconds from the last frame the character was alive: with 3, a player last alive at 10 is
    // revived once the clock passes 13.
    engine::data::Register<PlayerManager>("PlayerManager", [](auto& f) {
      f.Add("AutoRespawnDelay", &PlayerManager::AutoRespawnDelay);
      f.Add("AutoRespawn", &PlayerManager::AutoRespawn);
      f.Add("AskForRespawn", &PlayerManager::AskForRespawn);
      f.Add("SaveInterval", &PlayerManager::SaveInterval);
      f.Add("SavePlayer", &PlayerManager::SavePlayer);
    });
    engine::data::Register<ConnectionInfo>("ConnectionInfo", [](auto& f) {
      f.Add("PortText", &ConnectionInfo::PortText);
      f.Add("PaasswordText", &ConnectionInfo::PaasswordText);
      f.Add("ServerIPText", &ConnectionInfo::ServerIPText);
      f.Add("ServerNameText", &ConnectionInfo::ServerNameText);
      f.Add("ServerNameFillterText", &ConnectionInfo::ServerNameFillterText);
    });
    engine::data::Register<ConnectingEvent>("ConnectingEvent", [](auto& f) {
      f.Add("TextInfo", &ConnectingEvent::TextInfo);
      f.Add("Timeout", &ConnectingEvent::Timeout);
      f.Add("Preloading", &ConnectingEvent::Preloading);
    });
    engine::data::Register<SceneManager>("SceneManager", [](auto& f) {
      // Nested records: each entry of LevelPresets is read through the inner function, whose own
      // parameter r stands for one preset's fields, not the manager's.
      f.Records("LevelPresets", &SceneManager::LevelPresets, [](auto& r) {
        r.Add("LevelName", &LevelPreset::LevelName);
        r.Add("Detail", &LevelPreset::Detail);
        r.Add("SceneName", &LevelPreset::SceneName);
        r.Add("Icon", &LevelPreset::Icon);
      });
    });
    // An unset bed is valid: the spawn point then stays at the position it had on Start.
    engine::data::Register<RespawnSwitch>("RespawnSwitch", [](auto& f) { f.Add("bed", &RespawnSwitch::bed); });
    engine::data::Register<Loader>("Loader", [](auto& f) { f.Add("loader", &Loader::loader); });
    engine::data::Register<Logger>("Logger");
    engine::data::Register<NextScene>("NextScene", [](auto& f) { f.Add("SceneName", &NextScene::SceneName); });
    // May stay empty, in which case the destroyed object leaves nothing behind.
    engine::data::Register<OnDestroyObject>("OnDestroyObject",
                                            [](auto& f) { f.Add("DestroyPrefab", &OnDestroyObject::DestroyPrefab); });
    engine::data::Register<GameObjectDieAfter>(
        "GameObjectDieAfter", [](auto& f) { f.Add("dieAfterSeconds", &GameObjectDieAfter::dieAfterSeconds); });
    // Placing costs nothing in the creative world.
    engine::data::Register<CreativeMode>("CreativeMode");
    engine::data::Register<DestThis>("DestThis", [](auto& f) { f.Add("time", &DestThis::time); });
    engine::data::Register<DontDestory>("DontDestory");
    engine::data::Register<ActiveDisable>("ActiveDisable", [](auto& f) { f.Add("hud", &ActiveDisable::hud); });
    // A world item: the item fields come first.
    RegisterItemComponents();
    engine::data::Register<LinkActive>("LinkActive", [](auto& f) {
      f.template Inherit<ItemData>();
      f.Add("Link", &LinkActive::Link);
    });
    // The settings and start-up services reach the playing character through these.
    InstallPlayerServiceLinks();
  });
}

}  // namespace borvek
