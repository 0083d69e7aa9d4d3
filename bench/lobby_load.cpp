// The match maker under a crowd: 10,000 registered matches and 32 clients on kept-alive
// connections sending what a match list sends (pages with and without a filter, joins,
// heartbeats). Floor, same run: a bare server of the same HTTP library, options and threads
// answering each request with a prepared body of the service's own answer (a page of the list
// for a list), to the same clients sending the same requests. A second case times lists while
// 1,000 idle or dripping connections are held open.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/borvek-lobby/http_server.h"
#include "bench/quantile.h"
#include "apps/borvek-lobby/lobby_service.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kMatches = 10000;
constexpr int kClients = 32;
// Service and floor take turns in short rounds, so the machine's other load falls on both alike.
constexpr auto kRound = std::chrono::milliseconds(125);
constexpr int kRounds = 24;

void RaiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

int Connect(int port, const char* from = "127.0.0.1") {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    close(fd);
    return -1;
  }
  int yes = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  return fd;
}

// A kept-alive HTTP/1.1 connection that sends one request at a time and reads its answer.
class KeptAlive {
 public:
  KeptAlive(int port, std::string from) : port_(port), from_(std::move(from)) {}
  ~KeptAlive() {
    if (fd_ >= 0) close(fd_);
  }

  // The answer's status and body; status 0 when the connection failed (it is opened again).
  int Request(const std::string& method, const std::string& path, const std::string& body, std::string& answer) {
    if (fd_ < 0) fd_ = Connect(port_, from_.c_str());
    if (fd_ < 0) return 0;
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!body.empty()) {
      request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    }
    request += "\r\n" + body;
    if (send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
      return Fail();
    }
    buffer_.clear();
    std::size_t headerEnd = std::string::npos;
    std::size_t length = 0;
    char chunk[16384];
    for (;;) {
      if (headerEnd == std::string::npos) {
        headerEnd = buffer_.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
          std::string head = buffer_.substr(0, headerEnd);
          std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
          const auto at = head.find("content-length:");
          length = at == std::string::npos ? 0 : std::stoul(head.substr(at + 15));
        }
      }
      if (headerEnd != std::string::npos && buffer_.size() >= headerEnd + 4 + length) break;
      const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
      if (got <= 0) return Fail();
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
    answer.assign(buffer_, headerEnd + 4, length);
    return buffer_.size() > 12 ? std::atoi(buffer_.c_str() + 9) : 0;
  }

 private:
  int Fail() {
    close(fd_);
    fd_ = -1;
    return 0;
  }
  int port_;
  std::string from_;
  int fd_ = -1;
  std::string buffer_;
};

struct Latencies {
  std::vector<double> ms;
  double Quantile(double q) const { return bench::Quantile(ms, q); }
};

enum Route { kList, kFilteredList, kJoin, kHeartbeat, kRoutes };

struct Registered {
  std::uint64_t id;
  std::string token;
};

borvek::lobby::LobbyOptions LoadOptions() {
  borvek::lobby::LobbyOptions options;
  options.host = "127.0.0.1";
  options.port = 0;
  options.expiry = std::chrono::seconds(600);
  options.maxMatches = kMatches + 100;
  options.matchesPerAddress = kMatches + 100;
  options.createsPerMinute = kMatches + 100;
  options.log = [](std::string_view) {};
  return options;
}

// Registers the book's matches from 8 threads: names from a small vocabulary, sizes 2-64, one
// in 50 private (a password hash each), one in 10 unlisted.
std::vector<Registered> Register(int port) {
  static const char* kWords[] = {"Forest", "Desert", "Zombie", "Night", "River", "Stone", "Wolf", "Raid",
                                 "Lobby", "Winter", "Camp", "Island", "Bunker", "Сервер", "Охота", "Fort"};
  std::vector<Registered> out(kMatches);
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      KeptAlive connection(port, "127.0.0.1");
      std::string answer;
      for (int i = next++; i < kMatches; i = next++) {
        const std::string name = std::string(kWords[i % 16]) + " " + kWords[(i / 16) % 16] + " " + std::to_string(i);
        const json body{{"name", name},         {"size", 2 + i % 63},   {"advertise", i % 10 != 0},
                        {"password", i % 50 == 0 ? "secret" : ""}, {"address", "10.0.0.5"}, {"port", 7777}};
        if (connection.Request("POST", "/matches", body.dump(), answer) != 201) {
          std::fprintf(stderr, "registering match %d failed: %s\n", i, answer.c_str());
          continue;
        }
        const json created = json::parse(answer);
        out[static_cast<std::size_t>(i)] = {created["id"].get<std::uint64_t>(), created["token"].get<std::string>()};
      }
      (void)t;
    });
  }
  for (std::thread& t : threads) t.join();
  return out;
}

struct Load {
  Latencies byRoute[kRoutes];
  long long requests[kRoutes] = {};
  long long failures = 0;
  double seconds = 0;
};

// 32 clients for kRunFor; each picks a route by the mix and records the answer's latency.
template <typename Pick>
void Drive(int port, Pick pick, Load& load) {
  std::mutex merge;
  std::atomic<bool> go{false};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      // Each client its own loopback address, as players behind their own routers are.
      KeptAlive connection(port, "127.0.3." + std::to_string(c + 1));
      std::mt19937 random(static_cast<unsigned>(c));
      Load mine;
      std::string answer;
      while (!go) std::this_thread::yield();
      const auto end = Clock::now() + kRound;
      while (Clock::now() < end) {
        std::string method;
        std::string path;
        std::string body;
        const Route route = pick(random, method, path, body);
        const auto start = Clock::now();
        const int status = connection.Request(method, path, body, answer);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (status == 0 || status >= 500) ++mine.failures;
        mine.byRoute[route].ms.push_back(ms);
        ++mine.requests[route];
      }
      std::lock_guard lock(merge);
      for (int r = 0; r < kRoutes; ++r) {
        load.byRoute[r].ms.insert(load.byRoute[r].ms.end(), mine.byRoute[r].ms.begin(), mine.byRoute[r].ms.end());
        load.requests[r] += mine.requests[r];
      }
      load.failures += mine.failures;
    });
  }
  const auto start = Clock::now();
  go = true;
  for (std::thread& t : clients) t.join();
  load.seconds += std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ListUnderLoad(benchmark::State& state) {
  RaiseOpenFileLimit();
  borvek::lobby::LobbyService service(LoadOptions());
  if (!service.Start()) {
    state.SkipWithError("the service did not start");
    return;
  }
  const std::vector<Registered> matches = Register(service.port());
  static const char* kFilters[] = {"forest", "zombie 1", "wolf", "сервер", "camp night", "xyz"};

  // The floor's bodies: each route's answer as the service gives it (a page of the list, a
  // join's address, a heartbeat's "{}"), prepared once and sent the way the list sends its
  // prepared pages: shared, without a copy per answer.
  std::string pageBody;
  std::string joinBody;
  std::string beatBody;
  {
    KeptAlive probe(service.port(), "127.0.0.1");
    probe.Request("GET", "/matches?page=3&size=50", "", pageBody);
    const Registered& open = matches[1];  // one in 50 is private: not this one
    probe.Request("POST", "/matches/" + std::to_string(open.id) + "/join", json{{"password", ""}}.dump(), joinBody);
    probe.Request("POST", "/matches/" + std::to_string(open.id) + "/heartbeat",
                  json{{"token", open.token}, {"players", 1}}.dump(), beatBody);
  }
  const auto preparedPage = std::make_shared<const std::string>(pageBody);
  const auto preparedJoin = std::make_shared<const std::string>(joinBody);
  const auto preparedBeat = std::make_shared<const std::string>(beatBody);
  borvek::lobby::HttpServerOptions bare;
  bare.host = "127.0.0.1";
  borvek::lobby::HttpServer floor(
      bare,
      [&](const borvek::lobby::HttpRequest& request) {
        borvek::lobby::HttpResponse answer;
        answer.prepared = request.path.ends_with("/join")        ? preparedJoin
                          : request.path.ends_with("/heartbeat") ? preparedBeat
                                                                 : preparedPage;
        return answer;
      },
      {},
      [](int status, const std::string&) { return borvek::lobby::HttpResponse{status, "{}", "application/json", {}}; });
  if (!floor.Start().empty()) {
    state.SkipWithError("the floor did not start");
    return;
  }
  auto mix = [&](std::mt19937& random, std::string& method, std::string& path, std::string& body) {
      const unsigned roll = random() % 100;
      const Registered& match = matches[random() % matches.size()];
      if (roll < 45) {
        method = "GET";
        path = "/matches?size=50&page=" + std::to_string(random() % 20);
        return kList;
      }
      if (roll < 70) {
        method = "GET";
        path = std::string("/matches?size=50&filter=") + kFilters[random() % 6];
        // Percent-encode the non-ASCII and the space.
        std::string encoded;
        for (unsigned char ch : path) {
          char hex[4];
          if (ch >= 0x80 || ch == ' ') {
            std::snprintf(hex, sizeof hex, "%%%02X", ch);
            encoded += hex;
          } else {
            encoded += static_cast<char>(ch);
          }
        }
        path = encoded;
        return kFilteredList;
      }
      method = "POST";
      if (roll < 85) {
        path = "/matches/" + std::to_string(match.id) + "/join";
        body = json{{"password", ""}}.dump();
        return kJoin;
      }
      path = "/matches/" + std::to_string(match.id) + "/heartbeat";
      body = json{{"token", match.token}, {"players", 1}}.dump();
      return kHeartbeat;
  };
  // Only lists of the first page, for comparison: what the floor measured before it was given
  // the clients' own mix.
  auto bareList = [](std::mt19937&, std::string& method, std::string& path, std::string&) {
    method = "GET";
    path = "/matches?size=50";
    return kList;
  };
  for (auto _ : state) {
    Load load;
    Load floorLoad;
    Load listsOnlyLoad;
    for (int round = 0; round < kRounds; ++round) {
      Drive(service.port(), mix, load);
      // The same clients sending the same requests (each client's mix starts from the same seed).
      Drive(floor.port(), mix, floorLoad);
      Drive(floor.port(), bareList, listsOnlyLoad);
    }

    auto listLatencies = [](const Load& from) {
      Latencies lists;
      lists.ms = from.byRoute[kList].ms;
      lists.ms.insert(lists.ms.end(), from.byRoute[kFilteredList].ms.begin(), from.byRoute[kFilteredList].ms.end());
      return lists;
    };
    auto listRate = [](const Load& from) {
      return static_cast<double>(from.requests[kList] + from.requests[kFilteredList]) / from.seconds;
    };
    const Latencies allLists = listLatencies(load);
    const Latencies floorLists = listLatencies(floorLoad);
    const double floorP99 = floorLists.Quantile(0.99);
    const double listsOnlyP99 = listsOnlyLoad.byRoute[kList].Quantile(0.99);
    state.counters["list_rps"] = listRate(load);
    state.counters["list_p50_ms"] = allLists.Quantile(0.5);
    state.counters["list_p99_ms"] = allLists.Quantile(0.99);
    state.counters["filtered_p99_ms"] = load.byRoute[kFilteredList].Quantile(0.99);
    state.counters["join_p99_ms"] = load.byRoute[kJoin].Quantile(0.99);
    state.counters["heartbeat_p99_ms"] = load.byRoute[kHeartbeat].Quantile(0.99);
    state.counters["floor_rps"] = listRate(floorLoad);
    state.counters["floor_p99_ms"] = floorP99;
    state.counters["floor_p50_ms"] = floorLists.Quantile(0.5);
    state.counters["floor_ratio"] = floorP99 > 0 ? allLists.Quantile(0.99) / floorP99 : 0;
    state.counters["lists_only_floor_p99_ms"] = listsOnlyP99;
    state.counters["lists_only_floor_ratio"] = listsOnlyP99 > 0 ? allLists.Quantile(0.99) / listsOnlyP99 : 0;
    state.counters["failures"] = static_cast<double>(load.failures + floorLoad.failures + listsOnlyLoad.failures);
    state.counters["page_bytes"] = static_cast<double>(pageBody.size());
  }
  floor.Stop();
}
BENCHMARK(BM_ListUnderLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Lists on fresh connections while 1,000 connections sit idle after an answer, connected but
// silent, or drip a header a byte at a time, from 20 addresses of 50 each.
void BM_ListBesideIdleConnections(benchmark::State& state) {
  RaiseOpenFileLimit();
  borvek::lobby::LobbyService service(LoadOptions());
  if (!service.Start()) {
    state.SkipWithError("the service did not start");
    return;
  }
  const int port = service.port();
  std::vector<int> held;
  std::vector<int> dripping;
  for (int a = 0; a < 20; ++a) {
    const std::string from = "127.0.4." + std::to_string(a + 1);
    for (int i = 0; i < 50; ++i) {
      const int fd = Connect(port, from.c_str());
      if (fd < 0) continue;
      if (i < 30) {
        const std::string request = "GET /matches HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        held.push_back(fd);
      } else if (i < 45) {
        held.push_back(fd);
      } else {
        send(fd, "G", 1, MSG_NOSIGNAL);
        dripping.push_back(fd);
      }
    }
  }
  std::atomic<bool> drip{true};
  std::thread dripper([&] {
    while (drip) {
      for (int fd : dripping) send(fd, "E", 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Latencies lists;
  long long failures = 0;
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      KeptAlive fresh(port, "127.0.5.1");
      std::string answer;
      const auto start = Clock::now();
      if (fresh.Request("GET", "/matches", "", answer) != 200) ++failures;
      lists.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  drip = false;
  dripper.join();
  for (int fd : held) close(fd);
  for (int fd : dripping) close(fd);
  state.counters["open_connections"] = static_cast<double>(held.size() + dripping.size());
  state.counters["list_p50_ms"] = lists.Quantile(0.5);
  state.counters["list_max_ms"] = lists.ms.empty() ? 0 : *std::max_element(lists.ms.begin(), lists.ms.end());
  state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_ListBesideIdleConnections)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
