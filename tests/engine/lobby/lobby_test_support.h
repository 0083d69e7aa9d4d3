#pragma once
// A match maker served in-process on 127.0.0.1 (free port, hand-moved clock), and helpers to
// wait for a client's answers.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/borvek-lobby/lobby_service.h"
#include "engine/net/lobby/lobby_client.h"

namespace lobby_test {

using nlohmann::json;

// Steady time that only moves when a test says so; read from the service's threads.
class ManualClock {
 public:
  borvek::lobby::LobbyClock Function() {
    return [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now_.load())); };
  }
  void Advance(std::chrono::milliseconds by) { now_ += by.count(); }

 private:
  std::atomic<long long> now_{1'000'000};
};

inline constexpr std::chrono::seconds kExpiry{30};

inline borvek::lobby::LobbyOptions TestOptions(ManualClock& clock) {
  borvek::lobby::LobbyOptions options;
  options.host = "127.0.0.1";
  options.port = 0;
  options.expiry = kExpiry;
  options.clock = clock.Function();
  options.log = [](std::string_view) {};
  return options;
}

// Polls until every request of `client` has been answered. The bound only stops a broken
// build from hanging the suite; it is not what the tests measure.
inline void Settle(engine::LobbyClient& client) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (client.pending() > 0) {
    client.Poll();
    if (std::chrono::steady_clock::now() > giveUp) {
      ADD_FAILURE() << "lobby client still waiting for " << client.pending() << " answers";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// A port that refuses connections: bound (so nobody else takes it) but never listening.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

struct Reply {
  int status = 0;
  json body;
};

class LobbyTest : public ::testing::Test {
 protected:
  void SetUp() override { StartService(TestOptions(clock)); }

  void StartService(borvek::lobby::LobbyOptions options) {
    service = std::make_unique<borvek::lobby::LobbyService>(std::move(options));
    ASSERT_TRUE(service->Start());
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(service->port()); }

  std::unique_ptr<engine::LobbyClient> MakeClient() { return std::make_unique<engine::LobbyClient>(Url()); }

  // Raw requests, for what the client never sends.
  Reply Send(const std::string& method, const std::string& path, const std::string& body = {}) {
    httplib::Client http("127.0.0.1", service->port());
    httplib::Result result{nullptr, httplib::Error::Unknown};
    if (method == "GET") result = http.Get(path);
    if (method == "POST") result = http.Post(path, body, "application/json");
    if (method == "DELETE") result = http.Delete(path, body, "application/json");
    Reply reply;
    if (!result) {
      ADD_FAILURE() << method << " " << path << " got no answer";
      return reply;
    }
    reply.status = result->status;
    reply.body = json::parse(result->body, nullptr, false);
    return reply;
  }

  // Creates a match through the raw routes; answers {id, token}.
  json Create(const std::string& name, const std::string& password = {}, bool advertise = true, int size = 8) {
    Reply reply = Send("POST", "/matches",
                       json{{"name", name}, {"size", size}, {"advertise", advertise}, {"password", password},
                            {"address", "10.0.0.5"}, {"port", 7777}}
                           .dump());
    EXPECT_EQ(reply.status, 201) << reply.body.dump();
    return reply.body;
  }

  ManualClock clock;
  std::unique_ptr<borvek::lobby::LobbyService> service;
};

}  // namespace lobby_test
