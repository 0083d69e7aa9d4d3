#pragma once
// The terrain's trees as a resource: hits on the terrain's object wear a tree down, a felled
// tree drops wood and leaves every copy's forest through the environment manager's text, and
// the server brings the whole forest back every ResetTime seconds.
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "engine/terrain/terrain.h"
#include "game/shared/damage_package.h"
#include "game/world/removed_trees.h"

namespace borvek {

class EnvironmentManager;

class TreesManager : public engine::Component {
 public:
  // Health of one hit tree, by its index in the current tree set.
  struct Logger {
    int index = 0;
    int HP = 0;
  };

  int TreeHP = 200;
  int DropNum = 10;
  float DropArea = 3;
  engine::Ref<engine::Terrain> terrain;  // the first terrain of the scene when left empty
  float BlastArea = 0.5f;
  engine::TemplateRef<engine::GameObject> WoodDrop;
  float ResetTime = 600;
  std::vector<int> RemovedIndexList;
  std::vector<Logger> Loggers;
  std::vector<engine::TreeInstance> treesBackup;
  int ChopIndex = 0;
  bool hited = false;
  float timeTemp = 0;

  TreesManager();

  void OnHit(const DamagePackage& dm);  // named message "OnHit"
  void Cuttree(engine::Vector3 position, int damage);
  bool LoggerChecker(int index);
  bool LoggerApplyDamage(int damage, int index);
  void Drop(engine::Vector3 position);
  engine::Vector3 DetectGround(engine::Vector3 position);
  void SendARemovedTree(int index);
  void RemoveATrees(int index);
  std::string GetRemovedTrees() const;
  void UpdateRemovedTrees(const std::string& indexremoved);
  void BackupTree();
  void ResetTrees();
  void OnClientStart();

  bool backedUp() const { return backedUp_; }
  // The trees standing now (empty without a terrain).
  const std::vector<engine::TreeInstance>& standingTrees() const;

  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

 private:
  void FindTerrain();
  EnvironmentManager* ServerEnvironment() const;
  // The record of a felled tree goes; records above it follow their trees down one index.
  void ForgetFelled(int index);

  RemovedTreesApplier applier_;
  bool backedUp_ = false;
  long long hitFrame_ = -1;
};

}  // namespace borvek
