#pragma once
// A client that speaks the wire format by hand, for tests of what a hostile peer can do: it
// may bind to another loopback address (127.0.0.2 …) so it counts as another machine, send
// whatever it likes, or never acknowledge the connection at all (a half-open flood).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/net/messages.h"
#include "engine/net/transport.h"

struct _ENetHost;
struct _ENetPeer;

namespace engine::test {

class RawClient {
 public:
  // Starts connecting from `bindHost` to 127.0.0.1:port.
  RawClient(const std::string& bindHost, std::uint16_t port);
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  // Receives (and so acknowledges) what arrived; a client that never calls it stays half-open.
  void Service();
  bool connected() const { return connected_; }
  bool closed() const { return closed_; }

  void SendMessage(std::span<const std::uint8_t> message);  // framed, reliable
  void SendPacket(std::span<const std::uint8_t> packet);    // as it is, reliable
  void SendHello(const std::string& gameVersion);
  void SendAnswer(const std::array<std::uint8_t, kChallengeSize>& mac);

  // What the server said.
  std::optional<ChallengeMessage> challenge;
  std::optional<AcceptMessage> accept;
  std::string refused;
  int messages = 0;

 private:
  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  bool connected_ = false;
  bool closed_ = false;
};

}  // namespace engine::test
