#include "raw_client.h"

#include <enet/enet.h>

namespace engine::test {

RawClient::RawClient(const std::string& bindHost, std::uint16_t port) {
  enet_initialize();
  ENetAddress local{};
  enet_address_set_host_ip(&local, bindHost.c_str());
  local.port = 0;
  host_ = enet_host_create(&local, 1, kChannelCount, 0, 0);
  if (!host_) return;
  enet_host_compress_with_range_coder(host_);  // the game's datagrams are range-coded
  ENetAddress server{};
  enet_address_set_host_ip(&server, "127.0.0.1");
  server.port = port;
  peer_ = enet_host_connect(host_, &server, kChannelCount, 0);
  enet_host_flush(host_);
}

RawClient::~RawClient() {
  if (host_) enet_host_destroy(host_);
}

void RawClient::Service() {
  if (!host_) return;
  ENetEvent event;
  while (enet_host_service(host_, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: connected_ = true; break;
      case ENET_EVENT_TYPE_DISCONNECT:
        closed_ = true;
        peer_ = nullptr;
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        ForEachMessage(std::span<const std::uint8_t>(event.packet->data, event.packet->dataLength),
                       [&](std::span<const std::uint8_t> m) {
                         ++messages;
                         NetworkReader r(m);
                         MessageHeader h;
                         if (!ReadHeader(r, h)) return;
                         if (h.kind == MessageKind::Challenge) {
                           ChallengeMessage c;
                           if (ReadMessage(r, c)) challenge = c;
                         } else if (h.kind == MessageKind::Accept) {
                           AcceptMessage a;
                           if (ReadMessage(r, a)) accept = a;
                         } else if (h.kind == MessageKind::Refuse) {
                           RefuseMessage refuse;
                           if (ReadMessage(r, refuse)) refused = refuse.reason;
                         }
                       });
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_NONE: break;
    }
  }
}

void RawClient::SendPacket(std::span<const std::uint8_t> packet) {
  if (!peer_) return;
  ENetPacket* p = enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE);
  if (enet_peer_send(peer_, 0, p) != 0) enet_packet_destroy(p);
  enet_host_flush(host_);
}

void RawClient::SendMessage(std::span<const std::uint8_t> message) {
  std::vector<std::uint8_t> batch;
  AppendFramed(batch, message);
  SendPacket(batch);
}

void RawClient::SendHello(const std::string& gameVersion) {
  NetworkWriter w;
  WriteMessage(w, HelloMessage{kProtocolVersion, gameVersion});
  SendMessage(w.bytes());
}

void RawClient::SendAnswer(const std::array<std::uint8_t, kChallengeSize>& mac) {
  NetworkWriter w;
  WriteMessage(w, ChallengeAnswerMessage{mac});
  SendMessage(w.bytes());
}

}  // namespace engine::test
