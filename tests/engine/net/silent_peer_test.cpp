// A peer that stops answering (its process killed) leaves the host within the silent time-out,
// however slow ENet's doubling resends have grown; a peer that answers stays.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/net/transport.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

struct Pair {
  std::unique_ptr<Transport> host;
  std::unique_ptr<Transport> client;
  int hostPeer = 0;
};

// Polls `polled` for up to `wall`; true once `host` reports the event type.
bool PollUntil(Pair& pair, TransportEvent::Type type, std::chrono::milliseconds wall, bool pollClient) {
  const auto end = Clock::now() + wall;
  while (Clock::now() < end) {
    std::vector<TransportEvent> events;
    pair.host->Poll(events);
    for (const TransportEvent& e : events)
      if (e.type == type) {
        pair.hostPeer = e.peer;
        return true;
      }
    if (pollClient) {
      std::vector<TransportEvent> ignored;
      pair.client->Poll(ignored);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

Pair Connected(std::uint32_t silentMs) {
  Pair pair;
  std::string error;
  TransportLimits limits;
  limits.silentTimeoutMs = silentMs;
  pair.host = Transport::Listen(0, limits, error);
  EXPECT_TRUE(pair.host) << error;
  if (!pair.host) return pair;
  pair.client = Transport::Connect("127.0.0.1", pair.host->port(), error);
  EXPECT_TRUE(pair.client) << error;
  if (pair.client) {
    EXPECT_TRUE(PollUntil(pair, TransportEvent::Type::Connected, std::chrono::seconds(5), true));
  }
  return pair;
}

TEST(SilentPeer, AKilledPeerIsDroppedAfterTheSilentTimeOutAndALiveOneStays) {
  constexpr std::uint32_t kSilentMs = 1500;
  Pair live = Connected(kSilentMs);
  ASSERT_TRUE(live.client);
  // Answering for twice the time-out: never dropped (not even before its first acknowledgement).
  EXPECT_FALSE(PollUntil(live, TransportEvent::Type::Disconnected, std::chrono::milliseconds(2 * kSilentMs), true));

  Pair dead = Connected(kSilentMs);
  ASSERT_TRUE(dead.client);
  const auto killed = Clock::now();
  // The client is never polled again: it sends nothing, as a SIGKILLed process would.
  ASSERT_TRUE(PollUntil(dead, TransportEvent::Type::Disconnected, std::chrono::seconds(10), false));
  const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - killed).count();
  EXPECT_GE(after, kSilentMs - 600);  // the last acknowledgement may come up to a ping earlier
  EXPECT_LT(after, kSilentMs + 2000);
  // The host keeps listening: a sent packet to the gone peer is a no-op.
  const std::uint8_t byte = 1;
  dead.host->Send(dead.hostPeer, Channel::Reliable, std::span<const std::uint8_t>(&byte, 1));
}

}  // namespace
}  // namespace engine
