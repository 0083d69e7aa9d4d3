// Host, server and clients over real sockets on 127.0.0.1, stepped in turn on one thread.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/net/messages.h"
#include "engine/net/network_transform.h"
#include "engine/net/transport.h"
#include "session_harness.h"

namespace engine::test {
namespace {

int CountCopies(const Peer& peer, std::uint32_t netId) {
  int n = 0;
  for (TestActor* a : peer.actors())
    if (a->netId() == netId) ++n;
  return n;
}

TestActor& SpawnCrate(Peer& server, int hp, const std::string& label, NetworkConnection* owner = nullptr) {
  Runtime::Scope scope(*server.runtime);
  GameObject* original = server.runtime->FindTemplate("Crate");
  GameObject* crate = server.runtime->Instantiate(*original, Vector3(1, 2, 3), math::kIdentity);
  TestActor& actor = *crate->GetComponent<TestActor>();
  actor.NetworkHP(hp);
  actor.NetworkLabel(label);
  EXPECT_TRUE(server.server().Spawn(*crate, owner));
  return actor;
}

TEST(NetSession, HostAndTwoClientsSeeSpawnedObjectsWithTheirValues) {
  Session session;
  Peer& host = session.StartHost();
  Peer& a = session.JoinClient(host, "a");
  Peer& b = session.JoinClient(host, "b");
  ASSERT_TRUE(a.player() && b.player());

  // Three players (the host's own among them) on every runtime, each the local player once.
  ASSERT_TRUE(session.Until([&] { return a.actors().size() == 3 && b.actors().size() == 3; }));
  EXPECT_EQ(host.actors().size(), 3u);
  for (Peer* peer : {&host, &a, &b}) {
    int local = 0;
    for (TestActor* actor : peer->actors()) local += actor->isLocalPlayer() ? 1 : 0;
    EXPECT_EQ(local, 1) << peer->name;
    EXPECT_EQ(peer->player()->startLocalPlayer, 1) << peer->name;
  }
  EXPECT_TRUE(host.player()->isServer() && host.player()->isClient());
  EXPECT_TRUE(a.player()->hasAuthority() && !a.player()->isServer());

  TestActor& crate = SpawnCrate(host, 42, "box");
  const std::uint32_t id = crate.netId();
  ASSERT_TRUE(session.Until([&] { return a.actor(id) && b.actor(id); }));
  for (Peer* peer : {&a, &b}) {
    TestActor* copy = peer->actor(id);
    EXPECT_EQ(copy->HP, 42);
    EXPECT_EQ(copy->Label, "box");
    EXPECT_EQ(copy->hpAtClientStart, 42) << "full state comes before the client hook";
    EXPECT_TRUE(copy->hpHooks.empty()) << "a full state runs no hooks";
    EXPECT_EQ(copy->gameObject().transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->gameObject().name(), "Crate(Clone)");
  }
  EXPECT_EQ(crate.startServer, 1);
  EXPECT_EQ(crate.startClient, 1) << "the host's shared copy starts as a client once";

  {
    Runtime::Scope scope(*host.runtime);
    crate.NetworkHP(7);
  }
  EXPECT_EQ(crate.hpHooks, std::vector<int>{7}) << "the host's setter runs the hook first";
  ASSERT_TRUE(session.Until([&] { return a.actor(id)->HP == 7 && b.actor(id)->HP == 7; }));
  EXPECT_EQ(a.actor(id)->hpHooks, std::vector<int>{7});
  EXPECT_EQ(crate.hpHooks, std::vector<int>{7}) << "no second run on the host";

  {
    Runtime::Scope scope(*host.runtime);
    host.server().Destroy(crate.gameObject());
  }
  ASSERT_TRUE(session.Until([&] { return !a.actor(id) && !b.actor(id); }));
  EXPECT_EQ(CountCopies(a, id), 0);
}

TEST(NetSession, LateJoinerGetsTheCurrentFullState) {
  Session session;
  Peer& host = session.StartHost();
  TestActor& crate = SpawnCrate(host, 10, "first");
  const std::uint32_t id = crate.netId();
  {
    Runtime::Scope scope(*host.runtime);
    crate.NetworkHP(55);
    crate.NetworkLabel("changed");
  }
  session.Rounds(3);
  Peer& late = session.JoinClient(host, "late");
  ASSERT_TRUE(session.Until([&] { return late.actor(id) != nullptr; }));
  TestActor* copy = late.actor(id);
  EXPECT_EQ(copy->HP, 55);
  EXPECT_EQ(copy->Label, "changed");
  EXPECT_TRUE(copy->hpHooks.empty());
  EXPECT_EQ(copy->startClient, 1);
  EXPECT_EQ(late.actor(host.player()->netId())->HP, 100);
}

TEST(NetSession, CommandsRunOnlyForTheirOwner) {
  Session session;
  Peer& host = session.StartHost();
  Peer& a = session.JoinClient(host, "a");
  Peer& b = session.JoinClient(host, "b");
  const std::uint32_t aId = a.player()->netId();
  const std::uint32_t bId = b.player()->netId();

  // The owner's command runs on the server copy and its effect reaches everyone.
  {
    Runtime::Scope scope(*a.runtime);
    a.player()->CmdSetLabel("mine");
  }
  ASSERT_TRUE(session.Until([&] { return b.actor(aId) && b.actor(aId)->Label == "mine"; }));
  EXPECT_EQ(host.actor(aId)->commandsRun, std::vector<std::string>{"CmdSetLabel mine"});
  EXPECT_TRUE(a.player()->commandsRun.empty()) << "a client forwards, it does not run the body";

  // A client does not send a command for an object it does not own …
  ASSERT_TRUE(session.Until([&] { return a.actor(bId) != nullptr; }));
  {
    Runtime::Scope scope(*a.runtime);
    a.actor(bId)->CmdSetLabel("stolen");
  }
  EXPECT_TRUE(a.Logged("Command CmdSetLabel for object " + std::to_string(bId) + " not sent"));
  // … and the server refuses one that arrives anyway, naming the connection.
  NetworkWriter args;
  args.WriteString("forged");
  NetworkWriter forged;
  WriteMessage(forged, CallMessage{MessageKind::Command, bId, 0, Fnv1a32("CmdSetLabel"), args.bytes()});
  a.client().SendMessageBytes(Channel::Reliable, forged.bytes());
  const std::string refusal = "Refused command CmdSetLabel for object " + std::to_string(bId) + " from connection " +
                              std::to_string(a.client().connectionId());
  ASSERT_TRUE(session.Until([&] { return host.Logged(refusal); }));
  session.Rounds(3);
  EXPECT_EQ(host.actor(bId)->Label, "");
  EXPECT_TRUE(host.actor(bId)->commandsRun.empty());

  // The host's own command runs directly.
  {
    Runtime::Scope scope(*host.runtime);
    host.player()->CmdSetLabel("host");
  }
  EXPECT_EQ(host.player()->Label, "host");
}

TEST(NetSession, ClientCallsReachEveryCopyOnceAndTargetedCallsOnlyTheirTarget) {
  Session session;
  Peer& host = session.StartHost();
  Peer& a = session.JoinClient(host, "a");
  Peer& b = session.JoinClient(host, "b");
  TestActor& crate = SpawnCrate(host, 1, "");
  const std::uint32_t id = crate.netId();
  ASSERT_TRUE(session.Until([&] { return a.actor(id) && b.actor(id); }));

  {
    Runtime::Scope scope(*host.runtime);
    crate.RpcPing(5);
    NetworkConnection* toA = host.server().FindConnection(a.client().connectionId());
    ASSERT_NE(toA, nullptr);
    crate.TargetHello(toA, "only a");
    crate.TargetHello(host.server().localConnection(), "only host");
  }
  ASSERT_TRUE(session.Until([&] { return a.actor(id)->pings.size() == 1 && b.actor(id)->pings.size() == 1; }));
  session.Rounds(3);
  EXPECT_EQ(crate.pings, std::vector<int>{5}) << "the host's shared copy runs it once";
  EXPECT_EQ(a.actor(id)->pings, std::vector<int>{5});
  EXPECT_EQ(b.actor(id)->pings, std::vector<int>{5});
  EXPECT_EQ(a.actor(id)->hellos, std::vector<std::string>{"only a"});
  EXPECT_TRUE(b.actor(id)->hellos.empty());
  EXPECT_EQ(crate.hellos, std::vector<std::string>{"only host"});

  // A client may not make client calls itself.
  {
    Runtime::Scope scope(*a.runtime);
    a.actor(id)->RpcPing(9);
  }
  EXPECT_EQ(a.actor(id)->pings, std::vector<int>{5});
}

TEST(NetSession, HeadlessServerRunsClientCallsOnceOnItsOwnCopies) {
  Session session;
  Peer& server = session.StartServerOnly();
  Peer& a = session.JoinClient(server, "a");
  const std::uint32_t aId = a.player()->netId();
  TestActor* serverCopy = server.actor(aId);
  ASSERT_NE(serverCopy, nullptr);
  EXPECT_FALSE(serverCopy->isClient());
  EXPECT_EQ(serverCopy->startClient, 0);
  {
    Runtime::Scope scope(*server.runtime);
    serverCopy->RpcPing(3);
  }
  ASSERT_TRUE(session.Until([&] { return a.player()->pings.size() == 1; }));
  EXPECT_EQ(serverCopy->pings, std::vector<int>{3});
  // No local client: the setter does not run the hook on the server.
  {
    Runtime::Scope scope(*server.runtime);
    serverCopy->NetworkHP(20);
  }
  EXPECT_TRUE(serverCopy->hpHooks.empty());
  ASSERT_TRUE(session.Until([&] { return a.player()->HP == 20; }));
  EXPECT_EQ(a.player()->hpHooks, std::vector<int>{20});
}

TEST(NetSession, AClosedConnectionsObjectsVanishEverywhere) {
  Session session;
  Peer& host = session.StartHost();
  Peer& a = session.JoinClient(host, "a");
  Peer& b = session.JoinClient(host, "b");
  const std::uint32_t bId = b.player()->netId();
  NetworkConnection* bOnHost = host.server().FindConnection(b.client().connectionId());
  ASSERT_NE(bOnHost, nullptr);
  TestActor& owned = SpawnCrate(host, 1, "b's", bOnHost);
  const std::uint32_t ownedId = owned.netId();
  ASSERT_TRUE(session.Until([&] { return a.actor(bId) && a.actor(ownedId); }));

  b.manager->StopClient();
  ASSERT_TRUE(session.Until([&] { return !host.actor(bId) && !a.actor(bId) && !a.actor(ownedId); }));
  EXPECT_FALSE(host.actor(ownedId));
  EXPECT_EQ(host.server().connectionCount(), 2);
  EXPECT_TRUE(b.actors().empty()) << "the client's own copies go when it stops";
}

TEST(NetSession, ReplacingAPlayerMovesTheLocalPlayer) {
  Session session;
  Peer& host = session.StartHost();
  Peer& a = session.JoinClient(host, "a");
  const std::uint32_t oldId = a.player()->netId();
  std::uint32_t newId = 0;
  {
    Runtime::Scope scope(*host.runtime);
    GameObject* fresh = host.runtime->Instantiate(*host.runtime->FindTemplate("Player"));
    NetworkConnection* connection = host.server().FindConnection(a.client().connectionId());
    ASSERT_TRUE(host.server().ReplacePlayerForConnection(*connection, *fresh));
    newId = fresh->GetComponent<NetObject>()->netId();
  }
  ASSERT_TRUE(session.Until([&] { return a.player() && a.player()->netId() == newId; }));
  EXPECT_FALSE(a.actor(oldId)->isLocalPlayer());
  EXPECT_EQ(a.player()->startLocalPlayer, 1);
}

TEST(NetSession, RefusalsReachTheClientWithTheirReason) {
  struct Case {
    const char* what;
    int maxConnections;
    std::string hostPassword;
    std::string clientPassword;
    std::string clientVersion;
    const char* reason;  // empty: accepted
  };
  const Case cases[] = {
      {"host with maximum 1 is full with its own client", 1, "", "", "", "Server is full"},
      {"game version mismatch", 4, "", "", "9.9.9", "Game version mismatch"},
      {"right password", 4, "secret", "secret", "", ""},
      {"wrong password", 4, "secret", "guess", "", "Wrong password"},
      {"empty password", 4, "secret", "", "", "Wrong password"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session;
    Peer& host = session.AddPeer("host");
    host.manager->maxConnections = c.maxConnections;
    host.manager->password = c.hostPassword;
    ASSERT_TRUE(host.manager->StartHost());
    ASSERT_TRUE(session.Until([&] { return host.player() != nullptr; }));
    Peer& client = session.AddPeer("client");
    client.manager->networkPort = host.manager->listeningPort();
    client.manager->password = c.clientPassword;
    if (!c.clientVersion.empty()) client.runtime->application().SetVersion(c.clientVersion);
    ASSERT_TRUE(client.manager->StartClient());
    if (std::string(c.reason).empty()) {
      EXPECT_TRUE(session.Until([&] { return client.player() != nullptr; }));
      continue;
    }
    ASSERT_TRUE(session.Until([&] { return !client.client().active(); }));
    EXPECT_TRUE(client.Logged(std::string("Connection refused: ") + c.reason));
    EXPECT_NE(client.client().lastError().find(c.reason), std::string::npos);
    EXPECT_EQ(host.server().connectionCount(), 1);
  }
}

TEST(NetSession, ServerWithMaximumOneRefusesTheSecondClient) {
  Session session;
  Peer& server = session.AddPeer("server");
  server.manager->maxConnections = 1;
  ASSERT_TRUE(server.manager->StartServer());
  Peer& first = session.JoinClient(server, "first");
  EXPECT_NE(first.player(), nullptr);
  Peer& second = session.JoinClient(server, "second", false);
  ASSERT_TRUE(session.Until([&] { return !second.client().active(); }));
  EXPECT_TRUE(second.Logged("Connection refused: Server is full"));
  EXPECT_TRUE(first.client().isConnected());
}

TEST(NetSession, ProtocolMismatchIsRefusedWithAReason) {
  Session session;
  Peer& host = session.StartHost();
  std::string error;
  auto raw = Transport::Connect("127.0.0.1", host.server().port(), error);
  ASSERT_TRUE(raw) << error;
  std::string reason;
  bool sent = false;
  ASSERT_TRUE(session.Until([&] {
    std::vector<TransportEvent> events;
    raw->Poll(events);
    for (auto& e : events) {
      if (e.type == TransportEvent::Type::Connected && !sent) {
        NetworkWriter hello;
        WriteMessage(hello, HelloMessage{kProtocolVersion + 7, host.runtime->application().version()});
        std::vector<std::uint8_t> batch;
        AppendFramed(batch, hello.bytes());
        raw->Send(e.peer, Channel::Reliable, batch);
        raw->Flush();
        sent = true;
      }
      if (e.type == TransportEvent::Type::Received)
        ForEachMessage(e.data, [&](std::span<const std::uint8_t> m) {
          NetworkReader r(m);
          MessageHeader h;
          RefuseMessage refuse;
          if (ReadHeader(r, h) && h.kind == MessageKind::Refuse && ReadMessage(r, refuse)) reason = refuse.reason;
        });
    }
    return !reason.empty();
  }));
  EXPECT_NE(reason.find("Protocol version mismatch"), std::string::npos) << reason;
}

TEST(NetSession, MalformedFloodDisconnectsThePeer) {
  Session session;
  Peer& host = session.StartHost();
  Peer& a = session.JoinClient(host, "a");
  const std::vector<std::uint8_t> garbage{0x0c, 0xff};  // a command cut short
  for (int i = 0; i < 20; ++i) a.client().SendMessageBytes(Channel::Reliable, garbage);
  ASSERT_TRUE(session.Until([&] { return !a.client().active(); }));
  EXPECT_TRUE(host.Logged("Dropped a malformed message from connection"));
  EXPECT_TRUE(host.Logged("too many malformed messages"));
  EXPECT_EQ(host.server().connectionCount(), 1);
}

TEST(NetSession, CommandsBeyondTheBudgetAreDropped) {
  Session session;
  Peer& host = session.AddPeer("host");
  host.manager->commandsPerSecond = 5;
  host.manager->commandBurst = 5;
  ASSERT_TRUE(host.manager->StartHost());
  ASSERT_TRUE(session.Until([&] { return host.player() != nullptr; }));
  Peer& a = session.JoinClient(host, "a");
  const std::uint32_t id = a.player()->netId();
  {
    Runtime::Scope scope(*a.runtime);
    for (int i = 0; i < 12; ++i) a.player()->CmdSetLabel(std::to_string(i));
  }
  session.Rounds(10);
  EXPECT_EQ(host.actor(id)->commandsRun.size(), 5u);
  EXPECT_EQ(host.runtime->log().Count("Command budget exceeded by connection"), 1);
  EXPECT_TRUE(a.client().isConnected()) << "a little over the budget is not a disconnect";
}

TEST(NetSession, SceneObjectsAreMatchedByPathAndServerOnlyOnesStayOff) {
  Session session;
  auto addSceneObjects = [](Peer& peer) {
    Runtime::Scope scope(*peer.runtime);
    GameObject& door = peer.runtime->CreateObject("Door");
    door.AddComponent<NetObject>();
    door.AddComponent<TestActor>();
    GameObject& twin = peer.runtime->CreateObject("Door");  // same name: told apart by order
    twin.AddComponent<NetObject>();
    twin.AddComponent<TestActor>().Label = "twin";
    GameObject& secret = peer.runtime->CreateObject("Secret");
    secret.AddComponent<NetObject>().serverOnly = true;
  };
  Peer& host = session.AddPeer("host");
  addSceneObjects(host);
  ASSERT_TRUE(host.manager->StartHost());
  Peer& a = session.AddPeer("a");
  addSceneObjects(a);
  a.manager->networkPort = host.manager->listeningPort();
  EXPECT_FALSE(a.client().onlineSceneLoaded());
  ASSERT_TRUE(a.manager->StartClient());
  ASSERT_TRUE(session.Until([&] { return a.player() != nullptr; }));
  EXPECT_TRUE(a.client().onlineSceneLoaded());

  GameObject* hostTwin = nullptr;
  for (TestActor* actor : host.actors())
    if (actor->Label == "twin") hostTwin = &actor->gameObject();
  ASSERT_NE(hostTwin, nullptr);
  const std::uint32_t twinId = hostTwin->GetComponent<NetObject>()->netId();
  ASSERT_NE(twinId, 0u);
  ASSERT_TRUE(session.Until([&] { return a.actor(twinId) != nullptr; }));
  EXPECT_EQ(a.actor(twinId)->Label, "twin");
  EXPECT_TRUE(a.actor(twinId)->identity()->isSceneObject());
  {
    Runtime::Scope scope(*host.runtime);
    hostTwin->GetComponent<TestActor>()->NetworkHP(3);
  }
  ASSERT_TRUE(session.Until([&] { return a.actor(twinId)->HP == 3; }));
  EXPECT_TRUE(host.runtime->Find("Secret") != nullptr);
  EXPECT_TRUE(a.runtime->Find("Secret") == nullptr) << "server-only objects are deactivated on clients";
}

// Notes whether the online scene was already in when the server accepted the client.
class SceneWatchingManager : public NetworkManager {
 public:
  int connects = 0;
  bool loadedAtConnect = true;
  void OnClientConnect(NetworkConnection& connection) override {
    ++connects;
    loadedAtConnect = client().onlineSceneLoaded();
    NetworkManager::OnClientConnect(connection);
  }
};

TEST(NetSession, ClientsLoadTheOnlineScene) {
  Session session;
  auto arena = [](Runtime& runtime) {
    GameObject& gate = runtime.CreateObject("Gate");
    gate.AddComponent<NetObject>();
    gate.AddComponent<TestActor>();
  };
  Peer& host = session.AddPeer("host");
  host.content->scenes["Arena"] = arena;
  host.manager->onlineScene = "Arena";
  ASSERT_TRUE(host.manager->StartHost());
  ASSERT_TRUE(session.Until([&] { return host.player() != nullptr; }));
  EXPECT_EQ(host.runtime->activeSceneName(), "Arena");
  SceneWatchingManager* watcher = nullptr;
  Peer& a = session.AddPeer("a", [&](GameObject& holder) -> NetworkManager& {
    watcher = &holder.AddComponent<SceneWatchingManager>();
    return *watcher;
  });
  a.content->scenes["Arena"] = arena;
  a.manager->networkPort = host.manager->listeningPort();
  ASSERT_TRUE(a.manager->StartClient());
  ASSERT_TRUE(session.Until([&] { return a.client().isConnected(); }));
  EXPECT_EQ(watcher->connects, 1);
  EXPECT_FALSE(watcher->loadedAtConnect);
  ASSERT_TRUE(session.Until([&] { return a.player() != nullptr; }));
  EXPECT_TRUE(a.client().onlineSceneLoaded());
  EXPECT_EQ(a.runtime->activeSceneName(), "Arena");
  GameObject* gate = a.runtime->Find("Gate");
  ASSERT_NE(gate, nullptr);
  EXPECT_NE(gate->GetComponent<NetObject>()->netId(), 0u);
  EXPECT_EQ(gate->GetComponent<NetObject>()->netId(),
            host.runtime->Find("Gate")->GetComponent<NetObject>()->netId());
}

TEST(NetSession, UnspawnedNetworkedComponentsActLocally) {
  Runtime runtime;
  Runtime::Scope scope(runtime);
  GameObject& object = runtime.CreateObject("Loose");
  object.AddComponent<NetObject>();
  TestActor& actor = object.AddComponent<TestActor>();
  actor.CmdSetLabel("local");
  actor.RpcPing(1);
  EXPECT_EQ(actor.Label, "local");
  EXPECT_EQ(actor.pings, std::vector<int>{1});
}

TEST(NetSession, TransformFollowsTheServersMotion) {
  Session session;
  Peer& host = session.StartHost();
  Peer& a = session.JoinClient(host, "a");
  for (Peer* peer : {&host, &a}) {
    Runtime::Scope scope(*peer->runtime);
    GameObject& ball = peer->runtime->CreateTemplate("Ball");
    ball.AddComponent<NetObject>();
    ball.AddComponent<NetworkTransform>().sendRate = 20;
  }
  GameObject* ball = nullptr;
  {
    Runtime::Scope scope(*host.runtime);
    ball = host.runtime->Instantiate(*host.runtime->FindTemplate("Ball"));
    ASSERT_TRUE(host.server().Spawn(*ball));
  }
  const std::uint32_t id = ball->GetComponent<NetObject>()->netId();
  ASSERT_TRUE(session.Until([&] { return a.network().FindGameObject(id) != nullptr; }));
  // The server moves it along x; the client copy follows.
  ASSERT_TRUE(session.Until([&] {
    ball->transform().Translate(Vector3(0.05f, 0, 0), true);
    GameObject* copy = a.network().FindGameObject(id);
    return copy && copy->transform().position().x > 3.0f;
  }));
  NetworkTransform* sync = a.network().FindGameObject(id)->GetComponent<NetworkTransform>();
  EXPECT_GT(sync->syncedVelocity().x, 0.0f);
}

}  // namespace
}  // namespace engine::test
