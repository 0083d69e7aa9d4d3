#pragma once
// The match-making service: HTTP (or HTTPS) + JSON routes over the match book.
//
//   POST   /matches                 {name, size, advertise, password, address, port} → {id, token, address, port}
//   GET    /matches?page&size&filter → {matches: [{id, name, players, size, private}]}
//   POST   /matches/{id}/join       {password}        → {id, address, port} or 403 {reason}
//   POST   /matches/{id}/heartbeat  {token, players}  → {} or 403
//   DELETE /matches/{id}            {token}           → {} or 403
//
// Every refusal answers {reason}: 400 malformed, 403 wrong token or password, 404 unknown match,
// 429 a private match locked for a while after repeated wrong passwords from the caller's
// address, or the address holding or having just created too many matches; 503 password work or
// match count at its bound. Passwords are kept only as salted hashes and never written
// to the log or to an answer.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "apps/borvek-lobby/match_book.h"

namespace borvek::lobby {

struct LobbyOptions {
  std::string host = "0.0.0.0";
  int port = 7780;  // 0 picks a free port
  std::string certFile;  // both set: serve HTTPS
  std::string keyFile;
  std::chrono::seconds expiry{30};
  int passwordChecks = 4;  // password hashes or checks running at once
  std::chrono::milliseconds passwordWait{2000};  // longest wait for a turn before answering 503
  std::size_t maxMatches = 4096;
  // One address (a host, or many behind one router) must not take the whole book.
  std::size_t matchesPerAddress = 16;
  int createsPerMinute = 30;
  LobbyClock clock;  // the steady clock when empty
  std::function<void(std::string_view)> log;  // stderr when empty
};

class LobbyService {
 public:
  explicit LobbyService(LobbyOptions options);
  ~LobbyService();
  LobbyService(const LobbyService&) = delete;
  LobbyService& operator=(const LobbyService&) = delete;

  // Binds and serves on a thread of its own. False (with a log line) when the certificate
  // cannot be loaded or the port cannot be bound.
  bool Start();
  // Stops serving and waits for the serving thread. Idempotent.
  void Stop();

  bool running() const;
  int port() const;  // the bound port once started
  std::string url() const;  // e.g. "http://0.0.0.0:7780"

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace borvek::lobby
