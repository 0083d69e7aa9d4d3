/*
 * Talks to the match maker over HTTP without blocking the main thread. Each public request builds
 * a Job and pushes it to a single worker thread, which handles jobs in order. The worker performs
 * the exchange, lets the job's finish function parse the answer, and stores the resulting
 * Delivery. Poll, on the main thread, runs those deliveries, and only there are user callbacks
 * called and the created match recorded. The id and token from CreateMatch are kept for Heartbeat
 * and DestroyMatch.
 */
#include "engine/net/lobby/lobby_client.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/lobby/lobby_answers.h"
#include "engine/net/lobby/lobby_http.h"

namespace engine {

using lobby_detail::HttpAnswer;
using lobby_detail::HttpMethod;
using lobby_detail::HttpRequest;
using nlohmann::json;

namespace {

// Runs on the main thread in Poll.
using Delivery = std::function<void()>;
// Runs on the worker thread: turns the answer into what Poll delivers.
using Finish = std::function<Delivery(const HttpAnswer&)>;

const std::string kMalformed = "malformed answer from the match maker";

HttpRequest JsonRequest(HttpMethod method, std::string path, const json& body) {
  HttpRequest request;
  request.method = method;
  request.path = std::move(path);
  // Invalid UTF-8 from the caller is replaced rather than thrown over.
  request.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
  return request;
}

// A null action gives the path of the match itself: id 42 gives "/matches/42", and with "/join" it
// gives "/matches/42/join".
std::string MatchPath(std::uint64_t id, const char* action) {
  std::string path = "/matches/" + std::to_string(id);
  if (action) path += action;
  return path;
}

// True for a 2xx answer; otherwise `info` says why not.
bool Succeeded(const HttpAnswer& answer, std::string& info) {
  // No answer came back, so there is no status to look at and the transport's own text is used.
  if (!answer.reached) {
    info = answer.failure;
    return false;
  }
  if (answer.status < 200 || answer.status >= 300) {
    // The reason is optional. Status 409 with reason "full" reads "match maker answered 409:
    // full"; with an unreadable body it ends after the number.
    const std::string reason = lobby_detail::ReadReason(answer.body);
    info = "match maker answered " + std::to_string(answer.status) + (reason.empty() ? "" : ": " + reason);
    return false;
  }
  return true;
}

// Checks for an empty callback inside the delivery, so Poll can call each delivery without testing
// it.
Delivery Report(LobbyResultCallback callback, bool success, std::string info) {
  return [callback = std::move(callback), success, info = std::move(info)] {
    if (callback) callback(success, info);
  };
}

}  // namespace

// Holds the thread and what it shares with the client. The mutex guards queue, done and stopping.
// The url, exchange and answerReady are set before the thread starts and not reassigned
// afterwards. The created match and its token belong to the main thread, so finish functions must
// leave them to the deliveries.
struct LobbyClient::Worker {
  struct Job {
    std::optional<HttpRequest> request;  // none: answer `local` without the network
    HttpAnswer local;
    Finish finish;
  };

  Worker(const std::string& baseUrl, const LobbyClientOptions& options)
      : url(lobby_detail::ParseLobbyUrl(baseUrl)), answerReady(options.answerReady) {
    if (url) {
      lobby_detail::HttpSettings settings{options.connectTimeout, options.answerTimeout, options.caFile,
                                          options.verifyCertificate};
      exchange = std::make_unique<lobby_detail::HttpExchange>(*url, std::move(settings));
    }
    // Started in the constructor body, when all members are initialised, because Run uses them at
    // once. The finished flag is set after Run returns, which tells the destructor that no request
    // is left to abort.
    thread = std::thread([this] {
      Run();
      finished = true;
    });
  }

  // Stops without draining: queued jobs are not sent, and callbacks that have not been delivered
  // do not run.
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      // Set under the mutex so the worker cannot check its wait condition, miss the change and
      // then sleep through the notification.
      stopping = true;
    }
    wake.notify_one();
    // A request may be between taking its connection and opening the socket, where a single
    // abort would miss it: repeat until the worker is out.
    while (!finished) {
      if (exchange) exchange->Abort();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    thread.join();
  }

  void Push(Job job) {
    {
      std::lock_guard lock(mutex);
      queue.push_back(std::move(job));
    }
    wake.notify_one();
  }

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping, so a job pushed while the worker was busy is
        // picked up although its notification has passed.
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        // Stopping takes precedence over jobs still in the queue.
        if (stopping) return;
        job = std::move(queue.front());
        queue.pop_front();
      }
      // The lock is not held from here until the result is stored, so a slow exchange does not
      // block Push or Poll.
      HttpAnswer answer;
      if (!job.request) {
        answer = std::move(job.local);
      } else if (!exchange) {
        answer.failure = "not an http or https address of a match maker";
      } else {
        answer = exchange->Send(*job.request);
      }
      // Parsing happens on this thread; the callback is only packed into the delivery for later.
      Delivery delivery = job.finish(answer);
      {
        std::lock_guard lock(mutex);
        done.push_back(std::move(delivery));
      }
      // Called on the worker thread, after the delivery is stored and the lock released, so a Poll
      // prompted by it will find the answer. The handler must be fit to run off the main thread.
      if (answerReady) answerReady();
    }
  }

  std::optional<lobby_detail::LobbyUrl> url;
  std::unique_ptr<lobby_detail::HttpExchange> exchange;
  std::function<void()> answerReady;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> queue;
  std::vector<Delivery> done;
  bool stopping = false;
  // Atomic because the destructor reads it in a loop without taking the mutex.
  std::atomic<bool> finished{false};
  std::thread thread;

  // Main thread only.
  MatchInfo created;
  std::string createdToken;
};

// The worker reads baseUrl_ because the parameter has already been moved from; this needs baseUrl_
// to be declared before worker_.
LobbyClient::LobbyClient(std::string baseUrl, LobbyClientOptions options)
    : baseUrl_(std::move(baseUrl)), worker_(std::make_unique<Worker>(baseUrl_, options)) {}

LobbyClient::~LobbyClient() = default;

// A client with a bad address can still be used: its requests go through the queue and get an
// error text in place of an exchange.
bool LobbyClient::validUrl() const { return worker_->url.has_value(); }

const MatchInfo& LobbyClient::createdMatch() const { return worker_->created; }

void LobbyClient::CreateMatch(const std::string& name, int size, bool advertise, const std::string& password,
                              const std::string& address, int port, MatchCreateCallback callback) {
  const json body{{"name", name},         {"size", size},       {"advertise", advertise},
                  {"password", password}, {"address", address}, {"port", port}};
  Worker::Job job;
  job.request = JsonRequest(HttpMethod::Post, "/matches", body);
  // The raw pointer stays valid because the Worker owns both the queue and the deliveries that
  // hold it.
  job.finish = [worker = worker_.get(), callback = std::move(callback)](const HttpAnswer& answer) -> Delivery {
    std::string info;
    std::optional<lobby_detail::CreatedAnswer> created;
    if (Succeeded(answer, info)) {
      created = lobby_detail::ReadCreated(answer.body);
      if (!created) info = kMalformed;
    }
    return [worker, callback, info, created] {
      // Stored before the callback runs, so the callback can already call Heartbeat or
      // DestroyMatch. A second successful create replaces the first record.
      if (created) {
        worker->created = created->match;
        worker->createdToken = created->token;
      }
      if (callback) callback(created.has_value(), info, created ? created->match : MatchInfo{});
    };
  };
  worker_->Push(std::move(job));
  // Counting after the push is fine: only Poll lowers the counter, and it runs on this same
  // thread.
  ++pending_;
}

void LobbyClient::ListMatches(int page, int pageSize, const std::string& filter, MatchListCallback callback) {
  Worker::Job job;
  job.request.emplace();
  job.request->path = "/matches";
  job.request->query = {{"page", std::to_string(page)}, {"size", std::to_string(pageSize)}, {"filter", filter}};
  job.finish = [callback = std::move(callback)](const HttpAnswer& answer) -> Delivery {
    std::string info;
    std::optional<std::vector<MatchInfoSnapshot>> list;
    if (Succeeded(answer, info)) {
      list = lobby_detail::ReadList(answer.body);
      if (!list) info = kMalformed;
    }
    return [callback, info, list] {
      // A failure also passes an empty list, so the first argument is what tells it from a search
      // with no matches.
      if (callback) callback(list.has_value(), info, list ? *list : std::vector<MatchInfoSnapshot>{});
    };
  };
  worker_->Push(std::move(job));
  ++pending_;
}

// Joining does not touch the created match, so Heartbeat and DestroyMatch keep acting on the one
// this client created.
void LobbyClient::JoinMatch(std::uint64_t networkId, const std::string& password, MatchJoinCallback callback) {
  Worker::Job job;
  job.request = JsonRequest(HttpMethod::Post, MatchPath(networkId, "/join"), json{{"password", password}});
  job.finish = [callback = std::move(callback)](const HttpAnswer& answer) -> Delivery {
    std::string info;
    std::optional<MatchInfo> joined;
    if (Succeeded(answer, info)) {
      joined = lobby_detail::ReadJoined(answer.body);
      if (!joined) info = kMalformed;
    }
    return [callback, info, joined] {
      if (callback) callback(joined.has_value(), info, joined ? *joined : MatchInfo{});
    };
  };
  worker_->Push(std::move(job));
  ++pending_;
}

void LobbyClient::Heartbeat(int players, LobbyResultCallback callback) {
  Worker::Job job;
  if (!worker_->created.valid()) {
    // Even this local failure goes through the queue, so the callback comes from Poll, in order
    // with the others, and not from inside this call.
    job.local.failure = "no match created to beat for";
    job.finish = [callback = std::move(callback)](const HttpAnswer& answer) {
      return Report(callback, false, answer.failure);
    };
  } else {
    // Copied because the created match may have changed by the time the answer is delivered.
    const std::uint64_t id = worker_->created.networkId;
    job.request = JsonRequest(HttpMethod::Post, MatchPath(id, "/heartbeat"),
                              json{{"token", worker_->createdToken}, {"players", players}});
    job.finish = [worker = worker_.get(), id, callback = std::move(callback)](const HttpAnswer& answer) -> Delivery {
      std::string info;
      const bool success = Succeeded(answer, info);
      const bool gone = answer.reached && answer.status == 404;
      return [worker, id, gone, report = Report(callback, success, info)] {
        // The service let the match lapse: there is nothing left to beat for.
        if (gone && worker->created.networkId == id) {
          worker->created = MatchInfo{};
          worker->createdToken.clear();
        }
        report();
      };
    };
  }
  worker_->Push(std::move(job));
  ++pending_;
}

void LobbyClient::DestroyMatch(LobbyResultCallback callback) {
  Worker::Job job;
  if (!worker_->created.valid()) {
    job.local.failure = "no match created to destroy";
  } else {
    job.request = JsonRequest(HttpMethod::Delete, MatchPath(worker_->created.networkId, nullptr),
                              json{{"token", worker_->createdToken}});
    // Forgotten as soon as the request is built, whatever the answer turns out to be. The id and
    // token must be copied into the request first. A second call made straight after this reports
    // that there is no match.
    worker_->created = MatchInfo{};
    worker_->createdToken.clear();
  }
  job.finish = [callback = std::move(callback)](const HttpAnswer& answer) -> Delivery {
    std::string info;
    const bool success = Succeeded(answer, info);
    return Report(callback, success, info);
  };
  worker_->Push(std::move(job));
  ++pending_;
}

void LobbyClient::Poll() {
  std::vector<Delivery> arrived;
  {
    std::lock_guard lock(worker_->mutex);
    // Swapping keeps the lock short and lets callbacks run without it, so a callback may start
    // another request, whose Push takes the same mutex.
    arrived.swap(worker_->done);
  }
  for (Delivery& delivery : arrived) {
    // Lowered before the delivery, so a callback sees its own request as already finished.
    --pending_;
    delivery();
  }
}

// Polls at least once, even with a limit of zero, and runs callbacks from inside this call.
// Requests started by those callbacks are waited for as well. Returns false if any are still
// pending at the limit; they stay queued for a later Poll.
bool LobbyClient::Settle(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (Poll(); pending_ > 0 && std::chrono::steady_clock::now() < end; Poll())
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return pending_ == 0;
}

}  // namespace engine
