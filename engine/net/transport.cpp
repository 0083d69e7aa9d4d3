// ENet behind the Transport interface.
#include "engine/net/transport.h"

#include <enet/enet.h>

#include <cstdint>
#include <map>

namespace engine {
namespace {

constexpr enet_uint32 kClosingTimeoutMs = 3000;
constexpr enet_uint32 kConnectTimeoutMs = 5000;
constexpr enet_uint32 kSilentTimeoutMs = 30000;

struct HostDeleter {
  void operator()(ENetHost* host) const { enet_host_destroy(host); }
};
using HostHandle = std::unique_ptr<ENetHost, HostDeleter>;

class EnetTransport final : public Transport {
 public:
  explicit EnetTransport(HostHandle host, std::uint32_t connectingTimeoutMs = 0,
                         std::uint32_t silentTimeoutMs = kSilentTimeoutMs)
      : host_(std::move(host)), connectingTimeoutMs_(connectingTimeoutMs), silentTimeoutMs_(silentTimeoutMs) {
    // Every datagram range-coded (ENet's own coder), on both ends alike: batches repeat their
    // headers, call hashes and ids, and travel in about half the bytes.
    enet_host_compress_with_range_coder(host_.get());
  }
  ~EnetTransport() override {
    // Tell peers at once rather than letting them time out.
    for (auto& [id, peer] : peers_) enet_peer_disconnect_now(peer, 0);
    if (host_) enet_host_flush(host_.get());
  }

  bool StartConnect(const std::string& address, std::uint16_t port, std::string& error) {
    ENetAddress target{};
    if (enet_address_set_host(&target, address.c_str()) != 0) {
      error = "cannot resolve address " + address;
      return false;
    }
    target.port = port;
    ENetPeer* peer = enet_host_connect(host_.get(), &target, kChannelCount, 0);
    if (!peer) {
      error = "cannot start a connection to " + address;
      return false;
    }
    // A host that is not there is reported after this long, not ENet's 30 s.
    enet_peer_timeout(peer, 0, kConnectTimeoutMs, kConnectTimeoutMs);
    Adopt(peer);
    enet_host_flush(host_.get());
    return true;
  }

  std::uint16_t port() const override { return host_->address.port; }

  void Poll(std::vector<TransportEvent>& events) override {
    ENetEvent event;
    while (enet_host_service(host_.get(), &event, 0) > 0) {
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
          enet_peer_timeout(event.peer, 0, 0, 0);  // back to the defaults once connected
          // ENet's throttle reads a slow frame on either end as congestion and then drops up to
          // every unreliable packet (movement froze on other copies for seconds while a host
          // was busy); our unreliable traffic is a few small batches a frame, so keep it all.
          enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
          TransportEvent e;
          e.type = TransportEvent::Type::Connected;
          e.peer = Adopt(event.peer);
          heardAt_[e.peer] = enet_time_get();
          events.push_back(std::move(e));
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
          const int id = IdOf(event.peer);
          if (id != 0) {
            peers_.erase(id);
            heardAt_.erase(id);
            event.peer->data = nullptr;
            TransportEvent e;
            e.type = TransportEvent::Type::Disconnected;
            e.peer = id;
            events.push_back(std::move(e));
          }
          break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
          const int id = IdOf(event.peer);
          if (id != 0) {
            heardAt_[id] = enet_time_get();
            TransportEvent e;
            e.type = TransportEvent::Type::Received;
            e.peer = id;
            e.channel = event.channelID == 1 ? Channel::Unreliable : Channel::Reliable;
            e.data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
            events.push_back(std::move(e));
          }
          enet_packet_destroy(event.packet);
          break;
        }
        case ENET_EVENT_TYPE_NONE: break;
      }
    }
    if (connectingTimeoutMs_ > 0) ShortenConnectingTimeouts();
    if (silentTimeoutMs_ > 0) DropSilentPeers(events);
  }

  void Send(int peer, Channel channel, std::span<const std::uint8_t> packet) override {
    auto it = peers_.find(peer);
    if (it == peers_.end() || packet.empty()) return;
    const enet_uint32 flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* p = enet_packet_create(packet.data(), packet.size(), flags);
    if (!p) return;
    if (enet_peer_send(it->second, static_cast<enet_uint8>(channel), p) != 0) enet_packet_destroy(p);
  }

  void Flush() override { enet_host_flush(host_.get()); }

  void Disconnect(int peer) override {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    // A peer that never acknowledges would keep its slot for ENet's full time-out.
    enet_peer_timeout(it->second, 0, kClosingTimeoutMs / 2, kClosingTimeoutMs);
    enet_peer_disconnect_later(it->second, 0);
  }

  void DisconnectAll() override {
    for (auto& [id, peer] : peers_) enet_peer_disconnect_later(peer, 0);
  }

  void Drop(int peer) override {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    ENetPeer* p = it->second;
    peers_.erase(it);
    heardAt_.erase(peer);
    p->data = nullptr;
    enet_peer_disconnect_now(p, 0);
  }

  std::string PeerHost(int peer) const override {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return {};
    char text[64] = {};
    enet_address_get_host_ip(&it->second->address, text, sizeof text);
    return text;
  }

  std::string PeerAddress(int peer) const override {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return {};
    char text[64] = {};
    enet_address_get_host_ip(&it->second->address, text, sizeof text);
    return std::string(text) + ":" + std::to_string(it->second->address.port);
  }

  std::uint64_t bytesSent() const override { return host_->totalSentData; }
  std::uint64_t bytesReceived() const override { return host_->totalReceivedData; }

 private:
  int Adopt(ENetPeer* peer) {
    if (int id = IdOf(peer)) return id;
    const int id = nextId_++;
    peer->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
    peers_[id] = peer;
    return id;
  }
  static int IdOf(ENetPeer* peer) { return static_cast<int>(reinterpret_cast<std::intptr_t>(peer->data)); }

  // A peer that never acknowledges the connection (a half-open flood) would keep its slot for
  // ENet's full time-out of up to 30 s; until it is connected it gets a short one.
  void ShortenConnectingTimeouts() {
    for (std::size_t i = 0; i < host_->peerCount; ++i) {
      ENetPeer& peer = host_->peers[i];
      if (peer.state == ENET_PEER_STATE_DISCONNECTED || peer.state == ENET_PEER_STATE_CONNECTED ||
          peer.timeoutMaximum == connectingTimeoutMs_)
        continue;
      if (peer.state <= ENET_PEER_STATE_CONNECTION_SUCCEEDED)
        enet_peer_timeout(&peer, 0, connectingTimeoutMs_ / 2, connectingTimeoutMs_);
    }
  }

  // ENet declares a peer dead only when a resend falls due, and resends double their wait: with
  // a slow round trip (a loaded host) a killed peer could hold its slot for a minute. A live
  // peer acknowledges at least ENet's pings every half second.
  void DropSilentPeers(std::vector<TransportEvent>& events) {
    const enet_uint32 now = enet_time_get();
    for (auto it = peers_.begin(); it != peers_.end();) {
      ENetPeer* peer = it->second;
      // ENet's own time of the last acknowledgement, or ours of the last packet or the connect.
      enet_uint32 heard = heardAt_.count(it->first) ? heardAt_[it->first] : now;
      // ENet's clock is milliseconds that wrap: compare by difference.
      if (peer->lastReceiveTime != 0 && static_cast<enet_uint32>(peer->lastReceiveTime - heard) < 0x80000000u &&
          static_cast<enet_uint32>(now - peer->lastReceiveTime) < 0x80000000u)
        heard = peer->lastReceiveTime;
      const enet_uint32 silent = static_cast<enet_uint32>(now - heard);
      if (peer->state != ENET_PEER_STATE_CONNECTED || silent >= 0x80000000u || silent < silentTimeoutMs_) {
        ++it;
        continue;
      }
      TransportEvent e;
      e.type = TransportEvent::Type::Disconnected;
      e.peer = it->first;
      events.push_back(std::move(e));
      peer->data = nullptr;
      enet_peer_reset(peer);
      heardAt_.erase(it->first);
      it = peers_.erase(it);
    }
  }

  HostHandle host_;
  std::uint32_t connectingTimeoutMs_ = 0;
  std::uint32_t silentTimeoutMs_ = kSilentTimeoutMs;
  std::map<int, ENetPeer*> peers_;
  std::map<int, enet_uint32> heardAt_;
  int nextId_ = 1;
};

bool EnsureEnet(std::string& error) {
  // enet_initialize only sets up the platform's socket library (nothing on Linux) and may be
  // called repeatedly; the matching deinitialize is a no-op here, so it is never called.
  if (enet_initialize() != 0) {
    error = "ENet could not start";
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Transport> Transport::Listen(std::uint16_t port, const TransportLimits& limits, std::string& error) {
  if (!EnsureEnet(error)) return nullptr;
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = port;
  HostHandle host(enet_host_create(&address, limits.maxPeers, kChannelCount, 0, 0));
  if (!host) {
    error = "cannot listen on port " + std::to_string(port);
    return nullptr;
  }
  // ENet's defaults let each peer make the host buffer up to 32 MiB.
  host->maximumPacketSize = limits.maxPacketSize;
  host->maximumWaitingData = limits.maxPacketSize;
  host->duplicatePeers = limits.peersPerAddress;
  return std::make_unique<EnetTransport>(std::move(host), limits.connectingTimeoutMs, limits.silentTimeoutMs);
}

std::unique_ptr<Transport> Transport::Connect(const std::string& address, std::uint16_t port, std::string& error) {
  if (!EnsureEnet(error)) return nullptr;
  HostHandle host(enet_host_create(nullptr, 1, kChannelCount, 0, 0));
  if (!host) {
    error = "cannot open a client socket";
    return nullptr;
  }
  auto transport = std::make_unique<EnetTransport>(std::move(host));
  if (!transport->StartConnect(address, port, error)) return nullptr;
  return transport;
}

}  // namespace engine
