/*
 * Serves the lobby's routes: Route picks a handler by path and method, the handler checks the
 * request, asks the MatchBook or PasswordChecks, and turns the outcome into JSON. Start hands
 * Route and MayWait to an HttpServer, which calls them from several threads at once; MayWait
 * decides which requests go to the worker pool. Refusals share one shape, an object with a
 * "reason". The server's callbacks hold a plain pointer to Impl, so the server must stop before
 * Impl goes.
 */
#include "apps/borvek-lobby/lobby_service.h"

#include <sodium.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/borvek-lobby/http_server.h"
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
// Bounds both a match's size at creation and the player count in a heartbeat.
constexpr int kMaxSize = 64;
constexpr int kMaxPageSize = 100;
constexpr int kDefaultPageSize = 50;
// Connections cost a socket each, not a thread; one address (a router's worth of players, or one
// attacker) gets a share of them.
constexpr std::size_t kMaxConnections = 4000;
constexpr std::size_t kConnectionsPerAddress = 64;
constexpr std::chrono::seconds kIdleTimeout{5};

using nlohmann::json;

// With the `replace` handler, text that is not valid UTF-8 gets replacement characters; by default
// dump() would throw.
HttpResponse Answer(int status, const json& body) {
  return HttpResponse{status, body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json", {}};
}

HttpResponse Refuse(int status, std::string_view reason) { return Answer(status, json{{"reason", reason}}); }

// Gives nullopt only if the file cannot be opened. An empty file gives an empty string, which
// Start tests for itself.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "/matches/{id}/{action}" split into its parts; `action` empty for "/matches/{id}".
bool MatchPath(const std::string& path, std::string& id, std::string& action) {
  // "/matches/7/join" gives id "7" and action "join"; "/matches/7/" reads like "/matches/7".
  // "/matches//join" fails for its empty id, "/matches/7/a/b" for the second slash.
  constexpr std::string_view kPrefix = "/matches/";
  if (path.rfind(kPrefix, 0) != 0) return false;
  const std::string rest = path.substr(kPrefix.size());
  const auto slash = rest.find('/');
  id = rest.substr(0, slash);
  action = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
  return !id.empty() && action.find('/') == std::string::npos;
}

// The whole text must be the number: "12x", " 12", "+5", an empty text and a value too big for
// long long all fail.
bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Being unsigned, it takes no minus sign: "-1" fails. Leading zeros pass, so "007" is 7.
bool ParseId(const std::string& text, std::uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Host names, IPv4 and IPv6 literals.
bool PlausibleAddress(const std::string& address) {
  // Looks at characters, not form, and lets an empty address through for Create to fill in. Join
  // depends on quotes and backslashes being refused here, as it writes the address without
  // escapes.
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
    // Capturing `this` holds because the book is a member and Impl stays at one heap address.
    book.SetExpiryListener([this](std::uint64_t id, const std::string& name) {
      Log("match " + std::to_string(id) + " \"" + name + "\" expired");
    });
  }

  // The mutex keeps lines from different threads apart. options.log runs while it is held, so that
  // callback must not log through this service again, or it would deadlock.
  void Log(const std::string& line) {
    std::lock_guard lock(logMutex);
    if (options.log) {
      options.log(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }

  // On nullopt `refused` holds the 400 to send; otherwise it is left untouched.
  static std::optional<JsonBody> ReadBody(const HttpRequest& req, HttpResponse& refused) {
    std::string reason;
    auto body = JsonBody::Parse(req.body, reason);
    if (!body) refused = Refuse(400, reason);
    return body;
  }

  // Goes from cheap to costly: fields, name and address, the address's creation allowance, the
  // hash, and last the book.
  HttpResponse Create(const HttpRequest& req) {
    HttpResponse refused;
    auto body = ReadBody(req, refused);
    if (!body) return refused;
    NewMatch match;
    std::string password;
    // && stops at the first bad field, which is the one the reason names. Absent optional fields
    // keep their defaults.
    const bool valid = body->Text("name", match.name, 1, kMaxName, true) &&
                       body->Number("size", match.size, 1, kMaxSize, true) &&
                       body->Flag("advertise", match.advertise, false) &&
                       body->Text("password", password, 0, kMaxPassword, false) &&
                       body->Text("address", match.address, 0, kMaxAddress, false) &&
                       body->Number("port", match.port, 1, 65535, true);
    if (!valid) return Refuse(400, body->reason());
    if (!DisplayableName(match.name)) {
      return Refuse(400, "name must not hold control or text-direction characters");
    }
    if (!PlausibleAddress(match.address)) return Refuse(400, "address is not a host name or IP address");
    // A host that leaves its address empty is reached where its request came from.
    if (match.address.empty()) match.address = req.remoteAddr;
    // Before the password's hash: a flood of private creations must not cost its work.
    switch (book.TakeCreation(req.remoteAddr)) {
      case CreationTurn::Granted: break;
      case CreationTurn::TooManyLive: return Refuse(429, "too many matches from your address");
      case CreationTurn::TooFast: return Refuse(429, "too many matches created, try again in a minute");
    }
    // An empty password means a public match, the same as leaving the field out.
    if (!password.empty()) {
      PasswordHash hashed = passwords.Hash(password);
      // Wiped ahead of the returns below, by a call the compiler may not drop as a dead store.
      sodium_memzero(password.data(), password.size());
      if (hashed.outcome == PasswordOutcome::Busy) return Refuse(503, "busy, try again");
      if (hashed.outcome != PasswordOutcome::Match) return Refuse(500, "could not store the password");
      match.passwordHash = std::move(hashed.hash);
    }
    // The summary, address and port are taken now because `match` is moved into the book before
    // they are used.
    const std::string summary = "\"" + match.name + "\" created for " + std::to_string(match.size) +
                                " players at " + match.address + ":" + std::to_string(match.port) +
                                (match.passwordHash.empty() ? "" : " (private)");
    const std::string address = match.address;
    const int port = match.port;
    auto created = book.Add(std::move(match), req.remoteAddr);
    if (!created) return Refuse(503, "too many matches");
    Log("match " + std::to_string(created->id) + " " + summary);
    // The host needs this token later: heartbeat and delete hand it to the book along with the id.
    return Answer(201, json{{"id", created->id}, {"token", created->token}, {"address", address}, {"port", port}});
  }

  HttpResponse List(const HttpRequest& req) {
    long long page = 0;
    long long size = kDefaultPageSize;
    const auto pageText = req.Param("page");
    const auto sizeText = req.Param("size");
    // The upper bound keeps the cast to int below exact, and even page 1000000 of 100 entries is
    // offset 100000000, which fits an int.
    if (pageText && (!ParseInt(*pageText, page) || page < 0 || page > 1000000)) {
      return Refuse(400, "page must be a whole number from 0");
    }
    if (sizeText && (!ParseInt(*sizeText, size) || size < 1 || size > kMaxPageSize)) {
      return Refuse(400, "size must be a whole number from 1 to " + std::to_string(kMaxPageSize));
    }
    const std::string filter = req.Param("filter").value_or("");
    if (filter.size() > kMaxFilter) return Refuse(400, "filter is too long");
    HttpResponse answer;
    answer.prepared = book.Page(static_cast<int>(page), static_cast<int>(size), filter);
    return answer;
  }

  HttpResponse Join(const HttpRequest& req, const std::string& idText) {
    std::uint64_t id = 0;
    // An id that is no number is answered like one that is unknown.
    if (!ParseId(idText, id)) return Refuse(404, "no such match");
    HttpResponse refused;
    auto body = ReadBody(req, refused);
    if (!body) return refused;
    std::string password;
    if (!body->Text("password", password, 0, kMaxPassword, false)) return Refuse(400, body->reason());
    auto match = book.Find(id);
    if (!match) return Refuse(404, "no such match");
    if (match->isPrivate()) {
      // Asking without a password uses up no guess.
      if (password.empty()) return Refuse(403, "password required");
      // The guess is taken before the check and given back after it, so attempts running at the
      // same time count against the limit while they are still being verified.
      if (!book.TakePasswordGuess(id, req.remoteAddr)) {
        return Refuse(429, "too many wrong passwords, try again later");
      }
      const PasswordOutcome outcome = passwords.Verify(match->passwordHash, password);
      sodium_memzero(password.data(), password.size());
      // Busy gave no verdict on the password, so it must not cost a guess. A wrong password keeps
      // it spent.
      if (outcome == PasswordOutcome::Match || outcome == PasswordOutcome::Busy) {
        book.ReturnPasswordGuess(id, req.remoteAddr);
      }
      if (outcome == PasswordOutcome::Busy) return Refuse(503, "busy, try again");
      if (outcome != PasswordOutcome::Match) {
        Log("match " + std::to_string(id) + ": wrong password from " + req.remoteAddr);
        return Refuse(403, "wrong password");
      }
    }
    // For a private match this is told only after the password has passed. Joining does not raise
    // `players` here: at 3 of 4, two joins in a row may both get the address.
    if (match->players >= match->size) return Refuse(403, "match is full");
    // Written directly, as the JSON library would (keys in order): joins come by the thousand,
    // and an address is a host name or IP text (checked at creation), which needs no escapes.
    std::string out = "{\"address\":\"";
    out += match->address;
    out += "\",\"id\":";
    out += std::to_string(match->id);
    out += ",\"port\":";
    out += std::to_string(match->port);
    out += '}';
    return HttpResponse{200, std::move(out), "application/json", {}};
  }

  HttpResponse Heartbeat(const HttpRequest& req, const std::string& idText) {
    std::uint64_t id = 0;
    if (!ParseId(idText, id)) return Refuse(404, "no such match");
    HttpResponse refused;
    auto body = ReadBody(req, refused);
    if (!body) return refused;
    std::string token;
    int players = 0;
    // A missing token goes on as "" for the book to judge. The limit here is the general one; a
    // count above this match's own size comes back as PlayersOverSize.
    if (!body->Text("token", token, 0, 256, false) || !body->Number("players", players, 0, kMaxSize, true)) {
      return Refuse(400, body->reason());
    }
    return AnswerOwner(book.Beat(id, token, players));
  }

  HttpResponse Delete(const HttpRequest& req, const std::string& idText) {
    std::uint64_t id = 0;
    if (!ParseId(idText, id)) return Refuse(404, "no such match");
    std::string token;
    // A bare DELETE is a delete without the token, not a malformed one.
    if (!req.body.empty()) {
      HttpResponse refused;
      auto body = ReadBody(req, refused);
      if (!body) return refused;
      if (!body->Text("token", token, 0, 256, false)) return Refuse(400, body->reason());
    }
    const OwnerAccess access = book.Remove(id, token);
    if (access == OwnerAccess::Done) Log("match " + std::to_string(id) + " closed by its host");
    return AnswerOwner(access);
  }

  // Shared by Heartbeat and Delete, so both answer the same outcome alike.
  static HttpResponse AnswerOwner(OwnerAccess access) {
    switch (access) {
      case OwnerAccess::Done: return HttpResponse{200, "{}", "application/json", {}};
      case OwnerAccess::NoSuchMatch: return Refuse(404, "no such match");
      case OwnerAccess::WrongToken: return Refuse(403, "not the match's token");
      case OwnerAccess::PlayersOverSize: return Refuse(400, "players must not exceed the match size");
    }
    // Reached only by a value outside the enumerators. Leaving out a `default` lets compilers warn
    // when a new one is not handled.
    return Refuse(500, "internal error");
  }

  // A known path with the wrong method gets 404 too, not 405.
  HttpResponse Route(const HttpRequest& req) {
    if (req.path == "/matches") {
      if (req.method == "POST") return Create(req);
      if (req.method == "GET") return List(req);
      return Refuse(404, "no such route");
    }
    std::string id;
    std::string action;
    if (!MatchPath(req.path, id, action)) return Refuse(404, "no such route");
    if (req.method == "POST" && action == "join") return Join(req, id);
    if (req.method == "POST" && action == "heartbeat") return Heartbeat(req, id);
    if (req.method == "DELETE" && action.empty()) return Delete(req, id);
    return Refuse(404, "no such route");
  }

  // Creations and joins of private matches may wait for a turn at the password work: off the
  // event loop.
  bool MayWait(const HttpRequest& req) {
    // This runs on the event loop, so it must stay quick. It does not parse the body, which is why
    // public creations go to the workers as well.
    if (req.method != "POST") return false;
    if (req.path == "/matches") return true;
    std::string id;
    std::string action;
    std::uint64_t number = 0;
    // A malformed path or id is not slow: Route refuses it at once on the event loop.
    if (!MatchPath(req.path, id, action) || action != "join" || !ParseId(id, number)) return false;
    return book.IsPrivate(number);
  }

  // The order matters: book and passwords are built from options, and the server, declared after
  // them, is destroyed before them.
  LobbyOptions options;
  MatchBook book;
  PasswordChecks passwords;
  std::mutex logMutex;
  // Set only while serving; running() and Stop go by it.
  std::unique_ptr<HttpServer> server;
  int boundPort = 0;
};

LobbyService::LobbyService(LobbyOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

LobbyService::~LobbyService() { Stop(); }

bool LobbyService::Start() {
  if (impl_->server) return true;
  // sodium_init returns 1 when it has run before, so a second Start passes; only a negative result
  // is a failure.
  if (sodium_init() < 0) {
    impl_->Log("cannot start: libsodium failed to initialise");
    return false;
  }
  const LobbyOptions& o = impl_->options;
  HttpServerOptions http;
  http.host = o.host;
  http.port = o.port;
  http.maxBody = kMaxBody;
  http.maxConnections = kMaxConnections;
  http.connectionsPerAddress = kConnectionsPerAddress;
  http.idleTimeout = kIdleTimeout;
  // Enough for every password check at once to wait while the rest still answer.
  http.workers = static_cast<unsigned>(std::max(2, o.passwordChecks * 2));
  // Naming either file asks for HTTPS, so a forgotten second one stops the start instead of
  // serving plain HTTP.
  const bool secure = !o.certFile.empty() || !o.keyFile.empty();
  if (secure) {
    if (o.certFile.empty() || o.keyFile.empty()) {
      impl_->Log("cannot start: HTTPS needs both a certificate and a key");
      return false;
    }
    auto cert = ReadFile(o.certFile);
    auto key = ReadFile(o.keyFile);
    if (!cert || !key || cert->empty() || key->empty()) {
      impl_->Log("cannot start: cannot load certificate " + o.certFile + " or key " + o.keyFile);
      return false;
    }
    http.certPem = std::move(*cert);
    http.keyPem = std::move(*key);
  }
  // The callbacks keep this pointer; it stays valid because Impl owns the server and outlives it.
  Impl* impl = impl_.get();
  impl_->server = std::make_unique<HttpServer>(
      std::move(http), [impl](const HttpRequest& req) { return impl->Route(req); },
      [impl](const HttpRequest& req) { return impl->MayWait(req); },
      [](int status, const std::string& reason) { return Refuse(status, reason); });
  const std::string why = impl_->server->Start();
  if (!why.empty()) {
    // Recognises certificate trouble by the word "HTTPS" in the server's reason, to name the files
    // in the log. Rewording those messages in HttpServer::Start changes what is logged here.
    impl_->Log("cannot start: " +
               (secure && why.find("HTTPS") != std::string::npos
                    ? "cannot load certificate " + o.certFile + " or key " + o.keyFile
                    : why));
    // Without this, running() would report true and the next Start would return early.
    impl_->server.reset();
    return false;
  }
  // Asked of the server because options.port may be 0, which lets the system choose.
  impl_->boundPort = impl_->server->port();
  return true;
}

// HttpServer::Stop joins the workers, so no handler is running when the server object is
// destroyed. A second call does nothing.
void LobbyService::Stop() {
  if (!impl_->server) return;
  impl_->server->Stop();
  impl_->server.reset();
}

bool LobbyService::running() const { return impl_->server != nullptr; }

int LobbyService::port() const { return impl_->boundPort; }

std::string LobbyService::url() const {
  // Testing the certificate alone is enough, since Start refuses one file without the other.
  const bool secure = !impl_->options.certFile.empty();
  return std::string(secure ? "https://" : "http://") + impl_->options.host + ":" + std::to_string(port());
}

}  // namespace borvek::lobby
