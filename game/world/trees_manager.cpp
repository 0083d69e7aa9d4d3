/*
 * Turns hits near trees into felled trees, dropped wood and a list that other copies can replay.
 * On the server a hit finds a tree, wears down its record and, when it falls, removes it from the
 * terrain and sends the whole list of felled indices. A copy that receives the text rebuilds its
 * forest from the full backup, so the backup must be taken before any tree is removed. Tree
 * indices shift with each felling, and the records and the list both depend on that order.
 */
#include "game/world/trees_manager.h"

#include <algorithm>

#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene.h"
#include "game/core/game_network.h"
#include "game/core/network_sync_object.h"
#include "game/items/spawnable_templates.h"
#include "game/shared/borvek.h"
#include "game/world/environment_manager.h"
#include "game/world/removed_trees.h"

namespace borvek {

TreesManager::TreesManager() { Receive("OnHit", &TreesManager::OnHit); }

void TreesManager::FindTerrain() {
  // A terrain already set is kept; otherwise the first loaded scene that has one supplies it.
  if (terrain) return;
  for (engine::Scene* scene : runtime().loadedScenes())
    if (engine::Terrain* found = engine::Terrain::FindFirst(*scene)) {
      terrain = found;
      return;
    }
}

// Null means there is no environment or this copy is not the server, so callers use the result as
// their server check.
EnvironmentManager* TreesManager::ServerEnvironment() const {
  NetworkSyncObject* sync = Borvek::NetworkObject();
  EnvironmentManager* environment = sync ? sync->environment.get() : nullptr;
  return environment && environment->isServer() ? environment : nullptr;
}

const std::vector<engine::TreeInstance>& TreesManager::standingTrees() const {
  // The empty list is static because the method returns a reference, which must outlive the call.
  static const std::vector<engine::TreeInstance> none;
  return terrain && terrain->terrainData ? terrain->terrainData->treeInstances() : none;
}

void TreesManager::OnHit(const DamagePackage& dm) {
  const long long frame = runtime().time().frameCount();
  // One hit counts per frame: a second in the same frame finds the flag set, and one in a later
  // frame clears it first.
  if (hitFrame_ != frame) hited = false;
  // A forged attack of no damage must not heal a tree nor use up the frame's hit.
  if (hited || dm.Damage <= 0) return;
  if (!ServerEnvironment()) return;
  Cuttree(dm.Position, dm.Damage);
  hited = true;
  hitFrame_ = frame;
}

void TreesManager::Cuttree(engine::Vector3 position, int damage) {
  if (!terrain || !terrain->terrainData || !engine::math::IsFinite(position)) return;
  const engine::TerrainData& data = *terrain->terrainData;
  const engine::Vector3 base = terrain->GetPosition();
  const auto& trees = data.treeInstances();
  const engine::Vector3 size = data.size();
  // Squared distances are compared, which spares a root: with BlastArea 0.5 the limit is 0.25, and
  // a tree 0.4 away gives 0.16 and is in reach.
  const float reach = BlastArea * BlastArea;
  for (int i = 0; i < static_cast<int>(trees.size()); ++i) {
    // The tree's world position with its height taken as the hit's: only across the ground.
    const engine::Vector3& at = trees[static_cast<std::size_t>(i)].position;
    // Tree positions are fractions of the terrain's size: 0.25 on a terrain 1000 wide that starts
    // at 100 stands at 350.
    const float dx = at.x * size.x + base.x - position.x;
    const float dz = at.z * size.z + base.z - position.z;
    if (!(dx * dx + dz * dz < reach)) continue;
    if (!LoggerApplyDamage(damage, i)) continue;
    Drop(position);
    // The index must be in the list before the send, which writes out the whole list. Felling tree
    // 4 and then the tree that moved into its place gives "4,4,".
    RemovedIndexList.push_back(i);
    ForgetFelled(i);
    SendARemovedTree(i);
    // The tree set has just been replaced and later indices have moved down, so the loop must not
    // go on. One hit fells at most one tree.
    return;
  }
}

// Tells whether the tree already has a record, and opens one with full health when it has none.
bool TreesManager::LoggerChecker(int index) {
  for (const Logger& logger : Loggers)
    if (logger.index == index) return true;
  Loggers.push_back({index, TreeHP});
  return false;
}

bool TreesManager::LoggerApplyDamage(int damage, int index) {
  // The hit that opens a record takes no health. With TreeHP 200 and damage 50, the four hits
  // after it bring the tree to 0.
  if (!LoggerChecker(index)) return false;
  for (Logger& logger : Loggers)
    if (logger.index == index) {
      logger.HP -= damage;
      return logger.HP <= 0;
    }
  return false;
}

void TreesManager::ForgetFelled(int index) {
  std::erase_if(Loggers, [index](const Logger& logger) { return logger.index == index; });
  // If tree 5 falls while 3, 5 and 8 have records, 3 stays and 8 becomes 7, matching the set after
  // the removal.
  for (Logger& logger : Loggers)
    if (logger.index > index) --logger.index;
}

void TreesManager::Drop(engine::Vector3 position) {
  if (WoodDrop.empty()) return;
  engine::GameObject* wood = WoodDrop.Get(runtime());
  GameNetwork* network = Borvek::Get().gameNetwork.get();
  if (!wood || !network) return;
  for (int i = 0; i < DropNum; ++i) {
    // Each piece lands at a random spot in a square reaching DropArea to each side of the hit,
    // then is lowered to the ground.
    const engine::Vector3 offset{runtime().random().Range(-DropArea, DropArea), 0,
                                 runtime().random().Range(-DropArea, DropArea)};
    network->RequestSpawnObject(wood, DetectGround(position + offset), wood->transform().rotation());
  }
}

engine::Vector3 TreesManager::DetectGround(engine::Vector3 position) {
  engine::RaycastHit hit;
  // The ray looks 1000 units straight down; if it meets nothing, the piece spawns at the height it
  // was given.
  if (engine::Physics(runtime()).Raycast(position, {0, -1, 0}, &hit, 1000)) return hit.point;
  return position;
}

void TreesManager::SendARemovedTree(int index) {
  EnvironmentManager* environment = ServerEnvironment();
  if (!environment) return;
  RemoveATrees(index);
  environment->NetworkTreesCutData(GetRemovedTrees());
}

void TreesManager::RemoveATrees(int index) {
  if (!terrain || !terrain->terrainData) return;
  // The set is edited as a copy and handed back whole, so the terrain data receives the change
  // through its setter.
  std::vector<engine::TreeInstance> trees = terrain->terrainData->treeInstances();
  if (index < 0 || index >= static_cast<int>(trees.size())) return;
  trees.erase(trees.begin() + index);
  terrain->terrainData->SetTreeInstances(std::move(trees));
}

std::string TreesManager::GetRemovedTrees() const { return WriteRemovedTrees(RemovedIndexList); }

void TreesManager::UpdateRemovedTrees(const std::string& indexremoved) {
  FindTerrain();
  if (!terrain || !terrain->terrainData) return;
  // The text may come before this copy's own start: the full forest is what it counts in.
  if (!backedUp_) BackupTree();
  std::vector<engine::TreeInstance> standing;
  std::vector<int> applied;
  // The forest is rebuilt from the full backup, not from the trees standing now, so receiving the
  // same text twice gives the same result.
  applier_.Apply(treesBackup, indexremoved, standing, applied);
  terrain->terrainData->SetTreeInstances(std::move(standing));
  // Only the indices that were used are kept, so the list matches the trees now missing.
  RemovedIndexList = std::move(applied);
}

void TreesManager::BackupTree() {
  FindTerrain();
  if (!terrain || !terrain->terrainData) return;
  treesBackup = terrain->terrainData->treeInstances();
  // What the applier remembers refers to the previous full forest and would give wrong trees with
  // the new one.
  applier_.Forget();
  backedUp_ = true;
}

void TreesManager::ResetTrees() {
  RemovedIndexList.clear();
  Loggers.clear();
  if (terrain && terrain->terrainData && backedUp_) terrain->terrainData->SetTreeInstances(treesBackup);
}

void TreesManager::OnClientStart() {
  // The server sends the whole list again when a client starts, so a late joiner can catch up from
  // one text.
  if (EnvironmentManager* environment = ServerEnvironment()) environment->NetworkTreesCutData(GetRemovedTrees());
}

void TreesManager::Start() {
  FindTerrain();
  // Every copy must know the wood the server drops.
  if (engine::GameObject* wood = WoodDrop.empty() ? nullptr : WoodDrop.Get(runtime())) MakeSpawnable(*wood);
  // A removed-trees text may already have made the backup; taking it again here would store the
  // thinned forest as the full one.
  if (!backedUp_) BackupTree();
  timeTemp = static_cast<float>(runtime().time().time());
}

void TreesManager::Update() {
  const float now = static_cast<float>(runtime().time().time());
  if (now < timeTemp + ResetTime) return;
  if (EnvironmentManager* environment = ServerEnvironment()) {
    // The reset clears the list first, so the text sent next is empty and stands for a full
    // forest.
    ResetTrees();
    environment->UpdateTrees(GetRemovedTrees());
  }
  // The timer restarts on every copy, though only the server resets the trees.
  timeTemp = now;
}

void TreesManager::OnApplicationQuit() {
  RemovedIndexList.clear();
  Loggers.clear();
  // The full forest goes back into the terrain data locally, with no message to other copies;
  // without a backup there is nothing to restore.
  if (terrain && terrain->terrainData && backedUp_) terrain->terrainData->SetTreeInstances(treesBackup);
}

}  // namespace borvek
