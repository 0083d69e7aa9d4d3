#pragma once
// The socket layer under the network layer: peers, two channels, packets. ENet stays inside
// transport.cpp; everything above sees peer numbers and byte spans.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class Channel : std::uint8_t { Reliable = 0, Unreliable = 1 };
inline constexpr int kChannelCount = 2;

struct TransportEvent {
  enum class Type { Connected, Disconnected, Received };
  Type type = Type::Received;
  int peer = 0;
  Channel channel = Channel::Reliable;
  std::vector<std::uint8_t> data;
};

// What a listening host lets one peer hold, so that connections that never join cannot fill
// its table or its memory.
struct TransportLimits {
  std::size_t maxPeers = 64;
  std::size_t peersPerAddress = 16;  // peers from one IP address, joined or not
  std::size_t maxPacketSize = 1 << 20;
  // A peer that has not finished connecting is dropped after this long.
  std::uint32_t connectingTimeoutMs = 3000;
  // A connected peer that has acknowledged nothing for this long is dropped (ENet's own check
  // only runs on its doubling resend times and can take twice as long).
  std::uint32_t silentTimeoutMs = 30000;
};

class Transport {
 public:
  virtual ~Transport() = default;

  // A listening host on `port` (0 picks a free one). Null with `error` set on failure.
  static std::unique_ptr<Transport> Listen(std::uint16_t port, const TransportLimits& limits, std::string& error);
  // A host with one outgoing connection (peer 1) to address:port.
  static std::unique_ptr<Transport> Connect(const std::string& address, std::uint16_t port, std::string& error);

  virtual std::uint16_t port() const = 0;
  // Receives whatever arrived (never blocks) and sends what is queued.
  virtual void Poll(std::vector<TransportEvent>& events) = 0;
  virtual void Send(int peer, Channel channel, std::span<const std::uint8_t> packet) = 0;
  virtual void Flush() = 0;
  // Closes after the packets already queued for the peer went out.
  virtual void Disconnect(int peer) = 0;
  virtual void DisconnectAll() = 0;
  // Forgets the peer at once (no Disconnected event follows): for peers not worth waiting on.
  virtual void Drop(int peer) = 0;
  virtual std::string PeerAddress(int peer) const = 0;  // "ip:port"
  virtual std::string PeerHost(int peer) const = 0;     // "ip"
  // Bytes sent and received at the transport level (headers and acknowledgements included).
  virtual std::uint64_t bytesSent() const = 0;
  virtual std::uint64_t bytesReceived() const = 0;
};

}  // namespace engine
