/*
 * Carries the removed-trees text from the server to each client's forest. UpdateTrees publishes
 * it, and OnTreesChanged stores and applies it. A client whose forest is not found yet keeps the
 * text pending, and Update tries again each frame.
 */
#include "game/world/environment_manager.h"

#include "engine/runtime/runtime.h"
#include "game/core/network_sync_object.h"
#include "game/world/day_night_cycle.h"
#include "game/world/trees_manager.h"

namespace borvek {

void EnvironmentManager::NetworkdayTimeSync(float value) { SetSyncValue(dayTimeSync, value, 1); }

void EnvironmentManager::NetworkTreesCutData(const std::string& value) {
  SetSyncValue(TreesCutData, value, 2, [this](const std::string& text) { OnTreesChanged(text); });
}

void EnvironmentManager::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 2)(dayTimeSync)(TreesCutData);
}

void EnvironmentManager::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  // Fields are read in the order OnSerialize writes them, so the two chains must change together.
  engine::SyncReader(reader, initialState, 1)(dayTimeSync)(TreesCutData, [this](const std::string& text) {
    OnTreesChanged(text);
  });
  // A late joiner's forest must match the text it was given, not wait for the next felling.
  if (initialState) pending_ = true;
}

void EnvironmentManager::UpdateTrees(const std::string& treecutdata) {
  if (isNetworked() && !isServer()) return;
  NetworkTreesCutData(treecutdata);
}

void EnvironmentManager::OnTreesChanged(const std::string& treecutdata) {
  // Update and OnStartClient pass the member itself, so this may be a self-assignment, which
  // std::string allows.
  TreesCutData = treecutdata;
  // Set again below only when no forest is found, so one successful pass ends the retries.
  pending_ = false;
  FindTrees();
  if (Trees) Trees->UpdateRemovedTrees(treecutdata);
  else pending_ = true;
}

void EnvironmentManager::FindTrees() {
  if (!Trees) Trees = runtime().FindObjectOfType<TreesManager>();
}

void EnvironmentManager::Awake() {
  // The sync object names its environment; this folder may reach the core's, not the other way.
  if (auto* sync = GetComponent<NetworkSyncObject>()) sync->environment = this;
}

void EnvironmentManager::Start() { FindTrees(); }

void EnvironmentManager::Update() {
  if (!dayNight) dayNight = runtime().FindObjectOfType<DayNightCycle>();
  if (pending_ && !isServer()) OnTreesChanged(TreesCutData);
}

void EnvironmentManager::OnStartClient() {
  FindTrees();
  if (isServer()) {
    // A server that is also a client starts its forest this way instead of applying the text to
    // it.
    if (Trees) Trees->OnClientStart();
    return;
  }
  OnTreesChanged(TreesCutData);
}

}  // namespace borvek
