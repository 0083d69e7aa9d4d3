#pragma once
// The client side of a runtime: the connection to a server (or, on a host, the server's own
// local connection), the copies of networked objects and the calls they receive.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/net/messages.h"
#include "engine/net/network_connection.h"
#include "engine/net/password_challenge.h"
#include "engine/net/transport.h"
#include "engine/runtime/ref.h"

namespace engine {

class NetObject;
class NetworkSystem;
class Runtime;

struct NetworkClientSettings {
  std::string gameVersion;  // empty: the application's version
  std::string password;     // answers the server's challenge when it has one
  // From connecting to being accepted (the transport gives up on a silent address sooner).
  double handshakeTimeout = 10;
};

class NetworkClient {
 public:
  explicit NetworkClient(NetworkSystem& system);
  ~NetworkClient();
  NetworkClient(const NetworkClient&) = delete;
  NetworkClient& operator=(const NetworkClient&) = delete;

  // Connects to a server; the outcome arrives through NetworkEvents.
  bool Connect(const std::string& address, std::uint16_t port, const NetworkClientSettings& settings);
  // The host's own client: shares the server's objects, no socket.
  bool StartLocal();
  void Stop();

  bool active() const { return active_; }
  bool isHostClient() const { return active_ && host_; }
  // Accepted by the server.
  bool isConnected() const { return active_ && connection_ != nullptr; }
  NetworkConnection* connection() const { return connection_; }
  int connectionId() const { return connection_ ? connection_->connectionId() : -1; }
  // The scene the server plays, from the handshake.
  const std::string& onlineScene() const { return onlineScene_; }
  // Connected and that scene is the active one.
  bool onlineSceneLoaded() const;
  bool isReady() const { return connection_ && connection_->isReady(); }
  // The reason of the last refusal or failure (empty when none).
  const std::string& lastError() const { return lastError_; }

  // Tells the server that this client has loaded the online scene and wants its objects.
  void Ready();
  // Asks the server for this client's player object.
  void AddPlayer();

  // Queues an already encoded message as it is (tools and tests of the server's checks).
  void SendMessageBytes(Channel channel, std::span<const std::uint8_t> message);

  std::uint64_t bytesSent() const;
  std::uint64_t bytesReceived() const;

 private:
  friend class NetworkSystem;
  friend class NetworkServer;
  friend class NetComponent;

  Runtime& runtime() const;
  void Poll();
  void Flush();
  void SceneLoaded();
  void HandleMessage(std::span<const std::uint8_t> message);
  void HandleSpawn(const SpawnMessage& spawn);
  void HandleDestroy(std::uint32_t netId);
  void HandleOwner(const OwnerMessage& owner);
  void HandleDelta(const SyncDeltaEntry& delta);
  void HandleCall(const CallMessage& call);
  void Closed();
  void Fail(const std::string& reason);
  void ApplyFlags(NetObject& identity, std::uint8_t flags);
  // Runs the client hooks on a copy once (the host's shared copies included).
  void StartLocalCopy(NetObject& identity);
  void IndexSceneObjects();
  void AnswerWhenKeyReady();

  NetworkSystem& system_;
  NetworkClientSettings settings_;
  std::unique_ptr<Transport> transport_;
  std::unique_ptr<NetworkConnection> remote_;  // the connection to a remote server
  NetworkConnection* connection_ = nullptr;    // remote_ once accepted, or the server's local one
  std::string onlineScene_;
  std::string lastError_;
  std::string target_;
  std::map<std::string, Ref<NetObject>> sceneObjects_;
  bool active_ = false;
  bool host_ = false;
  bool refused_ = false;
  double connectStartedAt_ = 0;  // wall seconds
  // The password's key for the match's salt, derived once off the frame.
  PasswordKeyTask passwordKey_;
  std::string keyPassword_;
  std::optional<ChallengeBytes> challenge_;  // waiting for the key
};

}  // namespace engine
