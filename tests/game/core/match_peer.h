#pragma once
// One game process in a test: a runtime that reads the real content and starts at the boot
// scene, as the game program does. Several are stepped in turn over real sockets, on the match
// harness (tests/harness/match.h).
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/content_loader.h"
#include "engine/net/network_server.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/core/game_manager.h"
#include "game/core/game_network.h"
#include "game/core/network_sync_object.h"
#include "game/core/player_manager.h"
#include "game/core/players_manager.h"
#include "game/register_game.h"
#include "game/shared/borvek.h"
#include "tests/harness/match.h"

namespace test {

class Peer {
 public:
  // With a data folder the settings live in a file there, as in the game, and outlive the peer.
  explicit Peer(std::string name, std::string dataFolder = "") {
    engine::Runtime::Scope scope(rt);
    rt.application().SetUseMemoryStore(dataFolder.empty());
    if (!dataFolder.empty()) rt.application().SetDataFolder(dataFolder);
    rt.application().SetContentFolder(BORVEK_CONTENT_DIR);
    rt.application().SetHeadless(true);
    match::NamePeerLog(rt, name);
    borvek::RegisterGameComponents();
    engine::data::UseContentFiles(rt);
    rt.LoadScene("mainmenu");
    rt.Step(1.0f / 60);  // Starts
  }

  template <class Fn>
  auto With(Fn fn) {
    engine::Runtime::Scope scope(rt);
    return fn();
  }
  borvek::GameManager& gm() { return *With([] { return borvek::GameManager::Instance(); }); }
  borvek::GameNetwork& net() { return *With([] { return borvek::Borvek::Get().gameNetwork.get(); }); }
  borvek::PlayersManager* table() {
    return With([]() -> borvek::PlayersManager* {
      auto* sync = borvek::Borvek::NetworkObject();
      return sync ? sync->playersManager.get() : nullptr;
    });
  }
  std::vector<borvek::CharacterSystem*> characters() {
    return rt.FindObjectsOfType<borvek::CharacterSystem>();
  }
  borvek::CharacterSystem* playing() {
    return With([]() -> borvek::CharacterSystem* {
      auto* pm = borvek::Borvek::Get().playerManager.get();
      return pm ? pm->PlayingCharacter.get() : nullptr;
    });
  }

  void Host(const std::string& world, borvek::BorvekGameType type, const std::string& name) {
    With([&] {
      gm().UserName = name;
      net().networkPort = 0;  // a free port
      gm().StartGame(world, type);
      return 0;
    });
  }
  void Join(int port, const std::string& name) {
    With([&] {
      gm().UserName = name;
      net().networkAddress = "127.0.0.1";
      net().networkPort = port;
      gm().StartGame("", borvek::BorvekGameType::Connect);
      return 0;
    });
  }

  engine::Runtime rt;
};

// How many objects named `name` stand in the loaded scenes (those about to go not counted).
inline int CountIn(engine::Runtime& rt, const std::string& name) { return match::CountNamed(rt, name); }

inline std::vector<engine::Runtime*> RuntimesOf(const std::vector<Peer*>& peers) {
  std::vector<engine::Runtime*> runtimes;
  for (Peer* p : peers) runtimes.push_back(&p->rt);
  return runtimes;
}

// Steps every peer frame by frame until `done` holds or `seconds` of game time pass.
inline bool StepUntil(std::vector<Peer*> peers, const std::function<bool()>& done, float seconds = 5) {
  const std::vector<engine::Runtime*> runtimes = RuntimesOf(peers);
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    match::StepEach(runtimes, match::kFrame);
    if (done()) return true;
  }
  return done();
}

// The same, pacing frames in real time too, for answers that take real time (a match maker
// hashing a password).
inline bool StepUntilInRealTime(std::vector<Peer*> peers, const std::function<bool()>& done, float seconds = 5) {
  const std::vector<engine::Runtime*> runtimes = RuntimesOf(peers);
  for (int frame = 0; frame < static_cast<int>(seconds * 200); ++frame) {
    match::StepEach(runtimes, 1.0f / 200);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

inline void StepFor(std::vector<Peer*> peers, float seconds) {
  StepUntil(peers, [] { return false; }, seconds);
}

}  // namespace test
