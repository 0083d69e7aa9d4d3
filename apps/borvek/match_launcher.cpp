#include "apps/borvek/match_launcher.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include "engine/net/network_client.h"
#include "engine/net/network_server.h"
#include "engine/runtime/runtime.h"
#include "game/core/game_manager.h"
#include "game/core/game_network.h"
#include "game/core/network_sync_object.h"
#include "game/core/player_connector.h"
#include "game/core/players_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {

// This machine's IPv4 addresses other than loopback, for the "join with" line.
std::vector<std::string> LocalAddresses() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN];
    auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
    if (std::string(text).rfind("127.", 0) != 0) out.push_back(text);
  }
  freeifaddrs(list);
  return out;
}

}  // namespace

MatchLauncher::MatchLauncher(engine::Runtime& runtime, Options options)
    : runtime_(runtime), options_(std::move(options)) {}

void MatchLauncher::OnUpdate() {
  // Once the scene with the game's managers has run its Starts (the player name is read from
  // the store by then): the first scene only opens the menu scene.
  if (!launched_ && (ReadyToLaunch() || ++framesWaited_ > kFramesToWait)) {
    launched_ = true;
    Launch();
  }
  WatchForFailure();
  if (!printedAddress_ && !options_.host.empty()) {
    GameNetwork* net = Borvek::Get().gameNetwork.get();
    if (net && net->server().active()) {
      printedAddress_ = true;
      std::string port = std::to_string(net->listeningPort());
      std::vector<std::string> addresses = LocalAddresses();
      if (addresses.empty()) addresses.push_back("127.0.0.1");
      std::string joins;
      for (const std::string& a : addresses) joins += (joins.empty() ? "" : "  or  ") + ("--join " + a + ":" + port);
      runtime_.log().Info("Hosting '" + options_.host + "' on port " + port + ": join with  " + joins);
    }
  }
  if (options_.verbose) PrintTableWhenChanged();
}

bool MatchLauncher::ReadyToLaunch() {
  if (!GameManager::Instance() || !Borvek::Get().gameNetwork) return false;
  // One frame of the scene has run, so its Starts have.
  if (sceneFrames_ < 1) {
    ++sceneFrames_;
    return false;
  }
  return true;
}

void MatchLauncher::Launch() {
  bool any = !options_.single.empty() || !options_.host.empty() || !options_.join.empty();
  GameManager* gm = GameManager::Instance();
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!any) {
    // The player goes on through the menus, with the name and the match maker given here.
    if (gm && options_.name) gm->UserName = *options_.name;
    if (net && !options_.lobby.empty()) net->lobbyUrl = options_.lobby;
    if (options_.spawn) PlayerConnector::SetFirstSpawnPoint(runtime_, *options_.spawn);
    return;
  }
  if (!gm || !net) return Fail("this scene has no GameManager and GameNetwork: no match can start from it");
  if (options_.name) gm->UserName = *options_.name;
  if (options_.spawn) PlayerConnector::SetFirstSpawnPoint(runtime_, *options_.spawn);
  if (options_.port) net->networkPort = *options_.port;
  if (!options_.lobby.empty()) net->lobbyUrl = options_.lobby;
  net->HostPassword = options_.password;
  net->password = options_.password;
  if (!options_.single.empty()) {
    gm->StartGame(options_.single, BorvekGameType::Single);
  } else if (!options_.host.empty()) {
    net->dedicatedServer = runtime_.application().isHeadless();
    gm->StartGame(options_.host, options_.online ? BorvekGameType::HostOnline : BorvekGameType::HostLan);
  } else {
    net->networkAddress = options_.join;
    if (options_.joinPort) net->networkPort = *options_.joinPort;
    gm->StartGame("", BorvekGameType::Connect);
  }
}

void MatchLauncher::OnSceneLoadFailed(const std::string& name) {
  if (launched_) Fail("the world '" + name + "' could not be loaded (its scene file is missing or broken)");
}

void MatchLauncher::WatchForFailure() {
  // Before the launch there is nothing to watch: the first scenes only open the menu, whose
  // network manager has started nothing yet.
  if (!launched_ || failed_ || started_ || runtime_.quitRequested()) return;
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!net) return;
  if (!options_.join.empty()) {
    engine::NetworkClient& client = net->client();
    if (client.isConnected()) {
      started_ = true;  // what happens later is the match's, not the command line's
    } else if (!client.active()) {
      // A name that does not resolve, a host that is not there, a refusal, no answer.
      const std::string why = client.lastError().empty() ? "the client could not start" : client.lastError();
      Fail("could not join " + options_.join + ": " + why);
    }
    return;
  }
  if (!options_.host.empty() && options_.online) {
    if (!net->matchCreateError.empty()) return Fail("the match could not be listed: " + net->matchCreateError);
    if (net->server().active()) started_ = true;
    return;
  }
  if (!options_.host.empty() || !options_.single.empty()) {
    // Started (or not) within Launch.
    if (!net->server().active()) return Fail("the match could not start (see the line above)");
    started_ = true;
  }
}

void MatchLauncher::Fail(const std::string& message) {
  failed_ = true;
  runtime_.log().Error("borvek: " + message);
  runtime_.RequestQuit(1);
}

void MatchLauncher::PrintTableWhenChanged() {
  NetworkSyncObject* sync = Borvek::NetworkObject();
  PlayersManager* table = sync ? sync->playersManager.get() : nullptr;
  if (!table || table->PlayersData == lastTable_) return;
  lastTable_ = table->PlayersData;
  std::vector<PlayerData> rows;
  std::vector<std::string> teams;
  ReadPlayerTable(lastTable_, rows, teams);
  std::string text = "Player table (" + std::to_string(rows.size()) + "):";
  for (const PlayerData& p : rows)
    text += " [" + p.ID + " " + p.Name + " score " + std::to_string(p.Score) + " deaths " + std::to_string(p.Dead) +
            (p.Team.empty() ? "" : " team " + p.Team) + "]";
  runtime_.log().Info(text);
}

}  // namespace borvek
