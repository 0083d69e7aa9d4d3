#pragma once
// The network state of one runtime: its server and client sides and the table of networked
// objects by net id. Added to a runtime on first use; its network phase receives, dispatches,
// flushes the frame's deltas and sends each peer's batch.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/ref.h"
#include "engine/runtime/system.h"

namespace engine {

class GameObject;
class NetworkClient;
class NetworkEvents;
class NetObject;
class NetworkServer;
class Runtime;
class Scene;

class NetworkSystem : public System {
 public:
  explicit NetworkSystem(Runtime& runtime);
  ~NetworkSystem() override;

  // The runtime's network system, made on first use.
  static NetworkSystem& Of(Runtime& runtime);
  static NetworkSystem* Find(const Runtime& runtime);

  Runtime& runtime() const { return *runtime_; }
  NetworkServer& server() { return *server_; }
  NetworkClient& client() { return *client_; }
  const NetworkServer& server() const { return *server_; }
  const NetworkClient& client() const { return *client_; }

  // A networked object of this runtime by net id (null when unknown or destroyed).
  NetObject* FindObject(std::uint32_t netId) const;
  GameObject* FindGameObject(std::uint32_t netId) const;
  std::vector<NetObject*> spawnedObjects() const;

  // Templates clients may be asked to spawn, by name (besides the runtime's own templates).
  void RegisterTemplate(GameObject& original);
  GameObject* FindTemplate(const std::string& name) const;

  void SetEvents(NetworkEvents* events) { events_ = events; }
  NetworkEvents* events() const { return events_; }

  // True while a received command or call runs (its Send… then runs the body).
  bool dispatchingCall() const { return dispatching_ > 0; }

  void OnNetwork() override;
  void OnSceneUnloading() override;
  void OnQuit() override;

 private:
  friend class NetworkServer;
  friend class NetworkClient;
  friend class NetObject;
  friend class NetComponent;

  void Register(NetObject& identity);
  void Unregister(std::uint32_t netId);
  void IdentityDestroyed(NetObject& identity);
  bool CheckNewScenes();

  Runtime* runtime_;
  std::unique_ptr<NetworkServer> server_;
  std::unique_ptr<NetworkClient> client_;
  std::map<std::uint32_t, Ref<NetObject>> objects_;
  std::vector<const Scene*> seenScenes_;
  std::map<std::string, Ref<GameObject>> templates_;
  NetworkEvents* events_ = nullptr;
  int dispatching_ = 0;
};

}  // namespace engine
