#pragma once
// Private to the lobby client: one blocking HTTP exchange with the match maker, with time-outs,
// run on the client's worker thread.
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::lobby_detail {

struct LobbyUrl {
  std::string origin;  // "http://host:port", what the HTTP library takes
  std::string pathPrefix;  // "" or "/prefix" without a trailing slash
  bool secure = false;
};

// "http://host[:port][/prefix]" or "https://…"; nothing for any other form.
std::optional<LobbyUrl> ParseLobbyUrl(std::string_view url);

enum class HttpMethod { Get, Post, Delete };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string path;  // below the prefix, e.g. "/matches"
  std::vector<std::pair<std::string, std::string>> query;
  std::string body;  // JSON, for Post and Delete
};

struct HttpAnswer {
  bool reached = false;  // false: no answer at all (refused, timed out, TLS failed)
  int status = 0;
  std::string body;
  std::string failure;  // why it was not reached
};

struct HttpSettings {
  std::chrono::milliseconds connectTimeout{3000};
  std::chrono::milliseconds answerTimeout{5000};
  std::string caFile;
  bool verifyCertificate = true;
};

// Sends requests one at a time; Abort (from another thread) cuts the one in flight short.
class HttpExchange {
 public:
  HttpExchange(LobbyUrl url, HttpSettings settings);
  ~HttpExchange();
  HttpAnswer Send(const HttpRequest& request);
  void Abort();

 private:
  struct Connection;
  LobbyUrl url_;
  HttpSettings settings_;
  std::mutex mutex_;
  Connection* inFlight_ = nullptr;
  bool aborted_ = false;
};

}  // namespace engine::lobby_detail
