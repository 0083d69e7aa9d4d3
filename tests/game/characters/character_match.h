#pragma once
// A match on the match harness (tests/harness/match.h), several runtimes stepped in turn on
// this thread over real sockets on 127.0.0.1: a host (server and local client) and remote clients, each with a "Character" player
// template, a dead-body template, a backpack template, the shared sync object, spawn points
// and the registry filled as a world scene's BorvekManager would.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/network_client.h"
#include "engine/net/net_object.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/core/game_network.h"
#include "tests/harness/match.h"

namespace borvek::test {

// The character the tests spawn: records what its virtual operations and messages saw.
class ProbeCharacter : public CharacterSystem {
 public:
  struct Kill {
    std::string killer, me, killtype;
  };
  std::vector<Kill> kills;
  int respawnMessages = 0;
  std::vector<int> attackAnimations;

  ProbeCharacter() { Receive("Respawn", &ProbeCharacter::OnRespawnMessage); }
  void OnKilled(const std::string& killer, const std::string& me, const std::string& killtype) override {
    kills.push_back({killer, me, killtype});
  }
  void OnRespawnMessage() { ++respawnMessages; }
  void PlayAttackAnimation(bool attacking, int attacktype) override {
    if (attacking) attackAnimations.push_back(attacktype);
  }
};

inline const engine::Vector3 kSpawnPoint{10, 0, 10};

struct Peer : match::Peer<GameNetwork> {
  // This runtime's copy of a networked character (null when it has none).
  ProbeCharacter* Copy(std::uint32_t netId) const;
  // This client's own character.
  ProbeCharacter* Player() const;
  int CountObjects(const std::string& name) const;
  int Logged(std::string_view fragment) const { return runtime->log().Count(fragment); }
};

class CharacterMatch : public match::Match<Peer> {
 public:
  // `dedicated`: a server with no player of its own.
  Peer& Host(bool dedicated = false);
  Peer& Join(const std::string& name);
  // Runs in each new peer on its "Character" template and world scene before it connects.
  std::function<void(engine::Runtime&, engine::GameObject& character)> dress;
  // Runs in each new peer once its templates, scene and managers are made, before it connects.
  std::function<void(engine::Runtime&, GameNetwork& manager)> furnish;

 private:
  Peer& AddPeer(const std::string& name);
};

}  // namespace borvek::test
