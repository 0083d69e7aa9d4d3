#pragma once
// What the server's game network does for the folders below it: it puts networked copies of
// templates into the world and keeps each player's drops in check. The game network
// implements it; `Borvek::Get().spawns` reaches it.
#include <string>

#include "engine/runtime/math.h"
#include "game/items/drop_ledger.h"

namespace engine {
class GameObject;
class NetworkManager;
}  // namespace engine

namespace borvek {

class ServerSpawns {
 public:
  virtual engine::GameObject* RequestSpawnObject(const engine::GameObject* prefab, const engine::Vector3& position,
                                                 const engine::Quaternion& rotation) = 0;
  virtual engine::GameObject* RequestSpawnItem(const engine::GameObject* prefab, int numtag, int num,
                                               const engine::Vector3& position, const engine::Quaternion& rotation) = 0;
  virtual engine::GameObject* RequestSpawnBackpack(const engine::GameObject* prefab, const std::string& backpackdata,
                                                   const engine::Vector3& position,
                                                   const engine::Quaternion& rotation) = 0;
  virtual const DropLimits& serverDropLimits() const = 0;
  virtual DropLedger& dropLedger(int connectionId) = 0;
  // The network manager whose lists the next match starts from.
  virtual engine::NetworkManager& networkManager() = 0;

 protected:
  ~ServerSpawns() = default;
};

}  // namespace borvek
