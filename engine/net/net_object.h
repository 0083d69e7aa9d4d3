#pragma once
// Marks a scene object as networked and holds its network state: net id (unique in a match,
// never reused), the template it was made from, its owner connection and what this copy is.
//
// An object made from a template is networked when the server spawns it
// (NetworkServer::Spawn); an object placed in a scene is networked when the server loads
// the scene, and clients match their own copy by its scene path. Until then the object and
// its networked components act as plain local ones.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace engine {

class NetComponent;
class NetworkConnection;
class NetworkSystem;

class NetObject : public Component {
 public:
  // Set on the object or template: exists on the server only; clients deactivate their copy.
  bool serverOnly = false;

  NetObject() = default;
  NetObject(const NetObject& other);
  NetObject& operator=(const NetObject& other);

  std::uint32_t netId() const { return netId_; }
  bool isSpawned() const { return netId_ != 0; }
  bool isServer() const { return isServer_; }
  bool isClient() const { return isClient_; }
  bool isLocalPlayer() const { return isLocalPlayer_; }
  bool hasAuthority() const { return hasAuthority_; }
  bool isSceneObject() const { return sceneObject_; }
  // The template this object was made from (empty for scene objects) and its 32-bit id.
  const std::string& templateName() const { return templateName_; }
  std::uint32_t templateId() const;
  void SetTemplateName(std::string name) { templateName_ = std::move(name); }
  // "Root/Child/Leaf" within its scene (a name repeated among siblings gets "#n").
  std::string ScenePath() const;
  // Owner on the server: the connection whose client controls this object (null for none).
  NetworkConnection* connectionToClient() const;
  int ownerConnectionId() const { return ownerConnectionId_; }
  // The networked components of this object, in component order.
  std::vector<NetComponent*> behaviours() const;

  void OnDestroy() override;

 private:
  friend class NetworkSystem;
  friend class NetworkServer;
  friend class NetworkClient;

  void ResetNetworkState();

  std::string templateName_;
  // Network state: never copied to a new object.
  std::uint32_t netId_ = 0;
  int ownerConnectionId_ = -1;
  bool isServer_ = false;
  bool isClient_ = false;
  bool isLocalPlayer_ = false;
  bool hasAuthority_ = false;
  bool sceneObject_ = false;
  bool clientStarted_ = false;
  bool serverStarted_ = false;
  bool localPlayerStarted_ = false;
  bool authorityStarted_ = false;
};

}  // namespace engine
