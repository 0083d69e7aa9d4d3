#include "session_harness.h"

#include <gtest/gtest.h>

namespace engine::test {

TestActor::TestActor() {
  RegisterCommand("CmdSetLabel", &TestActor::CmdSetLabel);
  RegisterCommand("CmdMove", &TestActor::CmdMove, Channel::Unreliable);
  RegisterClientCall("RpcPing", &TestActor::RpcPing);
  RegisterClientCall("RpcMoved", &TestActor::RpcMoved, Channel::Unreliable);
  RegisterTargetCall("TargetHello", &TestActor::TargetHello);
}

void TestActor::CmdSetLabel(std::string label) {
  if (!SendCommand(&TestActor::CmdSetLabel, label)) return;
  commandsRun.push_back("CmdSetLabel " + label);
  NetworkLabel(label);
}

void TestActor::CmdMove(Vector3 position, Quaternion rotation) {
  if (!SendCommand(&TestActor::CmdMove, position, rotation)) return;
  commandsRun.push_back("CmdMove");
  RpcMoved(position, rotation);
}

void TestActor::RpcPing(int value) {
  if (!SendClientCall(&TestActor::RpcPing, value)) return;
  pings.push_back(value);
}

void TestActor::RpcMoved(Vector3 position, Quaternion rotation) {
  if (!SendClientCall(&TestActor::RpcMoved, position, rotation)) return;
  movesHeard.push_back(position);
  transform().SetPositionAndRotation(position, rotation);
}

void TestActor::TargetHello(NetworkConnection* target, std::string text) {
  if (!SendTargetCall(&TestActor::TargetHello, target, text)) return;
  hellos.push_back(text);
}

void TestActor::OnSerialize(NetworkWriter& w, bool initial) {
  SyncWriter(w, initial, syncDirtyBits(), 1, 2)(HP)(Label);
}

void TestActor::OnDeserialize(NetworkReader& r, bool initial) {
  SyncReader(r, initial, 1)(HP, [this](int hp) { OnHPChanged(hp); })(Label);
}

bool CodeContent::LoadScene(Runtime& runtime, Scene& scene) {
  auto it = scenes.find(scene.name());
  if (it == scenes.end()) return false;
  it->second(runtime);
  return true;
}

std::vector<std::string> CodeContent::BuildOrder(Runtime&) {
  std::vector<std::string> names;
  for (const auto& [name, make] : scenes) names.push_back(name);
  return names;
}

std::vector<TestActor*> Peer::actors() const { return runtime->FindObjectsOfType<TestActor>(true); }

TestActor* Peer::actor(std::uint32_t netId) const {
  GameObject* object = network().FindGameObject(netId);
  return object ? object->GetComponent<TestActor>() : nullptr;
}

TestActor* Peer::player() const {
  NetworkConnection* connection = client().connection();
  GameObject* object = connection ? connection->playerObject() : nullptr;
  if (object) return object->GetComponent<TestActor>();
  for (TestActor* a : actors())
    if (a->isLocalPlayer()) return a;
  return nullptr;
}

Peer& Session::AddPeer(const std::string& name, const ManagerMaker& makeManager) {
  return Match::AddPeer(name, [&](Peer& peer) {
    Runtime& runtime = *peer.runtime;
    auto content = std::make_unique<CodeContent>();
    peer.content = content.get();
    runtime.SetContentSource(std::move(content));
    runtime.CreateScene("World");
    for (const char* templateName : {"Player", "Crate"}) {
      GameObject& original = runtime.CreateTemplate(templateName);
      original.AddComponent<NetObject>();
      original.AddComponent<TestActor>();
    }
    GameObject& holder = runtime.CreateObject("Network");
    NetworkManager& manager =
        match::OnLoopback(makeManager ? makeManager(holder) : holder.AddComponent<NetworkManager>());
    manager.playerTemplate = TemplateRef<GameObject>("Player");
    manager.spawnableTemplates = {TemplateRef<GameObject>("Crate")};
    peer.manager = &manager;
  });
}

Peer& Session::StartHost(const std::string& name) {
  Peer& host = AddPeer(name);
  EXPECT_TRUE(host.manager->StartHost());
  EXPECT_TRUE(Until([&] { return host.player() != nullptr; }));
  return host;
}

Peer& Session::StartServerOnly(const std::string& name) {
  Peer& server = AddPeer(name);
  EXPECT_TRUE(server.manager->StartServer());
  return server;
}

Peer& Session::JoinClient(Peer& server, const std::string& name, bool waitForPlayer) {
  Peer& client = AddPeer(name);
  client.manager->networkPort = server.manager->listeningPort();
  EXPECT_TRUE(client.manager->StartClient());
  if (waitForPlayer) {
    EXPECT_TRUE(Until([&] { return client.player() != nullptr || !client.client().active(); }))
        << name << " never got its player";
  }
  return client;
}

}  // namespace engine::test
