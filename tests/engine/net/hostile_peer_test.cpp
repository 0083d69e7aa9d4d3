// A host under attack from peers that speak the wire format by hand, over real sockets on
// 127.0.0.1: each attack is refused and a real player still joins at the first attempt.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/net/password_challenge.h"
#include "raw_client.h"
#include "session_harness.h"

namespace engine::test {
namespace {

using Clients = std::vector<std::unique_ptr<RawClient>>;

// Steps the session and services the clients that act (the half-open ones never do).
bool UntilWith(Session& session, Clients& clients, const std::function<bool()>& done, int rounds = 3000) {
  return session.Until(
      [&] {
        for (auto& c : clients) c->Service();
        return done();
      },
      rounds);
}

// Steps for `seconds` of wall time.
void RunFor(Session& session, Clients& clients, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  UntilWith(session, clients, [&] { return std::chrono::steady_clock::now() >= end; }, 1 << 30);
}

// Joins a real client and reports whether it got its player without a second attempt.
bool RealPlayerJoins(Session& session, Peer& host, Clients& clients, const std::string& name,
                     const std::string& password = "") {
  Peer& player = session.AddPeer(name);
  player.manager->networkPort = host.manager->listeningPort();
  player.manager->password = password;
  if (!player.manager->StartClient()) return false;
  UntilWith(session, clients, [&] { return player.player() != nullptr || !player.client().active(); });
  return player.player() != nullptr;
}

int OpenCount(const Clients& clients) {
  int n = 0;
  for (const auto& c : clients) n += c->connected() && !c->closed() ? 1 : 0;
  return n;
}

TEST(HostileNet, IdleConnectionsNeitherFillTheHostNorKeepAPlayerOut) {
  struct Case {
    const char* what;
    int addresses;  // the flood comes from 127.0.0.2 onwards
  };
  for (const Case c : {Case{"one address", 1}, Case{"eight addresses", 8}}) {
    SCOPED_TRACE(c.what);
    Session session;
    Peer& host = session.StartHost();
    host.server().settings().handshakeDeadline = 1.0;
    const auto port = static_cast<std::uint16_t>(host.manager->listeningPort());
    Clients idle;
    for (int i = 0; i < 32; ++i)
      idle.push_back(std::make_unique<RawClient>("127.0.0." + std::to_string(2 + i % c.addresses), port));
    RunFor(session, idle, 0.3);
    int waiting = 0;
    for (NetworkConnection* connection : host.server().connections()) waiting += connection->isAuthenticated() ? 0 : 1;
    EXPECT_LE(OpenCount(idle), host.server().settings().pendingLimit) << "the oldest waiting ones went first";
    EXPECT_TRUE(host.Logged("connection(s) waiting to join"));
    EXPECT_TRUE(RealPlayerJoins(session, host, idle, "real"));
    // Refused retries keep coming; still only so many wait at once.
    RunFor(session, idle, 1.5);
    EXPECT_LE(OpenCount(idle), host.server().settings().pendingLimit);
    EXPECT_EQ(host.server().connectionCount(), 2) << "the host's own player and the real one";
  }
}

TEST(HostileNet, ConnectionsThatNeverSayHelloAreClosedAtTheDeadline) {
  Session session;
  Peer& host = session.StartHost();
  host.server().settings().handshakeDeadline = 1.0;
  const auto port = static_cast<std::uint16_t>(host.manager->listeningPort());
  Clients idle;
  for (const char* address : {"127.0.0.2", "127.0.0.3"}) idle.push_back(std::make_unique<RawClient>(address, port));
  ASSERT_TRUE(UntilWith(session, idle, [&] { return OpenCount(idle) == 2; }));
  RunFor(session, idle, 0.5);
  EXPECT_EQ(OpenCount(idle), 2) << "not before the deadline";
  RunFor(session, idle, 1.0);
  EXPECT_EQ(OpenCount(idle), 0);
  EXPECT_EQ(host.runtime->log().Count("Took too long to join"), 2);
  for (const auto& c : idle) EXPECT_EQ(c->refused, "Took too long to join");
}

TEST(HostileNet, HalfOpenFloodDoesNotKeepAPlayerOut) {
  Session session;
  Peer& host = session.StartHost();
  const auto port = static_cast<std::uint16_t>(host.manager->listeningPort());
  Clients flood;  // never serviced: the host's answers to them are never acknowledged
  for (int i = 0; i < 32; ++i) flood.push_back(std::make_unique<RawClient>("127.0.0." + std::to_string(2 + i % 4), port));
  Clients none;
  session.Rounds(20);
  EXPECT_TRUE(RealPlayerJoins(session, host, none, "real"));
  EXPECT_EQ(host.server().connectionCount(), 2);
}

TEST(HostileNet, PacketsAboveTheLargestMessageAreNotTakenIn) {
  Session session;
  Peer& host = session.StartHost();
  Clients clients;
  clients.push_back(std::make_unique<RawClient>("127.0.0.2", static_cast<std::uint16_t>(host.manager->listeningPort())));
  clients.push_back(std::make_unique<RawClient>("127.0.0.3", static_cast<std::uint16_t>(host.manager->listeningPort())));
  RawClient& big = *clients[0];
  RawClient& small = *clients[1];
  ASSERT_TRUE(UntilWith(session, clients, [&] { return big.connected() && small.connected(); }));
  // Junk that would be a framing error if it reached the server: 4 MiB is never buffered.
  big.SendPacket(std::vector<std::uint8_t>(4u << 20, 0xff));
  RunFor(session, clients, 0.5);
  EXPECT_FALSE(host.Logged("framing does not parse")) << "a 4 MiB packet reached the server";
  // A small one does, so the path itself works.
  small.SendPacket(std::vector<std::uint8_t>(64, 0xff));
  EXPECT_TRUE(UntilWith(session, clients, [&] { return host.Logged("framing does not parse"); }, 1000));
  EXPECT_EQ(host.runtime->log().Count("framing does not parse"), 1);
}

TEST(HostileNet, ABatchWithALyingFrameIsRefusedWhole) {
  Session session;
  Peer& host = session.StartHost();
  Clients clients;
  clients.push_back(std::make_unique<RawClient>("127.0.0.2", static_cast<std::uint16_t>(host.manager->listeningPort())));
  RawClient& raw = *clients[0];
  ASSERT_TRUE(UntilWith(session, clients, [&] { return raw.connected(); }));
  // A good Hello, then a frame that promises 40 bytes and brings 2.
  NetworkWriter hello;
  WriteMessage(hello, HelloMessage{kProtocolVersion, host.runtime->application().version()});
  std::vector<std::uint8_t> batch;
  AppendFramed(batch, hello.bytes());
  batch.insert(batch.end(), {40, 0x0c, 0x01});
  raw.SendPacket(batch);
  ASSERT_TRUE(UntilWith(session, clients, [&] { return host.Logged("framing does not parse"); }, 1000));
  RunFor(session, clients, 0.2);
  EXPECT_FALSE(raw.accept) << "the Hello of a lying batch was answered";
  // The same Hello in a batch of its own is.
  raw.SendHello(host.runtime->application().version());
  EXPECT_TRUE(UntilWith(session, clients, [&] { return raw.accept.has_value(); }, 1000));
}

TEST(HostileNet, PasswordGuessesLockTheAddressOutButNotTheRightPlayer) {
  Session session;
  Peer& host = session.AddPeer("host");
  host.manager->password = "sesame";
  ASSERT_TRUE(host.manager->StartHost());
  ASSERT_TRUE(session.Until([&] { return host.player() != nullptr; }));
  const auto port = static_cast<std::uint16_t>(host.manager->listeningPort());
  const std::string version = host.runtime->application().version();

  std::vector<std::string> answers;
  std::optional<PasswordSalt> salt;
  bool saltSame = true;
  for (int guess = 0; guess < 20; ++guess) {
    Clients one;
    one.push_back(std::make_unique<RawClient>("127.0.0.2", port));
    RawClient& raw = *one.back();
    ASSERT_TRUE(UntilWith(session, one, [&] { return raw.connected(); }));
    raw.SendHello(version);
    ASSERT_TRUE(UntilWith(session, one, [&] { return raw.challenge || !raw.refused.empty(); }));
    if (raw.challenge) {
      if (salt && *salt != raw.challenge->salt) saltSame = false;
      salt = raw.challenge->salt;
      PasswordKey key{};
      ASSERT_TRUE(DerivePasswordKey("guess" + std::to_string(guess), raw.challenge->salt, key));
      raw.SendAnswer(AnswerChallenge(raw.challenge->bytes, key));
      ASSERT_TRUE(UntilWith(session, one, [&] { return !raw.refused.empty() || raw.accept; }));
    }
    answers.push_back(raw.refused);
    UntilWith(session, one, [&] { return raw.closed(); });
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(answers[i], "Wrong password") << i;
  for (int i = 3; i < 20; ++i) EXPECT_NE(answers[i].find("Too many wrong passwords"), std::string::npos) << i;
  EXPECT_TRUE(saltSame) << "one salt for the match";
  ASSERT_TRUE(salt);
  EXPECT_NE(*salt, PasswordSalt{}) << "a salt, not zeros";
  EXPECT_TRUE(host.Logged("Server refuses 127.0.0.2 for 60 s: too many wrong passwords"));

  Clients none;
  EXPECT_TRUE(RealPlayerJoins(session, host, none, "real", "sesame")) << "another address is not locked out";
}

TEST(HostileNet, LockOutEndsAndARightAnswerClearsTheCount) {
  Session session;
  Peer& host = session.AddPeer("host");
  host.manager->password = "sesame";
  ASSERT_TRUE(host.manager->StartHost());
  host.server().settings().wrongPasswordLockout = 0.5;
  Clients none;
  for (const char* password : {"a", "b", "c"}) EXPECT_FALSE(RealPlayerJoins(session, host, none, password, password));
  EXPECT_FALSE(RealPlayerJoins(session, host, none, "locked", "sesame"));
  RunFor(session, none, 0.6);
  EXPECT_TRUE(RealPlayerJoins(session, host, none, "after", "sesame"));
}

}  // namespace
}  // namespace engine::test
