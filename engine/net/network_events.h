#pragma once
// What the network layer tells the game (the net manager implements it). Every call runs on
// the main thread during the runtime's network phase.
#include <string>

namespace engine {

class NetworkConnection;

class NetworkEvents {
 public:
  virtual ~NetworkEvents() = default;
  // Server side.
  virtual void OnServerConnect(NetworkConnection&) {}     // a client passed the handshake
  virtual void OnServerReady(NetworkConnection&) = 0;     // must end in NetworkServer::SetClientReady
  virtual void OnServerAddPlayer(NetworkConnection&) = 0; // the client asks for its player object
  virtual void OnServerDisconnect(NetworkConnection&) {}  // before the layer removes its objects
  // Client side.
  virtual void OnClientConnect(NetworkConnection&) {}     // accepted by the server
  virtual void OnClientDisconnect(NetworkConnection&) {}
  virtual void OnClientError(NetworkConnection*, const std::string&) {}  // refused or unreachable
  // The client finished loading a scene while connected.
  virtual void OnClientSceneLoaded(NetworkConnection&) {}
};

}  // namespace engine
