#pragma once
// Networked test actors on the match harness (tests/harness/match.h): several runtimes in one
// process, stepped in turn on this thread, talking over real ENet sockets on 127.0.0.1.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "engine/net/network_client.h"
#include "engine/net/network_connection.h"
#include "engine/net/net_object.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "tests/harness/match.h"

namespace engine::test {

// A networked component with a value of each kind, a hook, a command, a client call and a
// targeted call, recording what ran on its copy.
class TestActor : public NetComponent {
 public:
  int HP = 100;               // bit 1, hook
  std::string Label;          // bit 2
  std::vector<int> hpHooks;
  std::vector<int> pings;
  std::vector<std::string> hellos;
  std::vector<std::string> commandsRun;
  std::vector<Vector3> movesHeard;  // positions of the RpcMoved calls that ran on this copy
  int startServer = 0, startClient = 0, startLocalPlayer = 0, networkDestroy = 0;
  int hpAtClientStart = -1;

  TestActor();
  void OnHPChanged(int hp) {
    hpHooks.push_back(hp);
    HP = hp;
  }
  void NetworkHP(int v) { SetSyncValue(HP, v, 1, [this](int hp) { OnHPChanged(hp); }); }
  void NetworkLabel(const std::string& v) { SetSyncValue(Label, v, 2); }

  void CmdSetLabel(std::string label);
  void CmdMove(Vector3 position, Quaternion rotation);
  void RpcPing(int value);
  void TargetHello(NetworkConnection* target, std::string text);
  void RpcMoved(Vector3 position, Quaternion rotation);

  void OnStartServer() override { ++startServer; }
  void OnStartClient() override {
    ++startClient;
    hpAtClientStart = HP;
  }
  void OnStartLocalPlayer() override { ++startLocalPlayer; }
  void OnNetworkDestroy() override { ++networkDestroy; }
  void OnSerialize(NetworkWriter& w, bool initial) override;
  void OnDeserialize(NetworkReader& r, bool initial) override;
};

// Scenes made by code, loadable by name.
class CodeContent : public ContentSource {
 public:
  std::map<std::string, std::function<void(Runtime&)>> scenes;
  bool LoadScene(Runtime& runtime, Scene& scene) override;
  GameObject* LoadTemplate(Runtime&, Scene&, std::string_view) override { return nullptr; }
  std::vector<std::string> BuildOrder(Runtime&) override;
};

struct Peer : match::Peer<NetworkManager> {
  CodeContent* content = nullptr;

  // Every live TestActor copy in this runtime.
  std::vector<TestActor*> actors() const;
  TestActor* actor(std::uint32_t netId) const;
  TestActor* player() const;  // this client's player object
  bool Logged(std::string_view fragment) const { return runtime->log().Contains(fragment); }
};

class Session : public match::Match<Peer> {
 public:
  // A runtime with a scene "World", templates "Player" and "Crate" (identity + TestActor), and
  // a net manager listening on a free port (set the client's port from the host's).
  using ManagerMaker = std::function<NetworkManager&(GameObject&)>;
  Peer& AddPeer(const std::string& name, const ManagerMaker& makeManager = {});

  Peer& StartHost(const std::string& name = "host");
  Peer& StartServerOnly(const std::string& name = "server");
  // Connects a new client to `server` and waits until it has its player (or failed).
  Peer& JoinClient(Peer& server, const std::string& name, bool waitForPlayer = true);
};

}  // namespace engine::test
