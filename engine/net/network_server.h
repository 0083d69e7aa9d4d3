#pragma once
// The server side of a runtime: connections, the handshake, spawning, player objects,
// commands and the frame's deltas. Authoritative: clients only ask through commands.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/net/messages.h"
#include "engine/net/network_connection.h"
#include "engine/net/password_challenge.h"
#include "engine/net/transport.h"
#include "engine/net/update_relevance.h"

namespace engine {

class GameObject;
class NetObject;
class NetworkSystem;
class Runtime;

struct NetworkServerSettings {
  int maxConnections = 4;            // the host's own client counts as one
  std::string gameVersion;           // empty: the application's version
  std::string password;              // empty: anyone may join
  std::string onlineScene;           // told to clients in the handshake
  double commandsPerSecond = 120;    // command budget per connection (token bucket)
  double commandBurst = 240;
  double disconnectOverBudget = 4;   // dropped commands in a second above rate × this: disconnect
  int malformedLimit = 10;           // malformed messages tolerated before a disconnect
  // Connections that never join must not hold the host's table: each has this long from
  // connecting to passing the handshake, and only so many may be in it at once (the oldest
  // goes first, so a flood cannot keep a real player out).
  double handshakeDeadline = 5;
  int pendingLimit = 8;
  int pendingPerAddress = 2;
  // Wrong password answers from one address before it is refused for a while.
  int wrongPasswordLimit = 3;
  double wrongPasswordLockout = 60;
  // How often far objects' superseded updates reach a connection (off by default).
  UpdateRelevance updates;
};

class NetworkServer {
 public:
  explicit NetworkServer(NetworkSystem& system);
  ~NetworkServer();
  NetworkServer(const NetworkServer&) = delete;
  NetworkServer& operator=(const NetworkServer&) = delete;

  // Starts the server; with `listen` it accepts remote clients on `port` (0 picks a free port).
  bool Start(std::uint16_t port, const NetworkServerSettings& settings, bool listen = true);
  // Every client is disconnected, spawned objects are destroyed, scene objects become local.
  void Stop();
  bool active() const { return active_; }
  std::uint16_t port() const;
  const NetworkServerSettings& settings() const { return settings_; }
  NetworkServerSettings& settings() { return settings_; }

  // The host's own client (connection 0). Made by NetworkClient::StartLocal.
  NetworkConnection* localConnection() const { return local_.get(); }
  bool localClientActive() const;
  NetworkConnection* FindConnection(int connectionId) const;
  // Connections past the handshake (the local one included), by id.
  std::vector<NetworkConnection*> connections() const;
  int connectionCount() const;

  // Networks an object made from a registered template: a new net id, OnStartServer, then
  // its full state to every ready client. `owner` may send commands for it.
  bool Spawn(GameObject& object, NetworkConnection* owner = nullptr);
  // Removes the object everywhere.
  void Destroy(GameObject& object);
  // The connection's player object (spawned now when it is not yet).
  bool AddPlayerForConnection(NetworkConnection& connection, GameObject& player);
  bool ReplacePlayerForConnection(NetworkConnection& connection, GameObject& player);
  // Every object the connection owns, removed everywhere.
  void DestroyObjectsOwnedBy(NetworkConnection& connection);
  // The connection receives every networked object with its full state from now on.
  void SetClientReady(NetworkConnection& connection);
  void Disconnect(NetworkConnection& connection, const std::string& reason);

  // Transport statistics (benchmarks).
  std::uint64_t bytesSent() const;
  std::uint64_t bytesReceived() const;

 private:
  friend class NetworkSystem;
  friend class NetworkClient;
  friend class NetComponent;
  friend class NetObject;

  Runtime& runtime() const;
  void Poll();
  void Flush();
  void FlushDeltas();
  void SpawnSceneObjects();
  void HandleMessage(NetworkConnection& connection, std::span<const std::uint8_t> message);
  void HandleHello(NetworkConnection& connection, NetworkReader& reader);
  void HandleAnswer(NetworkConnection& connection, NetworkReader& reader);
  void CheckAnswer(NetworkConnection& connection);  // once the password key is derived
  void CountWrongPassword(const std::string& host);
  bool AddressLockedOut(const std::string& host) const;
  void MakeRoomForPending(const std::string& host);
  void DropPending(NetworkConnection& connection);
  void EnforceHandshakeDeadline();
  void HandleCommand(NetworkConnection& connection, const CallMessage& call);
  void HandleReady(NetworkConnection& connection);
  void HandleAddPlayer(NetworkConnection& connection);
  bool TakeCommandBudget(NetworkConnection& connection);
  void Accept(NetworkConnection& connection);
  void Refuse(NetworkConnection& connection, const std::string& reason);
  void Malformed(NetworkConnection& connection, const std::string& what);
  void Close(NetworkConnection& connection);
  void StartSpawned(NetObject& identity);
  void SendSpawn(NetObject& identity, NetworkConnection& connection);
  void SendOwner(NetObject& identity, NetworkConnection& connection);
  void SetOwner(NetObject& identity, NetworkConnection* owner);
  void UnSpawn(NetObject& identity);  // removes it from the match and tells clients
  // Queues `message` to every ready remote client.
  void SendToReady(std::span<const std::uint8_t> message, Channel channel);
  // Queues a superseded update of `identity` (an unreliable client call) to every ready
  // remote client that needs it now (see UpdateRelevance).
  void SendUpdateToReady(NetObject& identity, std::uint32_t component, std::uint32_t hash,
                         std::span<const std::uint8_t> message);
  bool HearsUpdate(NetworkConnection& connection, NetObject& identity, std::uint32_t component, std::uint32_t hash,
                   double now);
  NetworkConnection& MakeLocalConnection();
  void DropLocalConnection();

  NetworkSystem& system_;
  NetworkServerSettings settings_;
  std::unique_ptr<Transport> transport_;
  std::map<int, std::unique_ptr<NetworkConnection>> remote_;  // by connection id
  std::map<int, int> connectionOfPeer_;
  std::unique_ptr<NetworkConnection> local_;
  std::uint32_t nextNetId_ = 1;
  int nextConnectionId_ = 1;
  bool active_ = false;
  PasswordKeyTask passwordKey_;
  struct Guesses {
    int wrong = 0;
    double lockedUntil = 0;
  };
  std::map<std::string, Guesses> guesses_;  // by IP address
  double pendingDropLoggedAt_ = -1e9;
  int pendingDropsUnlogged_ = 0;
};

}  // namespace engine
