#pragma once
// The player object of a connection, until the player's character exists: it names the
// player's connection, tells the server who the player is and asks for the character.
#include <cstdint>
#include <string>

#include "engine/net/net_component.h"
#include "engine/runtime/math.h"

namespace engine {
class Runtime;
}

namespace borvek {

class PlayerConnector : public engine::NetComponent {
 public:
  engine::Ref<engine::GameObject> PlayingCharacter;  // synchronised, bit 1
  std::uint32_t NetID = 0;
  float SpawnwDelay = 1.0f;
  bool AutoSpawn = true;
  std::string ConnectID;  // synchronised, bit 2
  float timetmp = 0;

  PlayerConnector();
  void Start() override;
  void OnStartLocalPlayer() override;
  void OnStartClient() override;
  void Update() override;

  void GetNetID();
  void RequestSpawn(int spawnpoint);
  // The spawn point this process's first character asks for (-1: the host draws one). A
  // number the world has not is drawn at random by the host like -1.
  static void SetFirstSpawnPoint(engine::Runtime& runtime, int spawnpoint);
  void RequestSpawnWithTeam(const std::string& team, int spawnpoint);

  void CmdRequestSpawnPlayer(engine::Vector3 position, std::string connectid, std::string userid, std::string usename,
                             int characterindex, std::string characterkey, int spawn);
  void CmdRequestSpawnWithTeam(engine::Vector3 position, std::string connectid, std::string userid,
                               std::string usename, int characterindex, std::string characterkey, std::string team,
                               int spawn);
  void CmdTellServerMyInfo(std::string id, std::string username, std::string team, std::string gamekey);
  void CmdTellServerMyCharacter(engine::Ref<engine::GameObject> player);

  void NetworkPlayingCharacter(engine::GameObject* player);
  void NetworkConnectID(const std::string& id);
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

 private:
  void SpawnOnServer(const std::string& userid, const std::string& usename, int characterindex,
                     const std::string& characterkey, const std::string& team, int spawn);
  // The server's own identifier of this connector: never the one a client claims.
  std::string ServerConnectID() const { return std::to_string(netId()); }
  std::uint32_t pendingCharacter_ = 0;
  bool spawned_ = false;
};

// Whether `team` is one of the running mode's teams (the deathmatch mode's; none elsewhere).
bool TeamAllowed(const std::string& team);

}  // namespace borvek
