#pragma once
// The game's network manager: hosting and joining, the match list, the per-match password,
// the one spawn of the shared sync object, and the server's spawn helpers.
#include <optional>
#include <string>
#include <vector>

#include "engine/net/lobby/match_info.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"

namespace engine {
class NetworkConnection;
}

namespace borvek {

class GameNetwork : public engine::Component {
 public:
  std::vector<engine::MatchInfoSnapshot> MatchListResponse;
  std::optional<engine::MatchInfoSnapshot> MatchSelected;
  std::string HostPassword;
  std::string HostNameFillter;

  void HostGameSolo(const std::string& levelname);
  void HostGame(const std::string& levelname, bool online);
  void JoinGame();
  void Disconnect();
  void FindInternetMatch();

  // ---- server helpers ----
  void RequestSpawnPlayer(const engine::Vector3& position, const std::string& connectid, const std::string& userid,
                          const std::string& usename, int characterindex, const std::string& characterkey,
                          const std::string& team, int spawnpoint, engine::NetworkConnection* conn);
  engine::GameObject* RequestSpawnObject(const engine::GameObject* prefab, const engine::Vector3& position,
                                         const engine::Quaternion& rotation);
  engine::GameObject* RequestSpawnItem(const engine::GameObject* prefab, int numtag, int num,
                                       const engine::Vector3& position, const engine::Quaternion& rotation);
  engine::GameObject* RequestSpawnBackpack(const engine::GameObject* prefab, const std::string& backpackdata,
                                           const engine::Vector3& position, const engine::Quaternion& rotation);
};

}  // namespace borvek
