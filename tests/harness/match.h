#pragma once
// Several runtimes of one match in one process, stepped in turn on this thread and talking over
// real ENet sockets on 127.0.0.1: the one match harness of the tests and the benchmarks. Each
// area's peers build on it (bare networked actors, code-made characters, the real game).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/network_client.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"

namespace match {

inline constexpr float kFrame = 1.0f / 60;

// A runtime's log as a peer's: kept for the test to read, not echoed, each line under "[name] ".
inline void NamePeerLog(engine::Runtime& runtime, const std::string& name) {
  runtime.log().SetCapture(true);
  runtime.log().SetEcho(false);
  runtime.log().SetPrefix("[" + name + "] ");
}

// One frame of `dt` on each runtime in turn.
inline void StepEach(const std::vector<engine::Runtime*>& runtimes, float dt = kFrame) {
  for (engine::Runtime* runtime : runtimes) runtime->Step(dt);
}

// How many objects named `name` stand in the runtime's loaded scenes (those about to go not
// counted).
inline int CountNamed(engine::Runtime& runtime, const std::string& name) {
  int count = 0;
  for (engine::Scene* scene : runtime.loadedScenes())
    for (const auto& object : scene->objects())
      if (!object->destroyRequested() && object->name() == name) ++count;
  return count;
}

// A net manager that listens (or connects) on 127.0.0.1, on a free port until told the host's.
template <class Manager>
Manager& OnLoopback(Manager& manager) {
  manager.networkAddress = "127.0.0.1";
  manager.networkPort = 0;
  return manager;
}

// A peer of a match: its own runtime and its net manager, of the kind the area uses.
template <class Manager>
struct Peer {
  std::string name;
  std::unique_ptr<engine::Runtime> runtime;
  Manager* manager = nullptr;

  engine::NetworkSystem& network() const { return engine::NetworkSystem::Of(*runtime); }
  engine::NetworkServer& server() const { return network().server(); }
  engine::NetworkClient& client() const { return network().client(); }
};

// The peers of one match, stepped in turn. Between rounds it pauses a little so the loopback
// delivers what a round sent (none for a benchmark that measures the rounds themselves).
template <class PeerType>
class Match {
 public:
  explicit Match(std::chrono::microseconds pause = std::chrono::microseconds(200)) : pause_(pause) {}

  // A new peer with a runtime of its own, current while `build` makes its world.
  PeerType& AddPeer(const std::string& name, const std::function<void(PeerType&)>& build) {
    auto peer = std::make_unique<PeerType>();
    peer->name = name;
    peer->runtime = std::make_unique<engine::Runtime>();
    engine::Runtime::Scope scope(*peer->runtime);
    NamePeerLog(*peer->runtime, name);
    build(*peer);
    peers_.push_back(std::move(peer));
    return *peers_.back();
  }

  void StepAll() {
    for (auto& peer : peers_) peer->runtime->Step(kFrame);
  }
  void Rounds(int rounds) {
    for (int i = 0; i < rounds; ++i) {
      StepAll();
      if (pause_.count() > 0) std::this_thread::sleep_for(pause_);
    }
  }
  // Steps every runtime until `done` holds (asked before each round); false when it never did
  // within `rounds`.
  bool Until(const std::function<bool()>& done, int rounds = 3000) {
    for (int i = 0; i < rounds; ++i) {
      if (done()) return true;
      Rounds(1);
    }
    return done();
  }
  // Runs `fn` with `peer`'s runtime current (code outside a frame).
  void On(PeerType& peer, const std::function<void()>& fn) {
    engine::Runtime::Scope scope(*peer.runtime);
    fn();
  }

  const std::vector<std::unique_ptr<PeerType>>& peers() const { return peers_; }

 private:
  std::vector<std::unique_ptr<PeerType>> peers_;
  std::chrono::microseconds pause_;
};

}  // namespace match
