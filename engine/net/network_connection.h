#pragma once
// One connection between the server and a client. The server holds one per client (and one
// for the host's own client); a client holds the one to its server.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/net/token_bucket.h"
#include "engine/net/transport.h"
#include "engine/net/update_relevance.h"
#include "engine/runtime/ref.h"

namespace engine {

class GameObject;
class NetObject;

// Unreliable batches stay below one datagram, so a lost datagram loses only its own messages.
inline constexpr std::size_t kUnreliableBatchLimit = 1200;

class NetworkConnection {
 public:
  NetworkConnection(int connectionId, int peer, std::string address, bool isLocal)
      : connectionId_(connectionId), peer_(peer), address_(std::move(address)), isLocal_(isLocal) {}
  NetworkConnection(const NetworkConnection&) = delete;
  NetworkConnection& operator=(const NetworkConnection&) = delete;

  // 0 for the host's own client; remote clients count up from 1, never reused in a match.
  int connectionId() const { return connectionId_; }
  const std::string& address() const { return address_; }
  bool isLocal() const { return isLocal_; }
  // Passed the handshake (version and password).
  bool isAuthenticated() const { return authenticated_; }
  // Has loaded the online scene and receives objects.
  bool isReady() const { return ready_; }
  GameObject* playerObject() const { return player_.get(); }
  NetObject* playerIdentity() const;
  // Net ids of the objects this connection owns (server side).
  const std::set<std::uint32_t>& ownedObjects() const { return owned_; }
  std::string Describe() const;  // "connection 3 (127.0.0.1:5000)"

 private:
  friend class NetworkServer;
  friend class NetworkClient;
  friend class NetworkSystem;
  friend class NetComponent;

  // Outgoing messages of this frame, one batch per channel.
  void Queue(Channel channel, std::span<const std::uint8_t> message);
  void FlushTo(Transport& transport);

  int connectionId_;
  int peer_;
  std::string address_;
  bool isLocal_;
  bool authenticated_ = false;
  bool ready_ = false;
  bool closing_ = false;
  std::array<std::uint8_t, 32> challenge_{};
  bool challengeSent_ = false;
  std::string host_;       // the IP address alone
  double openedAt_ = 0;    // real seconds when the transport connected
  std::optional<std::array<std::uint8_t, 32>> answer_;  // waiting for the server's password key
  Ref<GameObject> player_;
  std::set<std::uint32_t> owned_;
  std::vector<std::vector<std::uint8_t>> reliable_;  // in order; each within kMaxPacketSize
  std::vector<std::vector<std::uint8_t>> unreliable_;
  TokenBucket budget_;
  double budgetWindowStart_ = -1;
  int budgetDroppedInWindow_ = 0;
  double budgetLoggedAt_ = -1e9;
  int malformed_ = 0;
  UpdateSchedule updates_;
};

}  // namespace engine
