/*
 * Connects the network layer to the game: it turns the manager's settings into a running server,
 * client or host, and answers the layer's events. Starting registers the templates first, then
 * opens the server or connection, then runs the start hooks. For clients the events do the rest:
 * once the online scene is active, the client becomes ready and may ask for a player. One manager
 * per runtime holds the slot and receives the events; another one removes itself in Awake.
 */
#include "engine/net/network_manager.h"

#include "engine/net/network_client.h"
#include "engine/net/net_object.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"

namespace engine {
namespace {

struct ManagerSlot {
  Ref<NetworkManager> manager;
};
// A key: each runtime has its own slot.
const RuntimeLocal<ManagerSlot> managerSlot;

}  // namespace

NetworkManager::~NetworkManager() = default;

NetworkManager* NetworkManager::singleton(Runtime& runtime) { return managerSlot.Get(runtime).manager.get(); }

NetworkManager* NetworkManager::singleton() {
  Runtime* runtime = Runtime::Current();
  // Without a current runtime there is no slot to look in, so the result is null.
  return runtime ? singleton(*runtime) : nullptr;
}

void NetworkManager::Awake() {
  ManagerSlot& slot = managerSlot.Get(runtime());
  // The first manager wins. A later one returns before touching the slot or the events, so both
  // still point to the first.
  if (slot.manager && slot.manager.get() != this) {
    runtime().log().Info("A second NetworkManager on " + gameObject().name() + " removes itself");
    runtime().Destroy(gameObject());
    return;
  }
  slot.manager = this;
  // The manager has to outlive the scene changes it starts itself. Only a root object is marked; a
  // child depends on its parent.
  if (!gameObject().transform().parent()) runtime().DontDestroyOnLoad(gameObject());
  network().SetEvents(this);
}

void NetworkManager::OnDestroy() {
  ManagerSlot& slot = managerSlot.Get(runtime());
  // A duplicate that removes itself ends here too, and must not clear the slot of the manager in
  // use.
  if (slot.manager.get() != this) return;
  slot.manager = nullptr;
  if (NetworkSystem* system = NetworkSystem::Find(runtime()))
    if (system->events() == this) system->SetEvents(nullptr);
}

void NetworkManager::OnApplicationQuit() {
  if (server().active()) OnStopServer();
}

NetworkSystem& NetworkManager::network() const { return NetworkSystem::Of(runtime()); }
NetworkServer& NetworkManager::server() const { return network().server(); }
NetworkClient& NetworkManager::client() const { return network().client(); }

bool NetworkManager::isNetworkActive() const { return server().active() || client().active(); }
bool NetworkManager::isOnlineSceneLoaded() const { return client().onlineSceneLoaded(); }
int NetworkManager::listeningPort() const { return server().port(); }

// Must run before a start, because clients look up templates by name when a Spawn arrives.
// References that resolve to nothing are skipped.
void NetworkManager::RegisterTemplates() {
  NetworkSystem& system = network();
  system.SetEvents(this);
  if (!playerTemplate.empty())
    if (GameObject* original = playerTemplate.Get(runtime())) system.RegisterTemplate(*original);
  for (const auto& ref : spawnableTemplates)
    if (GameObject* original = ref.Get(runtime())) system.RegisterTemplate(*original);
}

void NetworkManager::LoadIfNeeded(const std::string& scene) {
  // An empty name means stay in the present scene, and a scene that is already active is not
  // loaded again.
  if (!scene.empty() && runtime().activeSceneName() != scene) runtime().LoadScene(scene);
}

bool NetworkManager::StartServerSide(bool withLocalClient) {
  if (isNetworkActive()) {
    runtime().log().Error("Network already running");
    return false;
  }
  RegisterTemplates();
  NetworkServerSettings settings;
  settings.maxConnections = maxConnections;
  settings.password = password;
  settings.onlineScene = onlineScene;
  settings.commandsPerSecond = commandsPerSecond;
  settings.commandBurst = commandBurst;
  settings.updates.fullRange = updateFullRange;
  settings.updates.farInterval = updateFarInterval;
  // Checked before the cast to 16 bits, which would otherwise turn 70000 into 4464.
  if (networkPort < 0 || networkPort > 65535) {
    runtime().log().Error("Network port " + std::to_string(networkPort) + " is out of range");
    return false;
  }
  // A failed start returns before any start hook or scene load.
  if (!server().Start(static_cast<std::uint16_t>(networkPort), settings, acceptRemoteClients)) return false;
  OnStartServer();
  LoadIfNeeded(onlineScene);
  if (withLocalClient) {
    // The server must already be active here, or StartLocal refuses.
    client().StartLocal();
    OnStartHost();
    OnStartClient();
  }
  return true;
}

bool NetworkManager::StartHost() { return StartServerSide(true); }
bool NetworkManager::StartServer() { return StartServerSide(false); }

// True means only that the attempt has begun; acceptance or failure arrives through the events.
// The game version is left empty, so the client fills in the application's.
bool NetworkManager::StartClient() {
  if (isNetworkActive()) {
    runtime().log().Error("Network already running");
    return false;
  }
  RegisterTemplates();
  if (networkPort < 0 || networkPort > 65535) {
    runtime().log().Error("Network port " + std::to_string(networkPort) + " is out of range");
    return false;
  }
  NetworkClientSettings settings;
  settings.password = password;
  if (!client().Connect(networkAddress, static_cast<std::uint16_t>(networkPort), settings)) return false;
  OnStartClient();
  return true;
}

void NetworkManager::StopHost() {
  // Remembered now, because the server is no longer active when OnStopHost has to be decided.
  const bool wasServer = server().active();
  if (wasServer) OnStopServer();
  // The client goes first, since stopping it drops its local connection on the server.
  client().Stop();
  server().Stop();
  if (wasServer) OnStopHost();
  LoadIfNeeded(offlineScene);
}

void NetworkManager::StopServer() {
  if (!server().active()) return;
  OnStopServer();
  server().Stop();
  LoadIfNeeded(offlineScene);
}

void NetworkManager::StopClient() {
  // On a host only the local client leaves; the server runs on and the scene stays.
  if (client().isHostClient()) {
    client().Stop();
    return;
  }
  // Read before stopping, so a repeated call neither runs OnStopClient nor loads the offline scene
  // again.
  const bool was = client().active();
  client().Stop();
  if (was) {
    OnStopClient();
    LoadIfNeeded(offlineScene);
  }
}

void NetworkManager::Stop() {
  // A server without a local client takes this route too; stopping its inactive client does
  // nothing.
  if (server().active()) {
    StopHost();
  } else {
    StopClient();
  }
}

// ---- callbacks ----

void NetworkManager::OnServerConnect(NetworkConnection&) {}

void NetworkManager::OnServerReady(NetworkConnection& connection) { server().SetClientReady(connection); }

void NetworkManager::OnServerAddPlayer(NetworkConnection& connection) {
  if (playerTemplate.empty()) {
    runtime().log().Error("No player template: " + connection.Describe() + " gets no player object");
    return;
  }
  GameObject* original = playerTemplate.Get(runtime());
  if (!original) return;
  GameObject* player = runtime().Instantiate(*original);
  if (!player) return;
  // If the server does not take the new object as a player, it is destroyed so that no unowned
  // copy is left behind.
  if (!server().AddPlayerForConnection(connection, *player)) runtime().Destroy(*player);
}

void NetworkManager::OnServerDisconnect(NetworkConnection&) {}

void NetworkManager::OnClientConnect(NetworkConnection& connection) {
  const std::string& scene = client().onlineScene();
  if (!client().isHostClient() && !scene.empty() && runtime().activeSceneName() != scene) {
    runtime().LoadScene(scene);  // OnClientSceneLoaded follows once it is in
    return;
  }
  // The host's scene load was already requested by StartServerSide, so this waits for
  // OnClientSceneLoaded instead of loading twice.
  if (client().isHostClient() && !scene.empty() && runtime().activeSceneName() != scene) return;
  OnClientSceneChanged(connection);
}

void NetworkManager::OnClientSceneLoaded(NetworkConnection& connection) {
  // Loading some other scene while connected does not make the client ready.
  if (client().onlineSceneLoaded() && !client().isReady()) OnClientSceneChanged(connection);
}

void NetworkManager::OnClientSceneChanged(NetworkConnection&) {
  if (client().isReady()) return;
  // Ready goes before AddPlayer; both use the reliable channel, so the server receives them in
  // that order. The check above keeps a second scene load from asking for another player.
  client().Ready();
  if (autoCreatePlayer) client().AddPlayer();
}

void NetworkManager::OnClientDisconnect(NetworkConnection&) { StopClient(); }

void NetworkManager::OnClientError(NetworkConnection*, const std::string&) {}

}  // namespace engine
