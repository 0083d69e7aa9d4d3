#include "apps/borvek-lobby/lobby_service.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sodium.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/borvek-lobby/json_body.h"
#include "apps/borvek-lobby/name_filter.h"
#include "apps/borvek-lobby/password_checks.h"

namespace borvek::lobby {
namespace {

constexpr std::size_t kMaxBody = 16 * 1024;
constexpr std::size_t kMaxName = 64;
constexpr std::size_t kMaxPassword = 128;
constexpr std::size_t kMaxAddress = 255;
constexpr std::size_t kMaxFilter = 64;
constexpr int kMaxSize = 64;
constexpr int kMaxPageSize = 100;
constexpr int kDefaultPageSize = 50;
constexpr std::size_t kWorkers = 256;
constexpr int kReadTimeoutSeconds = 2;  // longest wait for each piece of a request
constexpr int kKeepAliveSeconds = 2;  // longest silence between kept-alive requests
constexpr std::size_t kKeepAliveRequests = 100;

using nlohmann::json;

void Answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void Refuse(httplib::Response& res, int status, std::string_view reason) {
  Answer(res, status, json{{"reason", reason}});
}

bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseId(const std::string& text, std::uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Host names, IPv4 and IPv6 literals.
bool PlausibleAddress(const std::string& address) {
  for (unsigned char c : address) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '_' || c == '[' || c == ']' || c == '%';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

struct LobbyService::Impl {
  explicit Impl(LobbyOptions opts)
      : options(std::move(opts)),
        book(options.clock, options.expiry, options.maxMatches,
             AddressLimits{options.matchesPerAddress, options.createsPerMinute}),
        passwords(options.passwordChecks, options.passwordWait) {
    book.SetExpiryListener([this](std::uint64_t id, const std::string& name) {
      Log("match " + std::to_string(id) + " \"" + name + "\" expired");
    });
  }

  void Log(const std::string& line) {
    std::lock_guard lock(logMutex);
    if (options.log) {
      options.log(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }

  std::optional<JsonBody> ReadBody(const httplib::Request& req, httplib::Response& res) {
    std::string reason;
    auto body = JsonBody::Parse(req.body, reason);
    if (!body) Refuse(res, 400, reason);
    return body;
  }

  void Create(const httplib::Request& req, httplib::Response& res) {
    auto body = ReadBody(req, res);
    if (!body) return;
    NewMatch match;
    std::string password;
    const bool valid = body->Text("name", match.name, 1, kMaxName, true) &&
                       body->Number("size", match.size, 1, kMaxSize, true) &&
                       body->Flag("advertise", match.advertise, false) &&
                       body->Text("password", password, 0, kMaxPassword, false) &&
                       body->Text("address", match.address, 0, kMaxAddress, false) &&
                       body->Number("port", match.port, 1, 65535, true);
    if (!valid) return Refuse(res, 400, body->reason());
    if (!DisplayableName(match.name)) {
      return Refuse(res, 400, "name must not hold control or text-direction characters");
    }
    if (!PlausibleAddress(match.address)) return Refuse(res, 400, "address is not a host name or IP address");
    // A host that leaves its address empty is reached where its request came from.
    if (match.address.empty()) match.address = req.remote_addr;
    // Before the password's hash: a flood of private creations must not cost its work.
    switch (book.TakeCreation(req.remote_addr)) {
      case CreationTurn::Granted: break;
      case CreationTurn::TooManyLive: return Refuse(res, 429, "too many matches from your address");
      case CreationTurn::TooFast: return Refuse(res, 429, "too many matches created, try again in a minute");
    }
    if (!password.empty()) {
      PasswordHash hashed = passwords.Hash(password);
      sodium_memzero(password.data(), password.size());
      if (hashed.outcome == PasswordOutcome::Busy) return Refuse(res, 503, "busy, try again");
      if (hashed.outcome != PasswordOutcome::Match) return Refuse(res, 500, "could not store the password");
      match.passwordHash = std::move(hashed.hash);
    }
    const std::string summary = "\"" + match.name + "\" created for " + std::to_string(match.size) +
                                " players at " + match.address + ":" + std::to_string(match.port) +
                                (match.passwordHash.empty() ? "" : " (private)");
    const std::string address = match.address;
    const int port = match.port;
    auto created = book.Add(std::move(match), req.remote_addr);
    if (!created) return Refuse(res, 503, "too many matches");
    Log("match " + std::to_string(created->id) + " " + summary);
    Answer(res, 201, json{{"id", created->id}, {"token", created->token}, {"address", address}, {"port", port}});
  }

  void List(const httplib::Request& req, httplib::Response& res) {
    long long page = 0;
    long long size = kDefaultPageSize;
    if (req.has_param("page") && (!ParseInt(req.get_param_value("page"), page) || page < 0 || page > 1000000)) {
      return Refuse(res, 400, "page must be a whole number from 0");
    }
    if (req.has_param("size") && (!ParseInt(req.get_param_value("size"), size) || size < 1 || size > kMaxPageSize)) {
      return Refuse(res, 400, "size must be a whole number from 1 to " + std::to_string(kMaxPageSize));
    }
    const std::string filter = req.has_param("filter") ? req.get_param_value("filter") : std::string();
    if (filter.size() > kMaxFilter) return Refuse(res, 400, "filter is too long");
    json matches = json::array();
    for (const MatchView& m : book.List(static_cast<int>(page), static_cast<int>(size), filter)) {
      matches.push_back(
          {{"id", m.id}, {"name", m.name}, {"players", m.players}, {"size", m.size}, {"private", m.isPrivate()}});
    }
    Answer(res, 200, json{{"matches", std::move(matches)}});
  }

  void Join(const httplib::Request& req, httplib::Response& res) {
    std::uint64_t id = 0;
    if (!ParseId(req.matches[1], id)) return Refuse(res, 404, "no such match");
    auto body = ReadBody(req, res);
    if (!body) return;
    std::string password;
    if (!body->Text("password", password, 0, kMaxPassword, false)) return Refuse(res, 400, body->reason());
    auto match = book.Find(id);
    if (!match) return Refuse(res, 404, "no such match");
    if (match->isPrivate()) {
      if (password.empty()) return Refuse(res, 403, "password required");
      if (!book.TakePasswordGuess(id, req.remote_addr)) {
        return Refuse(res, 429, "too many wrong passwords, try again later");
      }
      const PasswordOutcome outcome = passwords.Verify(match->passwordHash, password);
      sodium_memzero(password.data(), password.size());
      if (outcome == PasswordOutcome::Match || outcome == PasswordOutcome::Busy) {
        book.ReturnPasswordGuess(id, req.remote_addr);
      }
      if (outcome == PasswordOutcome::Busy) return Refuse(res, 503, "busy, try again");
      if (outcome != PasswordOutcome::Match) {
        Log("match " + std::to_string(id) + ": wrong password from " + req.remote_addr);
        return Refuse(res, 403, "wrong password");
      }
    }
    if (match->players >= match->size) return Refuse(res, 403, "match is full");
    Answer(res, 200, json{{"id", match->id}, {"address", match->address}, {"port", match->port}});
  }

  void Heartbeat(const httplib::Request& req, httplib::Response& res) {
    std::uint64_t id = 0;
    if (!ParseId(req.matches[1], id)) return Refuse(res, 404, "no such match");
    auto body = ReadBody(req, res);
    if (!body) return;
    std::string token;
    int players = 0;
    if (!body->Text("token", token, 0, 256, false) || !body->Number("players", players, 0, kMaxSize, true)) {
      return Refuse(res, 400, body->reason());
    }
    auto match = book.Find(id);
    if (!match) return Refuse(res, 404, "no such match");
    if (players > match->size) return Refuse(res, 400, "players must not exceed the match size");
    AnswerOwner(res, book.Beat(id, token, players));
  }

  void Delete(const httplib::Request& req, httplib::Response& res) {
    std::uint64_t id = 0;
    if (!ParseId(req.matches[1], id)) return Refuse(res, 404, "no such match");
    std::string token;
    // A bare DELETE is a delete without the token, not a malformed one.
    if (!req.body.empty()) {
      auto body = ReadBody(req, res);
      if (!body) return;
      if (!body->Text("token", token, 0, 256, false)) return Refuse(res, 400, body->reason());
    }
    const OwnerAccess access = book.Remove(id, token);
    if (access == OwnerAccess::Done) Log("match " + std::to_string(id) + " closed by its host");
    AnswerOwner(res, access);
  }

  static void AnswerOwner(httplib::Response& res, OwnerAccess access) {
    switch (access) {
      case OwnerAccess::Done: return Answer(res, 200, json::object());
      case OwnerAccess::NoSuchMatch: return Refuse(res, 404, "no such match");
      case OwnerAccess::WrongToken: return Refuse(res, 403, "not the match's token");
    }
  }

  void Route() {
    server->set_payload_max_length(kMaxBody);
    // The library's default also sets SO_REUSEPORT, which lets a second service bind the same
    // port and take half the requests; a taken port must fail to bind instead.
    server->set_socket_options([](socket_t sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      // Accepted sockets inherit it: an answer written in pieces must not wait for the
      // client's delayed acknowledgement (some 40 ms per kept-alive request).
      setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      // A connection that never sends a byte is not handed to a worker for this long.
      int deferSeconds = kReadTimeoutSeconds;
      setsockopt(sock, IPPROTO_TCP, TCP_DEFER_ACCEPT, &deferSeconds, sizeof deferSeconds);
    });
    // The library's pool blocks a worker on every open connection, idle or slow, so the pool is
    // sized well past what a handful of clients can hold and the waits are short.
    server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server->set_keep_alive_timeout(kKeepAliveSeconds);
    server->set_keep_alive_max_count(kKeepAliveRequests);
    // The library inflates a compressed body before it checks the body's size, so 16 KB of gzip
    // would become 16 MiB here; no client of ours compresses, so refuse it before reading.
    server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
      const std::string encoding = req.get_header_value("Content-Encoding");
      if (encoding.empty() || encoding == "identity") return httplib::Server::HandlerResponse::Unhandled;
      res.set_header("Connection", "close");  // the unread body must not be taken for a request
      Refuse(res, 415, "compressed bodies are not accepted");
      return httplib::Server::HandlerResponse::Handled;
    });
    server->set_read_timeout(kReadTimeoutSeconds, 0);
    server->set_write_timeout(kReadTimeoutSeconds, 0);
    server->Post("/matches", [this](const httplib::Request& q, httplib::Response& r) { Create(q, r); });
    server->Get("/matches", [this](const httplib::Request& q, httplib::Response& r) { List(q, r); });
    server->Post(R"(/matches/([^/]+)/join)", [this](const httplib::Request& q, httplib::Response& r) { Join(q, r); });
    server->Post(R"(/matches/([^/]+)/heartbeat)",
                 [this](const httplib::Request& q, httplib::Response& r) { Heartbeat(q, r); });
    server->Delete(R"(/matches/([^/]+))", [this](const httplib::Request& q, httplib::Response& r) { Delete(q, r); });
    // Answers the library makes itself (no route, body too large) get a reason too.
    server->set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& res) {
          if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
          Refuse(res, res.status,
                 res.status == 404 ? "no such route" : res.status == 413 ? "body too large" : "refused");
          return httplib::Server::HandlerResponse::Handled;
        }));
    server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
      Refuse(res, 500, "internal error");
    });
  }

  LobbyOptions options;
  MatchBook book;
  PasswordChecks passwords;
  std::mutex logMutex;
  std::unique_ptr<httplib::Server> server;
  std::thread serving;
  std::atomic<bool> servingEnded{false};
  int boundPort = 0;
};

LobbyService::LobbyService(LobbyOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

LobbyService::~LobbyService() { Stop(); }

bool LobbyService::Start() {
  if (impl_->server) return true;
  if (sodium_init() < 0) {
    impl_->Log("cannot start: libsodium failed to initialise");
    return false;
  }
  const LobbyOptions& o = impl_->options;
  const bool secure = !o.certFile.empty() || !o.keyFile.empty();
  if (secure) {
    if (o.certFile.empty() || o.keyFile.empty()) {
      impl_->Log("cannot start: HTTPS needs both a certificate and a key");
      return false;
    }
    impl_->server = std::make_unique<httplib::SSLServer>(o.certFile.c_str(), o.keyFile.c_str());
    if (!impl_->server->is_valid()) {
      impl_->Log("cannot start: cannot load certificate " + o.certFile + " or key " + o.keyFile);
      impl_->server.reset();
      return false;
    }
  } else {
    impl_->server = std::make_unique<httplib::Server>();
  }
  impl_->Route();
  int port = o.port;
  if (port == 0) {
    port = impl_->server->bind_to_any_port(o.host);
  } else if (!impl_->server->bind_to_port(o.host, port)) {
    port = -1;
  }
  if (port <= 0) {
    impl_->Log("cannot start: cannot listen on " + o.host + ":" + std::to_string(o.port));
    impl_->server.reset();
    return false;
  }
  impl_->boundPort = port;
  impl_->servingEnded = false;
  impl_->serving = std::thread([impl = impl_.get()] {
    impl->server->listen_after_bind();
    impl->servingEnded = true;
  });
  // stop() is ignored until the loop runs, so wait for it.
  while (!impl_->server->is_running() && !impl_->servingEnded) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void LobbyService::Stop() {
  if (!impl_->server) return;
  impl_->server->stop();
  if (impl_->serving.joinable()) impl_->serving.join();
  impl_->server.reset();
}

bool LobbyService::running() const { return impl_->server != nullptr; }

int LobbyService::port() const { return impl_->boundPort; }

std::string LobbyService::url() const {
  const bool secure = !impl_->options.certFile.empty();
  return std::string(secure ? "https://" : "http://") + impl_->options.host + ":" + std::to_string(impl_->boundPort);
}

}  // namespace borvek::lobby
