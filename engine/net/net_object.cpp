/*
 * Keeps an object's network identity apart from what a copy inherits, and names scene objects by
 * path. Net id 0 means not networked, and OnDestroy relies on it. Code that has already
 * unregistered an object calls ResetNetworkState first, so the later destruction reports nothing
 * to the NetworkSystem.
 */
#include "engine/net/net_object.h"

#include "engine/net/fnv.h"
#include "engine/net/net_component.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"

namespace engine {

NetObject::NetObject(const NetObject& other)
    : Component(other), serverOnly(other.serverOnly), templateName_(other.templateName_) {}

// The target keeps its own net id, owner and flags; only the settings are taken over.
NetObject& NetObject::operator=(const NetObject& other) {
  Component::operator=(other);
  serverOnly = other.serverOnly;
  templateName_ = other.templateName_;
  return *this;
}

std::uint32_t NetObject::templateId() const { return templateName_.empty() ? 0 : Fnv1a32(templateName_); }

namespace {

// "Name", or "Name#k" for the k-th later sibling of the same name.
std::string Step(const GameObject& object, const std::vector<GameObject*>& siblings) {
  int earlier = 0;
  for (const GameObject* sibling : siblings) {
    if (sibling == &object) break;
    if (sibling->name() == object.name()) ++earlier;
  }
  // Three siblings named "Door" give "Door", "Door#1" and "Door#2", so sibling order is part of
  // the path and must match on both sides.
  return earlier == 0 ? object.name() : object.name() + "#" + std::to_string(earlier);
}

}  // namespace

std::string NetObject::ScenePath() const {
  std::string path;
  const Transform* at = &gameObject().transform();
  while (at) {
    std::vector<GameObject*> siblings;
    if (const Transform* parent = at->parent()) {
      for (Transform* child : parent->children()) siblings.push_back(&child->gameObject());
    } else if (Scene* scene = at->gameObject().scene()) {
      siblings = scene->rootObjects();
    }
    const std::string step = Step(at->gameObject(), siblings);
    path = path.empty() ? step : step + "/" + path;
    at = at->parent();
  }
  // The finished path looks like "Level:Root/Door#1"; without a scene the prefix is left out.
  if (Scene* scene = gameObject().scene()) path = scene->name() + ":" + path;
  return path;
}

NetworkConnection* NetObject::connectionToClient() const {
  // Client copies can carry an owner number too, but the connection behind it exists on the server
  // alone.
  if (ownerConnectionId_ < 0 || !isServer_) return nullptr;
  NetworkSystem* system = NetworkSystem::Find(runtime());
  return system ? system->server().FindConnection(ownerConnectionId_) : nullptr;
}

std::vector<NetComponent*> NetObject::behaviours() const { return gameObject().GetComponents<NetComponent>(); }

void NetObject::OnDestroy() {
  if (netId_ == 0) return;
  if (NetworkSystem* system = NetworkSystem::Find(runtime())) system->IdentityDestroyed(*this);
}

void NetObject::ResetNetworkState() {
  netId_ = 0;
  ownerConnectionId_ = -1;
  isServer_ = false;
  isClient_ = false;
  isLocalPlayer_ = false;
  hasAuthority_ = false;
  // Clearing the started marks lets the start hooks run again at the next spawn.
  clientStarted_ = false;
  serverStarted_ = false;
  localPlayerStarted_ = false;
  authorityStarted_ = false;
  // A scene object keeps its mark: it is matched by path again when a new match starts.
}

}  // namespace engine
