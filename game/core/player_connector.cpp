/*
 * Takes a player from connecting to owning a character. The local client derives ConnectID,
 * announces its name and team, and after a delay asks for a character or reports the one it
 * already plays. Each Cmd method has two halves: SendCommand forwards the call from the client,
 * and the rest of the body runs on the server. There the connection's own identifier replaces the
 * claimed one and texts are cleaned before use. SpawnOnServer then has GameNetwork make the
 * character and removes the connector.
 */
#include "game/core/player_connector.h"

#include "engine/net/net_object.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "game/core/character_manager.h"
#include "game/characters/character_system.h"
#include "game/core/death_match_mod.h"
#include "game/core/game_manager.h"
#include "game/core/game_network.h"
#include "game/core/network_sync_object.h"
#include "game/core/player_manager.h"
#include "game/core/players_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {
// The -1 is passed on unchanged as the spawn point when SetFirstSpawnPoint was not called for this
// runtime.
struct FirstSpawn {
  int point = -1;
};
engine::RuntimeLocal<FirstSpawn> firstSpawnPoint;
}

void PlayerConnector::SetFirstSpawnPoint(engine::Runtime& runtime, int spawnpoint) {
  firstSpawnPoint.Get(runtime).point = spawnpoint;
}

// False whenever no death match is running, so both server paths that call it blank the team in
// other modes.
bool TeamAllowed(const std::string& team) {
  engine::Runtime* rt = engine::Runtime::Current();
  return rt && DeathMatchMod::Running(*rt) && DeathMatchMod::IsTeam(team);
}

PlayerConnector::PlayerConnector() {
  RegisterCommand("CmdRequestSpawnPlayer", &PlayerConnector::CmdRequestSpawnPlayer);
  RegisterCommand("CmdRequestSpawnWithTeam", &PlayerConnector::CmdRequestSpawnWithTeam);
  RegisterCommand("CmdTellServerMyInfo", &PlayerConnector::CmdTellServerMyInfo);
  RegisterCommand("CmdTellServerMyCharacter", &PlayerConnector::CmdTellServerMyCharacter);
}

// Starts the wait that Update measures against SpawnwDelay.
void PlayerConnector::Start() { timetmp = static_cast<float>(runtime().time().time()); }

void PlayerConnector::OnStartLocalPlayer() { GetNetID(); }

void PlayerConnector::OnStartClient() {
  // A character announced before it existed here resolves now.
  if (!PlayingCharacter && pendingCharacter_ != 0)
    if (auto* system = engine::NetworkSystem::Find(runtime()))
      PlayingCharacter = system->FindGameObject(pendingCharacter_);
}

void PlayerConnector::GetNetID() {
  if (!isClient()) return;
  NetID = netId();
  // The decimal text of the network id, so id 12 becomes "12". Update stays idle until this is
  // filled, and the server later sends its own value through NetworkConnectID.
  ConnectID = std::to_string(NetID);
  GameManager* gm = GameManager::Instance();
  CmdTellServerMyInfo(ConnectID, gm ? gm->UserName : "", gm ? gm->Team : "", Borvek::Get().GameKeyVersion);
}

void PlayerConnector::Update() {
  if (!isLocalPlayer() || ConnectID.empty()) return;
  PlayerManager* pm = Borvek::Get().playerManager.get();
  if (!PlayingCharacter && pm && pm->PlayingCharacter) {
    engine::GameObject& character = pm->PlayingCharacter->gameObject();
    // Setting the field here keeps the command from being sent again on the next frame and also
    // switches off the automatic request below.
    PlayingCharacter = &character;
    CmdTellServerMyCharacter(engine::Ref<engine::GameObject>(&character));
  }
  if (GameManager* gm = GameManager::Instance()) gm->PlayerID = ConnectID;
  float now = static_cast<float>(runtime().time().time());
  // The comparison is strict: with timetmp at 10 and a delay of 2, the request goes out on the
  // first frame later than 12. Resetting timetmp afterwards makes a connector that is still around
  // wait the full delay again.
  if (!PlayingCharacter && AutoSpawn && now > timetmp + SpawnwDelay) {
    RequestSpawn(firstSpawnPoint.Get(runtime()).point);
    timetmp = now;
  }
}

void PlayerConnector::RequestSpawn(int spawnpoint) {
  GameManager* gm = GameManager::Instance();
  CharacterManager* cm = Borvek::Get().characterManager.get();
  CmdRequestSpawnPlayer(engine::Vector3(0), ConnectID, gm ? gm->UserID : "", gm ? gm->UserName : "",
                        cm ? cm->CharacterIndex : 0, gm ? gm->CharacterKey : "", spawnpoint);
  // One request per connector: the local copy goes now.
  if (!isServer()) runtime().Destroy(gameObject());
}

void PlayerConnector::RequestSpawnWithTeam(const std::string& team, int spawnpoint) {
  GameManager* gm = GameManager::Instance();
  CharacterManager* cm = Borvek::Get().characterManager.get();
  CmdRequestSpawnWithTeam(engine::Vector3(0), ConnectID, gm ? gm->UserID : "", gm ? gm->UserName : "",
                          cm ? cm->CharacterIndex : 0, gm ? gm->CharacterKey : "", team, spawnpoint);
  // Must follow the command, which is sent through this object. On a server the command body has
  // already run and SpawnOnServer removes the connector itself.
  if (!isServer()) runtime().Destroy(gameObject());
}

void PlayerConnector::CmdRequestSpawnPlayer(engine::Vector3 position, std::string connectid, std::string userid,
                                            std::string usename, int characterindex, std::string characterkey,
                                            int spawn) {
  if (!SendCommand(&PlayerConnector::CmdRequestSpawnPlayer, position, connectid, userid, usename, characterindex,
                   characterkey, spawn))
    return;
  // The position and the claimed connectid go no further; SpawnOnServer works with
  // ServerConnectID(). The empty team means none was asked for.
  SpawnOnServer(userid, usename, characterindex, characterkey, "", spawn);
}

void PlayerConnector::CmdRequestSpawnWithTeam(engine::Vector3 position, std::string connectid, std::string userid,
                                              std::string usename, int characterindex, std::string characterkey,
                                              std::string team, int spawn) {
  if (!SendCommand(&PlayerConnector::CmdRequestSpawnWithTeam, position, connectid, userid, usename, characterindex,
                   characterkey, team, spawn))
    return;
  SpawnOnServer(userid, usename, characterindex, characterkey, team, spawn);
}

void PlayerConnector::SpawnOnServer(const std::string& userid, const std::string& usename, int characterindex,
                                    const std::string& characterkey, const std::string& team, int spawn) {
  if (spawned_) return;  // one character per connector, whatever a client repeats
  // Set before the attempt, so a spawn that fails is not tried again through this connector.
  spawned_ = true;
  std::string cleanTeam = CleanTableText(team);
  if (!TeamAllowed(cleanTeam)) cleanTeam.clear();
  if (GameNetwork* net = Borvek::Get().gameNetwork.get())
    net->RequestSpawnPlayer(engine::Vector3(0), ServerConnectID(), userid, CleanTableText(usename), characterindex,
                            CleanTableText(characterkey, 64), cleanTeam, spawn, connectionToClient());
  // An active server has to remove the object through the network layer, so that clients drop
  // their copies as well. It comes after the spawn request, when the connection can already have
  // its character as player object.
  if (auto* system = engine::NetworkSystem::Find(runtime()); system && system->server().active()) {
    system->server().Destroy(gameObject());
  } else {
    runtime().Destroy(gameObject());
  }
}

void PlayerConnector::CmdTellServerMyInfo(std::string id, std::string username, std::string team,
                                          std::string gamekey) {
  if (!SendCommand(&PlayerConnector::CmdTellServerMyInfo, id, username, team, gamekey)) return;
  // The row is keyed by the server's own identifier of this connection, never the claimed one.
  std::string serverId = ServerConnectID();
  // Replaces the id the client worked out for itself and syncs the server's value to the clients.
  NetworkConnectID(serverId);
  std::string cleanTeam = CleanTableText(team);
  if (!TeamAllowed(cleanTeam)) cleanTeam.clear();
  if (NetworkSyncObject* sync = Borvek::NetworkObject(); sync && sync->playersManager)
    sync->playersManager->UpdatePlayerInfo(serverId, 0, 0, CleanTableText(username), cleanTeam, gamekey, true);
  engine::LogInfo(serverId + " has connect to the server");
}

void PlayerConnector::CmdTellServerMyCharacter(engine::Ref<engine::GameObject> player) {
  if (!SendCommand(&PlayerConnector::CmdTellServerMyCharacter, player)) return;
  engine::GameObject* object = player.get();
  auto* identity = object ? object->GetComponent<engine::NetObject>() : nullptr;
  // Refuses a null object, one without a NetObject and one owned by another connection. The last
  // test is needed because two null connections would compare equal.
  if (!identity || identity->connectionToClient() != connectionToClient() || !connectionToClient()) {
    engine::LogError("CmdTellServerMyCharacter: refused an object that connection does not own");
    return;
  }
  NetworkPlayingCharacter(object);
}

void PlayerConnector::NetworkPlayingCharacter(engine::GameObject* player) {
  engine::Ref<engine::GameObject> value(player);
  // Goes through SetSyncValue because a plain assignment would not mark the change for sending.
  // Each synced field has its own bit: 1 here, 2 for ConnectID.
  SetSyncValue(PlayingCharacter, value, 1);
}

void PlayerConnector::NetworkConnectID(const std::string& id) { SetSyncValue(ConnectID, id, 2); }

void PlayerConnector::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  // OnDeserialize must read the fields in this same order, PlayingCharacter and then ConnectID, or
  // one would be decoded from the other's bytes.
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 2)(PlayingCharacter)(ConnectID);
}

void PlayerConnector::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::SyncReader(reader, initialState, 1)(PlayingCharacter)(ConnectID);
}

}  // namespace borvek
