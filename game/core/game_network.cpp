/*
 * Hosts, joins and leaves matches on top of engine::NetworkManager, and spawns networked objects
 * for the server. Online play goes through a lobby client that is made on demand and polled from
 * Update. Its answers arrive as callbacks: a created match starts the host and its heartbeat, a
 * joined one supplies the address and port for StartClient. MatchSelected decides whether JoinGame
 * asks the match maker or connects straight to networkAddress. The password has to be stored
 * before either side starts, because the handshake checks it.
 */
#include "game/core/game_network.h"

#include "engine/net/lobby/lobby_client.h"
#include "engine/net/network_client.h"
#include "engine/net/network_connection.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/core/network_sync_object.h"
#include "game/core/player_connector.h"
#include "game/core/players_manager.h"
#include "game/core/player_manager.h"
#include "game/items/item_backpack.h"
#include "game/items/item_data.h"
#include "game/shared/borvek.h"
#include "game/core/game_manager.h"
#include "game/core/screen_links.h"

namespace borvek {

namespace {
// How long a quitting host waits for the match maker's last answers.
constexpr std::chrono::milliseconds kGoodbyeLimit{2000};
}  // namespace

GameNetwork::GameNetwork(const GameNetwork& other) = default;
GameNetwork& GameNetwork::operator=(const GameNetwork& other) = default;
GameNetwork::~GameNetwork() = default;

// Builds the client on first use and again when lobbyUrl no longer equals the address it was made
// with. A replaced client may be freed, so fetch it through here each time instead of keeping the
// reference.
engine::LobbyClient& GameNetwork::MatchMaker() {
  if (!*lobby_ || (*lobby_)->baseUrl() != lobbyUrl) *lobby_ = std::make_shared<engine::LobbyClient>(lobbyUrl);
  return **lobby_;
}

void GameNetwork::Update() {
  // Tests the pointer instead of calling MatchMaker(), which would create a client in games that
  // never use the lobby.
  if (*lobby_) (*lobby_)->Poll();
}

void GameNetwork::OnDestroy() {
  if (*lobby_) {
    // Read before DestroyMatch, so the error below depends on whether there was a match to remove
    // and not on what the client holds after the request.
    const bool listed = (*lobby_)->createdMatch().valid();
    if (listed) (*lobby_)->DestroyMatch();
    // The worker is cut short when the client goes: without the wait a quitting host's match
    // stayed listed (players saw it and could not join) until it expired.
    if (!(*lobby_)->Settle(kGoodbyeLimit) && listed)
      engine::LogError("The match maker did not confirm the match's removal");
  }
  NetworkManager::OnDestroy();
}

// ---------------------------------------------------------------- starting and leaving

void GameNetwork::HostGameSolo(const std::string& levelname) {
  onlineScene = levelname;
  MatchSelected.reset();
  maxConnections = 1;
  acceptRemoteClients = false;  // a private world opens no socket
  // Drops a password left over from an earlier hosted or joined match.
  password.clear();
  StartHost();
}

void GameNetwork::HostGame(const std::string& levelname, bool online) {
  onlineScene = levelname;
  MatchSelected.reset();
  acceptRemoteClients = true;
  // A password makes the match private on the local network too: clients prove it in the handshake.
  password = HostPassword;
  // Online, nothing starts yet: OnMatchCreate starts the host once the match maker has accepted,
  // so a refused listing leaves no host running. A local match has nobody to wait for and starts
  // at once.
  if (online) {
    MatchMaker().CreateMatch(matchName, maxConnections, true, HostPassword, "", networkPort,
                             [this](bool ok, const std::string& info, const engine::MatchInfo& match) {
                               OnMatchCreate(ok, info, match);
                             });
  } else {
    StartHostOrServer();
  }
  engine::LogInfo("Host game Max" + std::to_string(maxConnections));
}

// There are three ways in. A selected private match needs a password first, a selected public one
// goes to the match maker with an empty password, and with no selection the client connects
// directly to networkAddress.
void GameNetwork::JoinGame() {
  if (MatchSelected && MatchSelected->isPrivate) {
    engine::LogInfo("Need password");
    if (Questions* popup = Borvek::Get().questions.get()) {
      popup->AskingPassword(
          "need password ",
          [this] {
            // Looked up again instead of captured, because the dialog may be gone by the time the
            // player answers. In that case the typed password counts as empty.
            Questions* asked = Borvek::Get().questions.get();
            const std::string typed = asked ? asked->TypedPassword() : "";
            if (asked) asked->HidePassword();
            JoinMatchThroughMaker(typed);
          },
          [this] {
            Disconnect();
            MatchSelected.reset();
            if (Questions* asked = Borvek::Get().questions.get()) asked->HidePassword();
          });
    } else if (!password.empty()) {
      // No question without a popup; a password given beforehand (the command line) answers it.
      JoinMatchThroughMaker(password);
    }
    engine::LogInfo("Connecting to matchMaker");
    // The return is needed although the question may still be open: falling through would find
    // MatchSelected set and join at once with an empty password.
    return;
  }
  if (MatchSelected) {
    JoinMatchThroughMaker("");
    engine::LogInfo("Connecting to matchMaker");
    return;
  }
  StartClient();
  engine::LogInfo("Connecting to IP : " + networkAddress);
}

void GameNetwork::JoinSelectedWithPassword(const std::string& typed) {
  if (!MatchSelected) return;
  JoinMatchThroughMaker(typed);
}

void GameNetwork::JoinMatchThroughMaker(const std::string& matchPassword) {
  // Checked again because the selection can be cleared while the password dialog is open, for
  // instance by Disconnect or by hosting a game.
  if (!MatchSelected) return;
  // The host checks the password again in the handshake.
  password = matchPassword;
  MatchMaker().JoinMatch(MatchSelected->networkId, matchPassword,
                         [this](bool ok, const std::string& info, const engine::MatchInfo& match) {
                           OnMatchJoined(ok, info, match);
                         });
}

void GameNetwork::Disconnect() {
  MatchSelected.reset();
  if (*lobby_) {
    if ((*lobby_)->createdMatch().valid()) (*lobby_)->DestroyMatch();
  }
  // The heartbeat is cancelled before Stop, so no beat is left scheduled for a match that was just
  // withdrawn. Zero means none is scheduled, which makes a second Disconnect harmless here.
  if (heartbeat_) CancelInvoke(heartbeat_);
  heartbeat_ = 0;
  Stop();
  engine::LogInfo("ss");
}

void GameNetwork::FindInternetMatch() {
  MatchListResponse.clear();
  MatchMaker().ListMatches(0, 50, HostNameFillter,
                           [this](bool ok, const std::string& info, const std::vector<engine::MatchInfoSnapshot>& list) {
                             OnMatchList(ok, info, list);
                           });
}

void GameNetwork::GameSelected(const engine::MatchInfoSnapshot& match) {
  engine::LogInfo("Select Game");
  // Stores a copy, so the choice survives when a refresh clears or replaces MatchListResponse.
  MatchSelected = match;
  if (match.isPrivate) engine::LogInfo("Is private ");
}

void GameNetwork::GetStartMatchMaker(bool active) {
  if (active) {
    // Called only for its side effect of creating the client. The other branch lets go of it, and
    // the next use of MatchMaker() makes a new one.
    MatchMaker();
  } else {
    lobby_->reset();
  }
}

// ---------------------------------------------------------------- match maker answers

void GameNetwork::OnMatchCreate(bool success, const std::string& extendedInfo, const engine::MatchInfo& matchInfo) {
  if (!success || !matchInfo.valid()) {
    engine::LogError("Create match failed");
    // The fallback text keeps matchCreateError non-empty after a failure, since an empty string is
    // how readers tell that nothing went wrong.
    matchCreateError = extendedInfo.empty() ? "the match maker did not make the match" : extendedInfo;
    return;
  }
  matchCreateError.clear();
  engine::LogInfo("Create match succeeded " + std::to_string(matchInfo.networkId) + " port:" +
                  std::to_string(matchInfo.port) + " domain:" + std::to_string(matchInfo.domain));
  // Clients reach the host directly at the address the match maker saw.
  if (StartHostOrServer() && heartbeatSeconds > 0)
    heartbeat_ = InvokeRepeating([this] { Heartbeat(); }, heartbeatSeconds, heartbeatSeconds);
}

// The result tells OnMatchCreate whether a server is really running and a heartbeat is worth
// scheduling.
bool GameNetwork::StartHostOrServer() { return dedicatedServer ? StartServer() : StartHost(); }

// Scheduled by OnMatchCreate every heartbeatSeconds (5 by default; zero or less turns it off)
// until Disconnect cancels it. The server may stop in some other way in between, so each beat
// checks that it is still active before reporting the connection count.
void GameNetwork::Heartbeat() {
  if (!*lobby_ || !server().active()) return;
  (*lobby_)->Heartbeat(server().connectionCount());
}

void GameNetwork::OnMatchList(bool success, const std::string&, const std::vector<engine::MatchInfoSnapshot>& matchList) {
  // Stored before success is looked at, so a failed answer replaces the previous list as well.
  MatchListResponse = matchList;
  // Answered, even when empty or failed: the list is drawn now.
  if (GameManager* gm = Borvek::Get().gameManager.get()) gm->IsRefreshing = false;
  if (!success) {
    engine::LogError("Couldn't connect to match maker");
    return;
  }
  if (matchList.empty()) {
    engine::LogInfo("No matches in requested room!");
    return;
  }
  engine::LogInfo("Server lists ");
  for (const auto& m : matchList)
    engine::LogInfo("Game " + m.name + " " + std::to_string(m.currentSize) + "/" + std::to_string(m.maxSize) +
                    " (Private)" + (m.isPrivate ? "True" : "False"));
}

void GameNetwork::OnMatchJoined(bool success, const std::string& extendedInfo, const engine::MatchInfo& matchInfo) {
  engine::LogInfo(std::string("Connecting success ") + (success ? "True" : "False") + " " + extendedInfo + " " +
                  matchInfo.ToString());
  // A reported success with an invalid match counts as a failure too, as there would be no usable
  // address to connect to.
  if (!success || !matchInfo.valid()) {
    if (Questions* popup = Borvek::Get().questions.get()) popup->Asking("Connecting failed", [this] { Disconnect(); }, nullptr);
    return;
  }
  // StartClient connects to these two values, so they must be set first. They keep the match's
  // address and port afterwards.
  networkAddress = matchInfo.address;
  networkPort = matchInfo.port;
  StartClient();
  engine::LogInfo("Connected!");
}

// ---------------------------------------------------------------- network layer callbacks

void GameNetwork::OnServerReady(engine::NetworkConnection& conn) {
  if (server().active()) {
    engine::LogInfo("Server is Initialized!");
    // The first connection to become ready brings the shared object into the world; later ones
    // find it through Borvek::NetworkObject() and skip this. It runs ahead of the base handler, so
    // the object already exists when that one deals with the connection.
    if (!NetworkSyncObject.empty() && !Borvek::NetworkObject()) {
      if (engine::GameObject* original = NetworkSyncObject.Get(runtime())) {
        engine::GameObject* sync = runtime().Instantiate(*original, engine::Vector3(0), engine::math::kIdentity);
        if (sync) server().Spawn(*sync);
      }
    }
  }
  NetworkManager::OnServerReady(conn);
}

void GameNetwork::OnServerDisconnect(engine::NetworkConnection& conn) {
  // A player who leaves before having a character still has a row: take it out here. A
  // character takes its own row with it when the layer removes it.
  if (engine::GameObject* player = conn.playerObject())
    if (auto* connector = player->GetComponent<PlayerConnector>(); connector && !connector->ConnectID.empty())
      if (borvek::NetworkSyncObject* sync = Borvek::NetworkObject(); sync && sync->playersManager)
        sync->playersManager->RemovePlayer(connector->ConnectID);
  // What the player dropped stays (at most its cap); its record goes.
  dropLedgers_->erase(conn.connectionId());
  // The base handler comes last because the row lookup above still needs the connection's player
  // object, which the layer may remove.
  NetworkManager::OnServerDisconnect(conn);
}

void GameNetwork::OnClientError(engine::NetworkConnection* conn, const std::string& reason) {
  NetworkManager::OnClientError(conn, reason);
  if (Questions* popup = Borvek::Get().questions.get()) popup->Asking("Connecting failed", [this] { Disconnect(); }, nullptr);
}

void GameNetwork::OnStopServer() {
  // The last save of what was built, while it still stands.
  for (engine::Component* part : runtime().FindObjectsOfType<engine::Component>())
    if (auto* save = dynamic_cast<StopSave*>(part)) save->SaveBeforeStop();
  // Also covers a server that is stopped without going through Disconnect, which would otherwise
  // leave the match listed.
  if (*lobby_ && (*lobby_)->createdMatch().valid()) (*lobby_)->DestroyMatch();
  NetworkManager::OnStopServer();
}

// ---------------------------------------------------------------- server helpers

void GameNetwork::RequestSpawnPlayer(const engine::Vector3&, const std::string& connectid, const std::string& userid,
                                     const std::string& usename, int characterindex, const std::string& characterkey,
                                     const std::string& team, int spawnpoint, engine::NetworkConnection* conn) {
  // The position argument is ignored; PlayerManager gets the team and spawnpoint instead.
  PlayerManager* pm = Borvek::Get().playerManager.get();
  engine::GameObject* character =
      pm ? pm->InstantiatePlayer(connectid, userid, usename, characterkey, characterindex, team, spawnpoint) : nullptr;
  if (!character) {
    engine::LogError("The character of player " + connectid + " could not be made");
    // Only the client that asked is told. Without a connection or a sync object the log line above
    // is the sole trace.
    if (borvek::NetworkSyncObject* sync = Borvek::NetworkObject(); sync && conn)
      sync->TargetSpawnFailed(conn, "Your character could not be made");
    return;
  }
  // Set before the character goes onto the network below, so that it is spawned with its id
  // already in place.
  if (auto* cs = character->GetComponent<CharacterSystem>()) cs->NetworkID(connectid);
  if (borvek::NetworkSyncObject* sync = Borvek::NetworkObject(); sync && sync->playersManager)
    sync->playersManager->SetPlayerTeam(connectid, team);
  // With a connection, the character takes over from the PlayerConnector as that connection's
  // player object, which lets the caller destroy the connector afterwards. Without one, it is
  // spawned with no owning player.
  if (conn) {
    server().ReplacePlayerForConnection(*conn, *character);
  } else {
    server().Spawn(*character);
  }
}

engine::GameObject* GameNetwork::RequestSpawnObject(const engine::GameObject* prefab, const engine::Vector3& position,
                                                    const engine::Quaternion& rotation) {
  if (!prefab) return nullptr;
  engine::GameObject* copy = runtime().Instantiate(*prefab, position, rotation);
  if (!copy) return nullptr;
  // With no active server the copy is still returned, but it exists on this machine only.
  if (server().active()) {
    server().Spawn(*copy);
  } else {
    engine::LogInfo("NETWORK NOT IS");
  }
  return copy;
}

engine::GameObject* GameNetwork::RequestSpawnItem(const engine::GameObject* prefab, int numtag, int num,
                                                  const engine::Vector3& position, const engine::Quaternion& rotation) {
  if (!prefab) return nullptr;
  engine::GameObject* copy = runtime().Instantiate(*prefab, position, rotation);
  if (!copy) return nullptr;
  // The tag and amount are filled in before Spawn, so clients do not first see the prefab's own
  // values.
  if (auto* item = copy->GetComponent<ItemData>()) item->SetupDrop(numtag, num);
  server().Spawn(*copy);
  return copy;
}

engine::GameObject* GameNetwork::RequestSpawnBackpack(const engine::GameObject* prefab, const std::string& backpackdata,
                                                      const engine::Vector3& position,
                                                      const engine::Quaternion& rotation) {
  if (!prefab) return nullptr;
  engine::GameObject* copy = runtime().Instantiate(*prefab, position, rotation);
  if (!copy) return nullptr;
  // As with items, the contents must be in place before Spawn announces the object.
  if (auto* backpack = copy->GetComponent<ItemBackpack>()) backpack->SetDropItem(backpackdata);
  server().Spawn(*copy);
  return copy;
}

}  // namespace borvek
