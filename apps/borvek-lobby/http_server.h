#pragma once
// A small HTTP/1.1 (or HTTPS) server on libmicrohttpd's event loop: idle and slow connections
// cost a socket, not a thread, so a crowd of them cannot starve the requests that matter.
// Handlers that may wait (a password hash) run on a worker pool while their connection is
// parked; every other handler answers on the event loop at once.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace borvek::lobby {

struct HttpRequest {
  std::string method;
  std::string path;  // without the query
  std::map<std::string, std::string> query;  // decoded; a key without "=" has the value ""
  std::string body;
  std::string remoteAddr;  // the peer's IP address as text
  std::map<std::string, std::string> headers;  // names lower-cased

  std::optional<std::string> Param(const std::string& name) const;
  std::string Header(const std::string& lowerName) const;
};

struct HttpResponse {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  // When set, sent instead of `body` as it stands, without a copy: a body prepared once for
  // many answers.
  std::shared_ptr<const std::string> prepared;
};

// One per core, from 2 to 8.
unsigned DefaultEventThreads();

struct HttpServerOptions {
  std::string host = "0.0.0.0";
  int port = 0;  // 0 picks a free port
  std::string certPem;  // both set: HTTPS
  std::string keyPem;
  std::size_t maxBody = 16 * 1024;
  std::size_t maxConnections = 4000;
  std::size_t connectionsPerAddress = 64;
  std::chrono::seconds idleTimeout{5};  // silence on a connection before it is closed
  unsigned eventThreads = DefaultEventThreads();  // each with its own share of the connections
  unsigned workers = 8;
};

class HttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;
  // Answers a request the server refused before any handler (body too large, compressed).
  using Refusal = std::function<HttpResponse(int status, const std::string& reason)>;

  // `slow` picks the requests whose handler runs on the worker pool (it may be empty).
  HttpServer(HttpServerOptions options, Handler handler, std::function<bool(const HttpRequest&)> slow,
             Refusal refusal);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Empty on success, else why it could not start.
  std::string Start();
  void Stop();  // idempotent; parked requests are answered first
  bool running() const;
  int port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace borvek::lobby
