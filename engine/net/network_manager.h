#pragma once
// The net manager: the settings of a match (scenes, address, port, maximum connections,
// player and spawnable templates, password, command budget) and the start and stop of host,
// server and client. The game derives from it and overrides the callbacks.
//
// One per runtime; it survives scene loads (a second one destroys itself). The road:
//   host    StartHost: server + local client; loads the online scene; the host's client gets
//           ready and asks for its player.
//   server  StartServer: no local client (a headless host); loads the online scene.
//   client  StartClient: connects to networkAddress:networkPort; when accepted it loads the
//           server's online scene, gets ready (receives every object with its full state)
//           and asks for its player.
//   stop    OnStopServer runs before a stopping server (or a quitting game) removes its
//           networked objects; then the offline scene is loaded.
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/net/network_events.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"

namespace engine {

class NetworkClient;
class NetworkConnection;
class NetworkServer;
class NetworkSystem;

class NetworkManager : public Component, public NetworkEvents {
 public:
  static constexpr int kDefaultPort = 7777;

  // ---- set on the scene object ----
  std::string onlineScene;
  std::string offlineScene;
  std::string networkAddress = "localhost";
  int networkPort = kDefaultPort;
  int maxConnections = 4;
  TemplateRef<GameObject> playerTemplate;                // made per connection, owned by it
  std::vector<TemplateRef<GameObject>> spawnableTemplates;
  bool autoCreatePlayer = true;
  // False: a host for this device alone, with no listening socket.
  bool acceptRemoteClients = true;
  // Host: the match's password (empty: open). Client: the password to answer with.
  std::string password;
  float commandsPerSecond = 120;
  float commandBurst = 240;
  // Superseded updates (movement) of objects farther than this from a client's player reach
  // that client once per updateFarInterval seconds; 0: every update everywhere.
  float updateFullRange = 0;
  float updateFarInterval = 1;

  NetworkManager() = default;
  NetworkManager(const NetworkManager&) = default;
  NetworkManager& operator=(const NetworkManager&) = default;
  ~NetworkManager() override;

  // The runtime's manager (null when there is none).
  static NetworkManager* singleton(Runtime& runtime);
  static NetworkManager* singleton();

  bool StartHost();
  bool StartServer();
  bool StartClient();
  void StopHost();
  void StopServer();
  void StopClient();
  // Whichever runs.
  void Stop();

  bool isNetworkActive() const;
  NetworkSystem& network() const;
  NetworkServer& server() const;
  NetworkClient& client() const;
  // This client is connected and has the server's online scene loaded.
  bool isOnlineSceneLoaded() const;
  // The port the server listens on (the free one picked for port 0).
  int listeningPort() const;

  // ---- callbacks (defaults do the layer's part) ----
  void OnServerConnect(NetworkConnection& connection) override;
  void OnServerReady(NetworkConnection& connection) override;      // makes the connection ready
  void OnServerAddPlayer(NetworkConnection& connection) override;  // player template → player object
  void OnServerDisconnect(NetworkConnection& connection) override; // the layer then removes its objects
  void OnClientConnect(NetworkConnection& connection) override;    // loads the online scene, or gets ready
  void OnClientDisconnect(NetworkConnection& connection) override; // stops the client
  void OnClientError(NetworkConnection* connection, const std::string& reason) override;
  void OnClientSceneLoaded(NetworkConnection& connection) override;  // ready once the online scene is in
  virtual void OnClientSceneChanged(NetworkConnection& connection);  // gets ready, asks for the player
  virtual void OnStartServer() {}
  virtual void OnStartHost() {}
  virtual void OnStartClient() {}
  // Before a stopping server (or a quitting game) removes its networked objects: save here.
  virtual void OnStopServer() {}
  virtual void OnStopClient() {}
  virtual void OnStopHost() {}

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  bool StartServerSide(bool withLocalClient);
  void RegisterTemplates();
  void LoadIfNeeded(const std::string& scene);
};

}  // namespace engine
