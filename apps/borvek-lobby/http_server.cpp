/*
 * Answers HTTP through libmicrohttpd, which calls OnRequest several times per request while an
 * Exchange gathers the parts. The last call runs the handler on the event thread or, when `slow`
 * picks the request, suspends the connection and queues a Job. A worker then stores the answer in
 * the Exchange and resumes the connection, and the next OnRequest call sends it. Event threads and
 * workers share `jobs` and `stopping` under jobsMutex. Start opens the socket, the daemon and then
 * the workers; Stop ends the workers first, because the library wants suspended connections
 * resumed before its daemon stops.
 */
#include "apps/borvek-lobby/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace borvek::lobby {

// An absent key gives nullopt, so callers can tell it from "?filter=", which gives an empty
// string.
std::optional<std::string> HttpRequest::Param(const std::string& name) const {
  auto it = query.find(name);
  if (it == query.end()) return std::nullopt;
  return it->second;
}

// The lookup is exact: a name passed with capitals finds nothing, since CollectHeader stores lower
// case. Absent and empty headers both come back as "".
std::string HttpRequest::Header(const std::string& lowerName) const {
  auto it = headers.find(lowerName);
  return it == headers.end() ? std::string() : it->second;
}

// hardware_concurrency() may return 0 when the count is unknown; the clamp turns 0 or 1 into 2,
// and 16 into 8.
unsigned DefaultEventThreads() { return std::clamp(std::thread::hardware_concurrency(), 2u, 8u); }

namespace {

// One request from its headers to its answer.
struct Exchange {
  HttpRequest request;
  // Stays set once the body has passed maxBody, so later chunks are dropped and the end of the
  // upload is answered with 413.
  bool tooLarge = false;
  std::optional<HttpResponse> answer;  // set by a worker while the connection is parked
};

// A repeated key keeps the value visited last: "page=1&page=2" leaves "2". Returning MHD_YES keeps
// the library iterating.
MHD_Result CollectValue(void* into, MHD_ValueKind, const char* key, const char* value) {
  if (key) (*static_cast<std::map<std::string, std::string>*>(into))[key] = value ? value : "";
  return MHD_YES;
}

MHD_Result CollectHeader(void* into, MHD_ValueKind, const char* key, const char* value) {
  if (!key) return MHD_YES;
  std::string name = key;
  // tolower is undefined for negative values, which a plain char can hold; hence the unsigned char
  // parameter.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  (*static_cast<std::map<std::string, std::string>*>(into))[name] = value ? value : "";
  return MHD_YES;
}

std::string PeerAddress(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return {};
  char text[INET6_ADDRSTRLEN] = {};
  const sockaddr* address = info->client_addr;
  if (address->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  } else if (address->sa_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
  }
  // The buffer starts zeroed, so an address of another family yields an empty string.
  return text;
}

// The response holds its own reference to a prepared body until the library lets go of it.
void ReleasePrepared(void* held) { delete static_cast<std::shared_ptr<const std::string>*>(held); }

// An ordinary body is copied, because the HttpResponse is often a temporary that is gone before
// the library has sent it. A prepared body is shared instead and kept alive by reference count.
MHD_Response* ResponseFor(const HttpResponse& answer) {
  if (!answer.prepared) {
    return MHD_create_response_from_buffer(answer.body.size(), const_cast<char*>(answer.body.data()),
                                           MHD_RESPMEM_MUST_COPY);
  }
  auto* held = new std::shared_ptr<const std::string>(answer.prepared);
  MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
      answer.prepared->size(), const_cast<char*>(answer.prepared->data()), &ReleasePrepared, held);
  // No response took over the reference, so it is dropped here.
  if (!response) delete held;
  return response;
}

// MHD_NO, returned when no response could be built or queued, makes the library close the
// connection.
MHD_Result Send(MHD_Connection* connection, const HttpResponse& answer, bool close = false) {
  MHD_Response* response = ResponseFor(answer);
  if (!response) return MHD_NO;
  MHD_add_response_header(response, "Content-Type", answer.contentType.c_str());
  // The unread rest of a refused body must not be taken for the next request.
  if (close) MHD_add_response_header(response, "Connection", "close");
  const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
  // Queueing takes the library's own reference; this gives up ours, whether or not the queueing
  // worked.
  MHD_destroy_response(response);
  return queued;
}

}  // namespace

struct HttpServer::Impl {
  HttpServerOptions options;
  Handler handler;
  std::function<bool(const HttpRequest&)> slow;
  Refusal refusal;
  // Non-null exactly while serving: Start, Stop and running() go by it.
  MHD_Daemon* daemon = nullptr;
  int boundPort = 0;

  // Both pointers are borrowed. They stay valid while the job waits, because a suspended
  // connection is not completed, and so its Exchange not deleted, until it is resumed.
  struct Job {
    MHD_Connection* connection;
    Exchange* exchange;
  };
  std::mutex jobsMutex;
  std::condition_variable jobsReady;
  std::deque<Job> jobs;
  // Once set, new slow requests get 503, and workers leave when the queue is empty.
  bool stopping = false;
  std::vector<std::thread> workers;

  // An exception must not travel into the C library's frames, nor out of a worker thread, where it
  // would end the process.
  HttpResponse Handle(const HttpRequest& request) {
    try {
      return handler(request);
    } catch (...) {
      return refusal(500, "internal error");
    }
  }

  // Called first with the headers and an empty slot, then for each piece of the body with
  // *uploadSize above 0, then with 0 at the end. A parked request gets one more call with 0 after
  // it is resumed.
  MHD_Result OnRequest(MHD_Connection* connection, const char* url, const char* method, const char* upload,
                       std::size_t* uploadSize, void** slot) {
    auto* exchange = static_cast<Exchange*>(*slot);
    if (!exchange) {
      exchange = new Exchange;
      *slot = exchange;
      HttpRequest& request = exchange->request;
      request.method = method ? method : "";
      request.path = url ? url : "";
      request.remoteAddr = PeerAddress(connection);
      MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, CollectValue, &request.query);
      MHD_get_connection_values(connection, MHD_HEADER_KIND, CollectHeader, &request.headers);
      // No client of ours compresses; an inflated body could be a thousand times its size.
      const std::string encoding = request.Header("content-encoding");
      if (!encoding.empty() && encoding != "identity") {
        return Send(connection, refusal(415, "compressed bodies are not accepted"), true);
      }
      // Refuses by the declared length before any of the body is read: with maxBody 16384, "20000"
      // gets 413. A length that overflows or does not start with a digit does too. A body sent
      // without a length is caught chunk by chunk below.
      const std::string length = request.Header("content-length");
      std::size_t declared = 0;
      if (!length.empty()) {
        auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), declared);
        if (ec != std::errc() || declared > options.maxBody) {
          return Send(connection, refusal(413, "body too large"), true);
        }
      }
      return MHD_YES;
    }
    // *uploadSize must be set to 0 once a chunk is dealt with, or the library counts its bytes as
    // unread.
    if (*uploadSize > 0) {
      // A body of exactly maxBody passes. With 16000 bytes held and a limit of 16384, a chunk of
      // 500 makes 16500 and is refused.
      if (!exchange->tooLarge && exchange->request.body.size() + *uploadSize <= options.maxBody) {
        exchange->request.body.append(upload, *uploadSize);
      } else {
        // The flag is needed besides the clear: with the body back at 0 bytes, the next small
        // chunk would fit again.
        exchange->tooLarge = true;
        exchange->request.body.clear();
      }
      *uploadSize = 0;
      return MHD_YES;
    }
    // Set only after a worker has run, so this is the call after the resume. It has to precede the
    // `slow` test, or the request would be parked again.
    if (exchange->answer) return Send(connection, *exchange->answer);
    if (exchange->tooLarge) return Send(connection, refusal(413, "body too large"), true);
    if (slow && slow(exchange->request)) {
      // Held from the test of `stopping` to the push: a job is either queued before Stop sets the
      // flag, and so drained, or refused.
      std::unique_lock lock(jobsMutex);
      if (!stopping) {
        // Suspended before the job can be seen, so that a worker's resume cannot come ahead of the
        // suspend.
        MHD_suspend_connection(connection);
        jobs.push_back({connection, exchange});
        jobsReady.notify_one();
        return MHD_YES;
      }
      lock.unlock();
      return Send(connection, refusal(503, "shutting down"));
    }
    // Runs on the event thread, so until the handler returns, the other connections of that thread
    // wait.
    return Send(connection, Handle(exchange->request));
  }

  void Work() {
    for (;;) {
      Job job{};
      {
        std::unique_lock lock(jobsMutex);
        jobsReady.wait(lock, [&] { return stopping || !jobs.empty(); });
        // The wait ends with an empty queue only when stopping. With three jobs left at Stop, all
        // three are still answered.
        if (jobs.empty()) return;
        job = jobs.front();
        jobs.pop_front();
      }
      // Runs without the lock, so workers handle jobs in parallel. The event thread leaves the
      // exchange alone while its connection is suspended.
      job.exchange->answer = Handle(job.exchange->request);
      // Must be the last use of the job: once resumed, the event thread may send the answer and
      // Completed may delete the exchange.
      MHD_resume_connection(job.connection);
    }
  }

  static MHD_Result Dispatch(void* self, MHD_Connection* connection, const char* url, const char* method,
                             const char*, const char* upload, std::size_t* uploadSize, void** slot) {
    return static_cast<Impl*>(self)->OnRequest(connection, url, method, upload, uploadSize, slot);
  }

  // Runs when a request ends, answered or broken off, and is where its Exchange is freed.
  static void Completed(void*, MHD_Connection*, void** slot, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(*slot);
    *slot = nullptr;
  }

  // Our own socket, so a taken port fails instead of sharing it, and the port 0 picked is known.
  std::string Listen(int& fd) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(options.port);
    if (getaddrinfo(options.host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
      return "cannot resolve " + options.host;
    }
    // Only the first address found is tried. Non-blocking suits the epoll loop, and close-on-exec
    // keeps the port out of child processes.
    fd = socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    int yes = 1;
    // SO_REUSEADDR lets a restart bind while old connections linger in TIME_WAIT.
    const bool bound = fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
                       bind(fd, found->ai_addr, found->ai_addrlen) == 0 && listen(fd, 1024) == 0;
    freeaddrinfo(found);
    if (!bound) {
      if (fd >= 0) close(fd);
      fd = -1;
      return "cannot listen on " + options.host + ":" + port;
    }
    // Accepted sockets inherit it: small answers must not wait on delayed acknowledgements.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    boundPort = local.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port)
                                            : ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
    return {};
  }
};

HttpServer::HttpServer(HttpServerOptions options, Handler handler, std::function<bool(const HttpRequest&)> slow,
                       Refusal refusal)
    : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  impl_->handler = std::move(handler);
  impl_->slow = std::move(slow);
  impl_->refusal = std::move(refusal);
}

HttpServer::~HttpServer() { Stop(); }

// Calling it while running changes nothing and counts as success. After Stop it can serve again.
std::string HttpServer::Start() {
  if (impl_->daemon) return {};
  const HttpServerOptions& o = impl_->options;
  const bool secure = !o.certPem.empty() || !o.keyPem.empty();
  // Half a pair is an error instead of a quiet fall back to plain HTTP.
  if (secure && (o.certPem.empty() || o.keyPem.empty())) return "HTTPS needs both a certificate and a key";
  if (secure && MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES) return "this libmicrohttpd has no HTTPS";
  int fd = -1;
  if (std::string why = impl_->Listen(fd); !why.empty()) return why;
  // Without MHD_ALLOW_SUSPEND_RESUME connections could not be parked.
  unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
  if (secure) flags |= MHD_USE_TLS;
  std::vector<MHD_OptionItem> items = {
      {MHD_OPTION_LISTEN_SOCKET, fd, nullptr},
      {MHD_OPTION_THREAD_POOL_SIZE, static_cast<intptr_t>(std::max(1u, o.eventThreads)), nullptr},
      {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(o.maxConnections), nullptr},
      {MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<intptr_t>(o.connectionsPerAddress), nullptr},
      {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(o.idleTimeout.count()), nullptr},
      {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Impl::Completed), nullptr},
  };
  if (secure) {
    // These point into impl_->options, which lives as long as the daemon does.
    items.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(o.keyPem.c_str())});
    items.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(o.certPem.c_str())});
  }
  items.push_back({MHD_OPTION_END, 0, nullptr});
  {
    // Cleared before the daemon runs, or after a restart slow requests would be refused.
    std::lock_guard lock(impl_->jobsMutex);
    impl_->stopping = false;
  }
  // The port argument is 0 because the listening socket is handed over in the options.
  impl_->daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &Impl::Dispatch, impl_.get(), MHD_OPTION_ARRAY,
                                   items.data(), MHD_OPTION_END);
  if (!impl_->daemon) {
    close(fd);
    return secure ? "cannot start HTTPS (is the certificate or key malformed?)" : "cannot start serving";
  }
  // Started after the daemon, so a failed start leaves no threads to join. A slow request that
  // comes in earlier waits in the queue.
  for (unsigned i = 0; i < std::max(1u, o.workers); ++i) impl_->workers.emplace_back([impl = impl_.get()] { impl->Work(); });
  return {};
}

void HttpServer::Stop() {
  if (!impl_->daemon) return;
  {
    std::lock_guard lock(impl_->jobsMutex);
    impl_->stopping = true;
  }
  impl_->jobsReady.notify_all();
  // Workers answer what is parked and resume it before the daemon goes.
  for (std::thread& worker : impl_->workers) worker.join();
  impl_->workers.clear();
  MHD_stop_daemon(impl_->daemon);
  impl_->daemon = nullptr;
}

bool HttpServer::running() const { return impl_->daemon != nullptr; }

// 0 until a socket has been bound; keeps the last port after Stop.
int HttpServer::port() const { return impl_->boundPort; }

}  // namespace borvek::lobby
