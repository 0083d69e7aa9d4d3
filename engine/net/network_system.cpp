/*
 * Ties a server side and a client side to one runtime and drives both in the network phase. They
 * share one table of networked objects by net id, whose references can go empty, so lookups check
 * them before use. While either side is active, OnNetwork tells both about newly loaded scenes,
 * receives, flushes the deltas and then sends.
 */
#include "engine/net/network_system.h"

#include <algorithm>

#include "engine/net/net_component.h"
#include "engine/net/network_client.h"
#include "engine/net/net_object.h"
#include "engine/net/network_server.h"
#include "engine/runtime/runtime.h"

namespace engine {

NetworkSystem::NetworkSystem(Runtime& runtime)
    : runtime_(&runtime),
      server_(std::make_unique<NetworkServer>(*this)),
      client_(std::make_unique<NetworkClient>(*this)) {}

NetworkSystem::~NetworkSystem() {
  client_->Stop();
  server_->Stop();
}

NetworkSystem& NetworkSystem::Of(Runtime& runtime) {
  if (NetworkSystem* system = runtime.GetSystem<NetworkSystem>()) return *system;
  return runtime.AddSystem<NetworkSystem>(runtime);
}

NetworkSystem* NetworkSystem::Find(const Runtime& runtime) { return runtime.GetSystem<NetworkSystem>(); }

NetObject* NetworkSystem::FindObject(std::uint32_t netId) const {
  auto it = objects_.find(netId);
  if (it == objects_.end()) return nullptr;
  NetObject* identity = it->second.get();
  return identity && !identity->destroyRequested() ? identity : nullptr;
}

GameObject* NetworkSystem::FindGameObject(std::uint32_t netId) const {
  NetObject* identity = FindObject(netId);
  return identity ? &identity->gameObject() : nullptr;
}

// Returns a snapshot, so a caller can loop over it while objects register or unregister. Unlike
// FindObject, it keeps objects whose destruction has been requested.
std::vector<NetObject*> NetworkSystem::spawnedObjects() const {
  std::vector<NetObject*> out;
  out.reserve(objects_.size());
  for (const auto& [id, ref] : objects_)
    if (NetObject* identity = ref.get()) out.push_back(identity);
  return out;
}

void NetworkSystem::RegisterTemplate(GameObject& original) {
  if (auto* identity = original.GetComponent<NetObject>()) {
    identity->SetTemplateName(original.name());
  } else {
    runtime_->log().Error("Template " + original.name() + " has no NetObject and cannot be spawned");
    return;
  }
  templates_[original.name()] = &original;
}

// A registered template wins over a runtime template of the same name; one whose object is gone
// falls through to the runtime's.
GameObject* NetworkSystem::FindTemplate(const std::string& name) const {
  auto it = templates_.find(name);
  if (it != templates_.end() && it->second) return it->second.get();
  return runtime_->FindTemplate(name);
}

void NetworkSystem::Register(NetObject& identity) { objects_[identity.netId()] = &identity; }

void NetworkSystem::Unregister(std::uint32_t netId) { objects_.erase(netId); }

void NetworkSystem::IdentityDestroyed(NetObject& identity) {
  const std::uint32_t netId = identity.netId();
  // Net ids start at 1, so 0 means there is no network state to undo.
  if (netId == 0) return;
  if (identity.isServer() && server_->active()) {
    // Destroyed by game code on the server: gone everywhere.
    server_->UnSpawn(identity);
    return;
  }
  // The callbacks run first, while the net id and the table entry are still in place; the reset
  // comes last.
  for (NetComponent* behaviour : identity.behaviours()) behaviour->OnNetworkDestroy();
  Unregister(netId);
  identity.ResetNetworkState();
}

bool NetworkSystem::CheckNewScenes() {
  const std::vector<Scene*> scenes = runtime_->loadedScenes();
  bool fresh = false;
  for (Scene* scene : scenes)
    if (std::find(seenScenes_.begin(), seenScenes_.end(), scene) == seenScenes_.end()) fresh = true;
  // With A seen and A and B loaded, the list becomes A, B and the next call returns false.
  if (fresh) seenScenes_.assign(scenes.begin(), scenes.end());
  return fresh;
}

void NetworkSystem::OnNetwork() {
  if (!server_->active() && !client_->active()) return;
  if (CheckNewScenes()) {
    server_->SpawnSceneObjects();
    client_->SceneLoaded();
  }
  // Receiving comes before the delta flush, so changes made while handling messages can leave in
  // this same phase.
  server_->Poll();
  client_->Poll();
  server_->FlushDeltas();
  // Changes made on a client copy never travel.
  if (!server_->active())
    for (NetObject* identity : spawnedObjects())
      for (NetComponent* behaviour : identity->behaviours()) behaviour->ClearAllDirtyBits();
  server_->Flush();
  client_->Flush();
}

// Every scene still loaded counts as new again in the next active network phase.
void NetworkSystem::OnSceneUnloading() { seenScenes_.clear(); }

void NetworkSystem::OnQuit() {
  client_->Stop();
  server_->Stop();
}

}  // namespace engine
