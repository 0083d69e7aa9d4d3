#include "apps/borvek/match_launcher.h"

#include "engine/net/network_server.h"
#include "engine/runtime/runtime.h"
#include "game/core/game_manager.h"
#include "game/core/game_network.h"
#include "game/core/network_sync_object.h"
#include "game/core/players_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

MatchLauncher::MatchLauncher(engine::Runtime& runtime, Options options)
    : runtime_(runtime), options_(std::move(options)) {}

void MatchLauncher::OnUpdate() {
  // The first frame has run every Start (the player name is read from the store by then).
  if (!launched_) {
    launched_ = true;
    Launch();
  }
  if (!printedAddress_ && !options_.host.empty()) {
    GameNetwork* net = Borvek::Get().gameNetwork.get();
    if (net && net->server().active()) {
      printedAddress_ = true;
      runtime_.log().Info("Hosting '" + options_.host + "' on port " + std::to_string(net->listeningPort()) +
                          ": join with  borvek --join <this machine's address>:" +
                          std::to_string(net->listeningPort()));
    }
  }
  if (options_.verbose) PrintTableWhenChanged();
}

void MatchLauncher::Launch() {
  bool any = !options_.single.empty() || !options_.host.empty() || !options_.join.empty();
  if (!any) return;
  GameManager* gm = GameManager::Instance();
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!gm || !net) {
    runtime_.log().Error("This scene has no GameManager and GameNetwork: no match can start from it");
    return;
  }
  if (options_.name) gm->UserName = *options_.name;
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
