#pragma once
// Client of the match maker (borvek-lobby). Requests run one after another on a worker thread
// with time-outs; their answers are delivered by Poll(), which the owner calls once a frame on
// the main thread, so callbacks never run on another thread. A service that cannot be reached
// is a failed answer (success false, the reason in extendedInfo), never a hang.
//
// The client remembers the match it created last: Heartbeat and DestroyMatch act on it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/lobby/match_info.h"

namespace engine {

struct LobbyClientOptions {
  std::chrono::milliseconds connectTimeout{3000};
  std::chrono::milliseconds answerTimeout{5000};
  // https: the certificate file to trust instead of the system's list.
  std::string caFile;
  bool verifyCertificate = true;
  // Runs on the worker thread each time an answer is ready for Poll (tests wait on it).
  std::function<void()> answerReady;
};

// extendedInfo is empty on success and says why on failure (the service's reason when it
// refused, otherwise what went wrong on the way).
using MatchCreateCallback = std::function<void(bool success, const std::string& extendedInfo, const MatchInfo& matchInfo)>;
using MatchListCallback =
    std::function<void(bool success, const std::string& extendedInfo, const std::vector<MatchInfoSnapshot>& matchList)>;
using MatchJoinCallback = std::function<void(bool success, const std::string& extendedInfo, const MatchInfo& matchInfo)>;
using LobbyResultCallback = std::function<void(bool success, const std::string& extendedInfo)>;

class LobbyClient {
 public:
  // baseUrl: "http://host:port" or "https://host:port", optionally with a path prefix.
  explicit LobbyClient(std::string baseUrl, LobbyClientOptions options = {});
  // Cuts a request in flight short; answers not yet polled are dropped.
  ~LobbyClient();
  LobbyClient(const LobbyClient&) = delete;
  LobbyClient& operator=(const LobbyClient&) = delete;

  const std::string& baseUrl() const { return baseUrl_; }
  // False when baseUrl is not an http or https address; every request then fails.
  bool validUrl() const;

  // An empty password makes an open match. An empty address lets the service use the address
  // the request came from. On success the match becomes createdMatch().
  void CreateMatch(const std::string& name, int size, bool advertise, const std::string& password,
                   const std::string& address, int port, MatchCreateCallback callback);
  // Advertised matches whose name contains `filter` (letter case ignored); page counts from 0.
  void ListMatches(int page, int pageSize, const std::string& filter, MatchListCallback callback);
  // The password may be empty for an open match. On success matchInfo tells where to connect.
  void JoinMatch(std::uint64_t networkId, const std::string& password, MatchJoinCallback callback);
  // Tells the service the created match is alive with `players` connected. Without a created
  // match it fails at once (delivered by the next Poll).
  void Heartbeat(int players, LobbyResultCallback callback = {});
  // Removes the created match from the service and forgets it.
  void DestroyMatch(LobbyResultCallback callback = {});

  // The match created last and not destroyed; empty when there is none.
  const MatchInfo& createdMatch() const;

  // Runs the callbacks of every answer that has arrived, in request order. Main thread.
  void Poll();
  // Requests whose callback has not run yet.
  int pending() const { return pending_; }
  // Polls until every request has been answered or `limit` has passed (a host that quits
  // waits here for its match to be removed); false when some are still out.
  bool Settle(std::chrono::milliseconds limit);

 private:
  struct Worker;

  std::string baseUrl_;
  std::unique_ptr<Worker> worker_;
  int pending_ = 0;
};

}  // namespace engine
