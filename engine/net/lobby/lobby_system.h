#pragma once
// A LobbyClient polled by the runtime in its network phase, so match-maker answers arrive
// during the frame like any other network event: runtime.AddSystem<LobbySystem>(url).
#include <string>

#include "engine/net/lobby/lobby_client.h"
#include "engine/runtime/system.h"

namespace engine {

class LobbySystem : public System {
 public:
  explicit LobbySystem(std::string baseUrl, LobbyClientOptions options = {})
      : client_(std::move(baseUrl), std::move(options)) {}

  LobbyClient& client() { return client_; }
  void OnNetwork() override { client_.Poll(); }

 private:
  LobbyClient client_;
};

}  // namespace engine
