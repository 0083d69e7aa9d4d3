/*
 * Builds the peers of a match, starts one of them as the host, joins the others to it and finds
 * the characters each of them holds. Every peer gets the same templates, a spawn point and its own
 * managers before it connects, so that an object spawned by the server has a template on each
 * side. Starting and joining wait until the character has arrived, and then the host gives it its
 * ID. Join takes the first peer as the host, so Host must be called before it.
 */
#include "character_match.h"

#include <gtest/gtest.h>

#include "engine/net/network_connection.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/player_spawner.h"
#include "game/core/network_sync_object.h"
#include "game/core/player_manager.h"
#include "game/core/players_manager.h"
#include "game/shared/borvek.h"

namespace borvek::test {

// Null covers two cases: this peer has no object with that id, or the object is not a probe
// character.
ProbeCharacter* Peer::Copy(std::uint32_t netId) const {
  engine::GameObject* object = network().FindGameObject(netId);
  return object ? object->GetComponent<ProbeCharacter>() : nullptr;
}

ProbeCharacter* Peer::Player() const {
  engine::NetworkConnection* connection = client().connection();
  engine::GameObject* object = connection ? connection->playerObject() : nullptr;
  if (object) return object->GetComponent<ProbeCharacter>();
  // Without a player object on the connection, the character that calls itself the local player is
  // taken instead. An object found on the connection settles the answer, even when it carries no
  // probe.
  for (ProbeCharacter* c : runtime->FindObjectsOfType<ProbeCharacter>(true))
    if (c->isLocalPlayer()) return c;
  return nullptr;
}

int Peer::CountObjects(const std::string& name) const { return match::CountNamed(*runtime, name); }

Peer& CharacterMatch::AddPeer(const std::string& name) {
  return Match::AddPeer(name, [&](Peer& peer) {
    engine::Runtime& runtime = *peer.runtime;
    runtime.CreateScene("World");

    engine::GameObject& character = runtime.CreateTemplate("Character");
    character.AddComponent<engine::NetObject>();
    character.AddComponent<CharacterMotor>();
    auto& probe = character.AddComponent<ProbeCharacter>();
    // Body and Backpack are made only further down; the references hold names, so the order does
    // not matter here.
    probe.DeadReplacement = engine::TemplateRef<engine::GameObject>("Body");
    probe.Backpack = engine::TemplateRef<engine::GameObject>("Backpack");
    probe.itemdata = "3,|1,|0,|0,";
    probe.DestroyOnDead = false;  // players stay to be revived
    engine::GameObject& model = runtime.CreateObjectIn(runtime.templateScene(), "Model", &character.transform());
    model.AddComponent<engine::MeshRenderer>();
    // The hook sees the finished character template but no managers yet. Code that needs the
    // GameNetwork belongs in furnish, which runs last.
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
    GameNetwork& manager = match::OnLoopback(managers.AddComponent<GameNetwork>());
    manager.playerTemplate = engine::TemplateRef<engine::GameObject>("Character");
    // Body is not listed and has no NetObject, unlike Backpack and Sync, which are spawned over
    // the network.
    manager.spawnableTemplates = {engine::TemplateRef<engine::GameObject>("Backpack"),
                                  engine::TemplateRef<engine::GameObject>("Sync")};
    manager.NetworkSyncObject = engine::TemplateRef<engine::GameObject>("Sync");
    Registry& registry = Borvek::Get();
    // One GameNetwork serves as both gameNetwork and spawns, and one PlayerManager as both
    // playerManager and localPlayer.
    registry.gameNetwork = &manager;
    registry.spawns = &manager;
    registry.playerManager = &managers.AddComponent<PlayerManager>();
    registry.localPlayer = registry.playerManager.get();
    peer.manager = &manager;
    if (furnish) furnish(runtime, manager);
  });
}

Peer& CharacterMatch::Host(bool dedicated) {
  Peer& host = AddPeer("host");
  host.manager->dedicatedServer = dedicated;
  On(host, [&] { EXPECT_TRUE(dedicated ? host.manager->StartServer() : host.manager->StartHost()); });
  // A server alone makes the sync object when its first client is ready.
  EXPECT_TRUE(Until([&] {
    // A dedicated server never gets a player, so being active is all it can wait for.
    if (dedicated) return host.server().active();
    return host.Player() != nullptr && host.runtime->FindObjectOfType<NetworkSyncObject>() != nullptr;
  }));
  // The host's player is known as "0". A dedicated server has no player, and Player() would be
  // null.
  if (!dedicated) On(host, [&] { host.Player()->NetworkID("0"); });
  return host;
}

Peer& CharacterMatch::Join(const std::string& name) {
  Peer& host = *peers().front();
  Peer& client = AddPeer(name);
  // The port is read from the running host, so the host must already be listening.
  client.manager->networkPort = host.manager->listeningPort();
  On(client, [&] { EXPECT_TRUE(client.manager->StartClient()); });
  EXPECT_TRUE(Until([&] { return client.Player() != nullptr; })) << name << " never got its character";
  // Players are known by their connection's number, as the spawn road names them.
  const std::uint32_t netId = client.Player()->netId();
  On(host, [&] {
    ProbeCharacter* copy = host.Copy(netId);
    copy->NetworkID(std::to_string(copy->identity()->ownerConnectionId()));
  });
  // The ID was set on the host's copy only, so seeing it here means it has travelled to the
  // client.
  EXPECT_TRUE(Until([&] { return !client.Player()->ID.empty(); }));
  return client;
}

}  // namespace borvek::test
