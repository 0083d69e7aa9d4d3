/*
 * Splits a match maker address into the parts a request needs, then sends one blocking HTTP
 * request at a time. ParseLobbyUrl supplies the origin and path prefix that HttpExchange keeps;
 * Send opens a fresh connection for each request and returns transport failures as text in the
 * answer. Send and Abort share the in-flight pointer and the abort flag under one mutex, which is
 * how another thread can cut a request short.
 */
#include "engine/net/lobby/lobby_http.h"

#include <httplib.h>

namespace engine::lobby_detail {

std::optional<LobbyUrl> ParseLobbyUrl(std::string_view url) {
  LobbyUrl out;
  std::string_view rest;
  if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else if (url.starts_with("https://")) {
    rest = url.substr(8);
    out.secure = true;
  } else {
    return std::nullopt;
  }
  const std::size_t slash = rest.find('/');
  std::string_view hostPort = rest.substr(0, slash);
  if (slash != std::string_view::npos) {
    std::string_view prefix = rest.substr(slash);
    while (!prefix.empty() && prefix.back() == '/') prefix.remove_suffix(1);
    out.pathPrefix = std::string(prefix);
  }
  if (hostPort.empty() || hostPort.find_first_of("?# ") != std::string_view::npos) return std::nullopt;
  // A port, when given, is digits only.
  const std::size_t bracket = hostPort.rfind(']');
  const std::size_t colon = hostPort.rfind(':');
  // A colon before the closing bracket belongs to an IPv6 literal: "[::1]" has no port, while
  // "[::1]:80" does.
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    std::string_view port = hostPort.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) {
      return std::nullopt;
    }
    // ":80" has a port but no host.
    if (colon == 0) return std::nullopt;
  }
  // rest is never shortened, so the size difference is the length of the scheme, 7 or 8.
  out.origin = std::string(url.substr(0, url.size() - rest.size())) + std::string(hostPort);
  return out;
}

struct HttpExchange::Connection {
  explicit Connection(const std::string& origin) : client(origin) {}
  httplib::Client client;
};

HttpExchange::HttpExchange(LobbyUrl url, HttpSettings settings) : url_(std::move(url)), settings_(std::move(settings)) {}

HttpExchange::~HttpExchange() = default;

HttpAnswer HttpExchange::Send(const HttpRequest& request) {
  HttpAnswer answer;
  Connection connection(url_.origin);
  if (!connection.client.is_valid()) {
    answer.failure = "cannot use the match maker address " + url_.origin;
    return answer;
  }
  httplib::Client& client = connection.client;
  client.set_connection_timeout(settings_.connectTimeout);
  client.set_read_timeout(settings_.answerTimeout);
  client.set_write_timeout(settings_.answerTimeout);
  client.set_keep_alive(false);
  if (url_.secure) {
    client.enable_server_certificate_verification(settings_.verifyCertificate);
    if (!settings_.caFile.empty()) client.set_ca_cert_path(settings_.caFile);
  }
  {
    // Checking the flag and publishing the pointer under one lock leaves Abort no gap: it either
    // comes first and stops this request here, or finds the connection to stop. The flag is never
    // reset, so later requests fail too.
    std::lock_guard lock(mutex_);
    if (aborted_) {
      answer.failure = "stopped";
      return answer;
    }
    inFlight_ = &connection;
  }
  const std::string path = url_.pathPrefix + request.path;
  httplib::Result result{nullptr, httplib::Error::Unknown};
  switch (request.method) {
    case HttpMethod::Get: {
      httplib::Params params(request.query.begin(), request.query.end());
      result = client.Get(path, params, httplib::Headers{});
      break;
    }
    case HttpMethod::Post:
      result = client.Post(path, request.body, "application/json");
      break;
    case HttpMethod::Delete:
      result = client.Delete(path, request.body, "application/json");
      break;
  }
  {
    // The pointer refers to a local of this call, so it is cleared before that local is destroyed.
    std::lock_guard lock(mutex_);
    inFlight_ = nullptr;
  }
  if (!result) {
    answer.failure = "cannot reach the match maker at " + url_.origin + ": " + httplib::to_string(result.error());
    return answer;
  }
  // Any HTTP status counts as reached, a 404 or 500 included; the caller must look at status.
  answer.reached = true;
  answer.status = result->status;
  answer.body = result->body;
  return answer;
}

void HttpExchange::Abort() {
  std::lock_guard lock(mutex_);
  aborted_ = true;
  if (inFlight_) inFlight_->client.stop();
}

}  // namespace engine::lobby_detail
