#include "character_match.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/network_connection.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/player_spawner.h"
#include "game/core/network_sync_object.h"
#include "game/core/player_manager.h"
#include "game/core/players_manager.h"
#include "game/shared/borvek.h"

namespace borvek::test {

ProbeCharacter* Peer::Copy(std::uint32_t netId) const {
  engine::GameObject* object = network().FindGameObject(netId);
  return object ? object->GetComponent<ProbeCharacter>() : nullptr;
}

ProbeCharacter* Peer::Player() const {
  engine::NetworkConnection* connection = client().connection();
  engine::GameObject* object = connection ? connection->playerObject() : nullptr;
  if (object) return object->GetComponent<ProbeCharacter>();
  for (ProbeCharacter* c : runtime->FindObjectsOfType<ProbeCharacter>(true))
    if (c->isLocalPlayer()) return c;
  return nullptr;
}

int Peer::CountObjects(const std::string& name) const {
  int count = 0;
  for (engine::Scene* scene : runtime->loadedScenes())
    for (const auto& object : scene->objects())
      if (!object->destroyRequested() && object->name() == name) ++count;
  return count;
}

Peer& CharacterMatch::AddPeer(const std::string& name) {
  auto peer = std::make_unique<Peer>();
  peer->name = name;
  peer->runtime = std::make_unique<engine::Runtime>();
  engine::Runtime& runtime = *peer->runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.log().SetCapture(true);
  runtime.log().SetEcho(false);
  runtime.CreateScene("World");

  engine::GameObject& character = runtime.CreateTemplate("Character");
  character.AddComponent<engine::NetObject>();
  character.AddComponent<CharacterMotor>();
  auto& probe = character.AddComponent<ProbeCharacter>();
  probe.DeadReplacement = engine::TemplateRef<engine::GameObject>("Body");
  probe.Backpack = engine::TemplateRef<engine::GameObject>("Backpack");
  probe.itemdata = "3,|1,|0,|0,";
  probe.DestroyOnDead = false;  // players stay to be revived
  engine::GameObject& model = runtime.CreateObjectIn(runtime.templateScene(), "Model", &character.transform());
  model.AddComponent<engine::MeshRenderer>();
  if (dress) dress(runtime, character);

  engine::GameObject& body = runtime.CreateTemplate("Body");
  runtime.CreateObjectIn(runtime.templateScene(), "Model", &body.transform());
  runtime.CreateTemplate("Backpack").AddComponent<engine::NetObject>();
  engine::GameObject& sync = runtime.CreateTemplate("Sync");
  sync.AddComponent<engine::NetObject>();
  sync.AddComponent<PlayersManager>();
  sync.AddComponent<NetworkSyncObject>();

  runtime.CreateObject("Spawn").transform().SetPosition(kSpawnPoint);
  runtime.Find("Spawn")->AddComponent<PlayerSpawner>();
  engine::GameObject& managers = runtime.CreateObject("Managers");
  GameNetwork& manager = managers.AddComponent<GameNetwork>();
  manager.networkAddress = "127.0.0.1";
  manager.networkPort = 0;
  manager.playerTemplate = engine::TemplateRef<engine::GameObject>("Character");
  manager.spawnableTemplates = {engine::TemplateRef<engine::GameObject>("Backpack"),
                                engine::TemplateRef<engine::GameObject>("Sync")};
  manager.NetworkSyncObject = engine::TemplateRef<engine::GameObject>("Sync");
  Registry& registry = Borvek::Get();
  registry.gameNetwork = &manager;
  registry.spawns = &manager;
  registry.playerManager = &managers.AddComponent<PlayerManager>();
  peer->manager = &manager;
  peers_.push_back(std::move(peer));
  return *peers_.back();
}

void CharacterMatch::Rounds(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    for (auto& peer : peers_) peer->runtime->Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

bool CharacterMatch::Until(const std::function<bool()>& done, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    if (done()) return true;
    Rounds(1);
  }
  return done();
}

void CharacterMatch::On(Peer& peer, const std::function<void()>& fn) {
  engine::Runtime::Scope scope(*peer.runtime);
  fn();
}

Peer& CharacterMatch::Host() {
  Peer& host = AddPeer("host");
  On(host, [&] { EXPECT_TRUE(host.manager->StartHost()); });
  EXPECT_TRUE(Until([&] {
    return host.Player() != nullptr && host.runtime->FindObjectOfType<NetworkSyncObject>() != nullptr;
  }));
  On(host, [&] { host.Player()->NetworkID("0"); });
  return host;
}

Peer& CharacterMatch::Join(const std::string& name) {
  Peer& host = *peers_.front();
  Peer& client = AddPeer(name);
  client.manager->networkPort = host.manager->listeningPort();
  On(client, [&] { EXPECT_TRUE(client.manager->StartClient()); });
  EXPECT_TRUE(Until([&] { return client.Player() != nullptr; })) << name << " never got its character";
  // Players are known by their connection's number, as the spawn road names them.
  const std::uint32_t netId = client.Player()->netId();
  On(host, [&] {
    ProbeCharacter* copy = host.Copy(netId);
    copy->NetworkID(std::to_string(copy->identity()->ownerConnectionId()));
  });
  EXPECT_TRUE(Until([&] { return !client.Player()->ID.empty(); }));
  return client;
}

}  // namespace borvek::test
