// What a hostile or careless internet sends the match maker: each case over real sockets on
// 127.0.0.1, with bounded counts and times.
#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>

#include <algorithm>
#include <vector>

#include "tests/engine/lobby/lobby_test_support.h"

namespace lobby_test {
namespace {

using Clock = std::chrono::steady_clock;

// A connection from a chosen loopback address: all of 127.0.0.0/8 reaches the service, so
// one test can be several clients' addresses.
int ConnectFrom(const char* from, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// One request on a fresh connection from `from`; the answer's status and body (0 when none
// came within 10 s).
Reply SendFrom(const char* from, int port, const std::string& method, const std::string& path,
               const std::string& body = {}) {
  Reply reply;
  const int fd = ConnectFrom(from, port);
  if (fd < 0) return reply;
  const std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                              "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\n\r\n" + body;
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  const auto giveUp = Clock::now() + std::chrono::seconds(10);
  char buffer[4096];
  while (Clock::now() < giveUp) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return reply;
  reply.status = std::stoi(answer.substr(9, 3));
  const auto bodyAt = answer.find("\r\n\r\n");
  if (bodyAt != std::string::npos) reply.body = json::parse(answer.substr(bodyAt + 4), nullptr, false);
  return reply;
}

std::string IdOf(const json& match) { return std::to_string(match["id"].get<std::uint64_t>()); }

class HostileClientsTest : public LobbyTest {};

TEST_F(HostileClientsTest, KeptAliveConnectionsAnswerWithoutWaitingOnAcknowledgements) {
  Create("Open");
  httplib::Client http("127.0.0.1", service->port());
  http.set_keep_alive(true);
  ASSERT_TRUE(http.Get("/matches"));  // opens the connection
  std::vector<double> ms;
  for (int i = 0; i < 50; ++i) {
    const auto start = Clock::now();
    auto result = http.Get("/matches");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  // Small answers held back by the sender's coalescing wait for the peer's delayed
  // acknowledgement, some 40 ms each; the bound is loose for sanitizer builds.
  EXPECT_LT(ms[ms.size() / 2], 20.0) << "median of 50 kept-alive requests, ms";
}

TEST_F(HostileClientsTest, CompressedBodiesAreRefusedBeforeTheyInflate) {
  // 16 MiB of JSON padding squeezes to some 16 KB: inflated before the body-size check it would
  // be a valid create that cost the service its memory.
  const std::string body = R"({"name":"Bomb","size":4,"port":7777,"address":")" + std::string() + R"("})" +
                           std::string(16 * 1024 * 1024, ' ');
  httplib::Client http("127.0.0.1", service->port());
  http.set_compress(true);
  auto result = http.Post("/matches", body, "application/json");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 415);
  EXPECT_TRUE(json::parse(result->body, nullptr, false).contains("reason"));
  EXPECT_TRUE(Send("GET", "/matches").body["matches"].empty());
  // Plain bodies still go through.
  EXPECT_EQ(Send("POST", "/matches", R"({"name":"Plain","size":4,"port":7777})").status, 201);
}

TEST_F(HostileClientsTest, NamesThatCouldDisguiseALogLineAreRefused) {
  const struct {
    const char* label;
    const char* name;
  } cases[] = {
      {"C1 control (U+0085 next line)", "a\u0085b"},
      {"C1 control (U+009B introducer)", "a\u009b31mb"},
      {"right-to-left override", "evil\u202egnp.exe"},
      {"left-to-right embedding", "a\u202ab"},
      {"pop directional formatting", "a\u202cb"},
      {"right-to-left isolate", "a\u2067b"},
      {"pop directional isolate", "a\u2069b"},
      {"right-to-left mark", "a\u200fb"},
      {"left-to-right mark", "a\u200eb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Reply reply = Send("POST", "/matches", std::string(R"({"name":")") + c.name + R"(","size":4,"port":7777})");
    EXPECT_EQ(reply.status, 400);
  }
  EXPECT_TRUE(Send("GET", "/matches").body["matches"].empty());
  // Letters beyond ASCII stay welcome, and so do the characters next to the refused ones.
  for (const char* name : {"Зомби", "caf\u00e9 \u00a0\u2030", "\u2010dash\u206a"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Send("POST", "/matches", std::string(R"({"name":")") + name + R"(","size":4,"port":7777})").status, 201);
  }
}

TEST_F(HostileClientsTest, GuessingFromOneAddressDoesNotLockOutTheOthers) {
  const json match = Create("Friends", "right");
  const std::string join = "/matches/" + IdOf(match) + "/join";
  const int port = service->port();
  using Book = borvek::lobby::MatchBook;
  for (int i = 0; i < Book::kWrongPasswordsPerWindow; ++i) {
    ASSERT_EQ(SendFrom("127.0.0.9", port, "POST", join, R"({"password":"guess"})").status, 403);
  }
  EXPECT_EQ(SendFrom("127.0.0.9", port, "POST", join, R"({"password":"right"})").status, 429)
      << "the guesser's own address stays locked";
  EXPECT_EQ(SendFrom("127.0.0.2", port, "POST", join, R"({"password":"right"})").status, 200)
      << "a friend on another address still joins";
  EXPECT_EQ(SendFrom("127.0.0.3", port, "POST", join, R"({"password":"right"})").status, 200);
}

TEST_F(HostileClientsTest, GuessesSentAtOnceGetNoMoreChecksThanTheLimit) {
  borvek::lobby::LobbyOptions options = TestOptions(clock);
  options.passwordWait = std::chrono::seconds(20);  // every guess gets a turn at last
  service->Stop();
  StartService(std::move(options));
  const json match = Create("Target", "right");
  const std::string join = "/matches/" + IdOf(match) + "/join";
  const int port = service->port();
  constexpr int kGuesses = 32;
  std::atomic<int> checked{0};
  std::atomic<int> locked{0};
  std::vector<std::thread> guessers;
  for (int i = 0; i < kGuesses; ++i) {
    guessers.emplace_back([&] {
      const int status = SendFrom("127.0.0.7", port, "POST", join, R"({"password":"guess"})").status;
      if (status == 403) ++checked;
      if (status == 429) ++locked;
    });
  }
  for (std::thread& t : guessers) t.join();
  EXPECT_EQ(checked.load(), borvek::lobby::MatchBook::kWrongPasswordsPerWindow) << "guesses that reached a hash check";
  EXPECT_EQ(locked.load(), kGuesses - checked.load());
}

TEST_F(HostileClientsTest, OneAddressCannotFillTheBook) {
  borvek::lobby::LobbyOptions options = TestOptions(clock);
  options.matchesPerAddress = 4;
  options.createsPerMinute = 6;
  options.passwordChecks = 0;  // a create that reaches the hash answers 503
  options.passwordWait = std::chrono::milliseconds(0);
  service->Stop();
  StartService(std::move(options));
  const int port = service->port();
  auto create = [&](const char* from, const std::string& password = {}) {
    return SendFrom(from, port, "POST", "/matches",
                    json{{"name", "Mine"}, {"size", 4}, {"port", 7777}, {"password", password}}.dump());
  };
  std::vector<json> mine;
  for (int i = 0; i < 4; ++i) {
    Reply reply = create("127.0.0.5");
    ASSERT_EQ(reply.status, 201);
    mine.push_back(reply.body);
  }
  Reply fifth = create("127.0.0.5");
  EXPECT_EQ(fifth.status, 429) << "live matches per address";
  EXPECT_TRUE(fifth.body.contains("reason"));
  EXPECT_EQ(create("127.0.0.6").status, 201) << "another host still gets a place";

  // Closing one frees a place, but creations within the minute are bounded too.
  ASSERT_EQ(SendFrom("127.0.0.5", port, "DELETE", "/matches/" + IdOf(mine[0]), json{{"token", mine[0]["token"]}}.dump())
                .status,
            200);
  EXPECT_EQ(create("127.0.0.5").status, 201);
  ASSERT_EQ(SendFrom("127.0.0.5", port, "DELETE", "/matches/" + IdOf(mine[1]), json{{"token", mine[1]["token"]}}.dump())
                .status,
            200);
  EXPECT_EQ(create("127.0.0.5").status, 201) << "the sixth creation in the minute";
  ASSERT_EQ(SendFrom("127.0.0.5", port, "DELETE", "/matches/" + IdOf(mine[2]), json{{"token", mine[2]["token"]}}.dump())
                .status,
            200);
  EXPECT_EQ(create("127.0.0.5", "pw").status, 429) << "creations per minute, before any password hash";
  clock.Advance(std::chrono::seconds(61));  // the window passes; the book's matches lapse as well
  EXPECT_EQ(create("127.0.0.5").status, 201);
}

TEST_F(HostileClientsTest, IdleAndSlowConnectionsFromOneAddressDoNotStopTheOthers) {
  Create("Open");
  const int port = service->port();
  std::vector<int> held;
  // Kept alive after one answer, then silent.
  for (int i = 0; i < 100; ++i) {
    const int fd = ConnectFrom("127.0.0.9", port);
    ASSERT_GE(fd, 0);
    const std::string request = "GET /matches HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    held.push_back(fd);
  }
  // Connected but never a byte, and a header dripped a byte at a time.
  for (int i = 0; i < 30; ++i) {
    const int fd = ConnectFrom("127.0.0.9", port);
    ASSERT_GE(fd, 0);
    held.push_back(fd);
  }
  std::vector<int> slow;
  for (int i = 0; i < 14; ++i) {
    const int fd = ConnectFrom("127.0.0.9", port);
    ASSERT_GE(fd, 0);
    ::send(fd, "G", 1, MSG_NOSIGNAL);
    slow.push_back(fd);
  }
  std::atomic<bool> dripping{true};
  std::thread drip([&] {
    while (dripping) {
      for (int fd : slow) ::send(fd, "E", 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let the service take them all
  std::vector<double> waits;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    Reply reply = SendFrom("127.0.0.2", port, "GET", "/matches");
    waits.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    EXPECT_EQ(reply.status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  dripping = false;
  drip.join();
  for (int fd : held) ::close(fd);
  for (int fd : slow) ::close(fd);
  EXPECT_LT(*std::max_element(waits.begin(), waits.end()), 1.0) << "slowest of 5 lists from another address, s";
}

// Enough descriptors for both ends of a few hundred connections in one process.
void RaiseOpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// Whether the service has closed `fd` (an answer of 0 bytes), waiting up to `wait`.
bool ClosedByService(int fd, std::chrono::milliseconds wait) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
  char byte = 0;
  return ::recv(fd, &byte, 1, MSG_PEEK) == 0;
}

TEST_F(HostileClientsTest, HundredsOfIdleAndSlowConnectionsFromManyAddressesDoNotDelayAList) {
  RaiseOpenFileLimit();
  Create("Open");
  const int port = service->port();
  std::vector<int> held;
  std::vector<int> slow;
  // Ten addresses, each within its share: 30 kept alive after an answer, 10 silent, 2 dripping.
  for (int a = 0; a < 10; ++a) {
    const std::string from = "127.0.1." + std::to_string(a + 1);
    for (int i = 0; i < 42; ++i) {
      const int fd = ConnectFrom(from.c_str(), port);
      ASSERT_GE(fd, 0);
      if (i < 30) {
        const std::string request = "GET /matches HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        held.push_back(fd);
      } else if (i < 40) {
        held.push_back(fd);
      } else {
        ::send(fd, "G", 1, MSG_NOSIGNAL);
        slow.push_back(fd);
      }
    }
  }
  std::atomic<bool> dripping{true};
  std::thread drip([&] {
    while (dripping) {
      for (int fd : slow) ::send(fd, "E", 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<double> waits;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    Reply reply = SendFrom("127.0.0.2", port, "GET", "/matches");
    waits.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    EXPECT_EQ(reply.status, 200);
  }
  dripping = false;
  drip.join();
  int stillOpen = 0;
  for (int fd : held) stillOpen += ClosedByService(fd, std::chrono::milliseconds(0)) ? 0 : 1;
  for (int fd : held) ::close(fd);
  for (int fd : slow) ::close(fd);
  EXPECT_EQ(stillOpen, static_cast<int>(held.size())) << "connections within their address's share are kept";
  EXPECT_LT(*std::max_element(waits.begin(), waits.end()), 1.0) << "slowest of 5 lists beside 420 held connections, s";
}

TEST_F(HostileClientsTest, OneAddressHoldsOnlyItsShareOfConnections) {
  RaiseOpenFileLimit();
  const int port = service->port();
  std::vector<int> mine;
  for (int i = 0; i < 100; ++i) {
    const int fd = ConnectFrom("127.0.2.1", port);
    ASSERT_GE(fd, 0);
    mine.push_back(fd);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well within the idle time-out
  int closed = 0;
  for (int fd : mine) closed += ClosedByService(fd, std::chrono::milliseconds(0)) ? 1 : 0;
  EXPECT_GE(closed, 100 - 64) << "connections past the address's share are closed at once";
  EXPECT_LE(closed, 100 - 60);
  EXPECT_EQ(SendFrom("127.0.2.2", port, "GET", "/matches").status, 200) << "another address still gets in";
  for (int fd : mine) ::close(fd);
  // Its share comes back once it lets go.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(SendFrom("127.0.2.1", port, "GET", "/matches").status, 200);
}

}  // namespace
}  // namespace lobby_test
