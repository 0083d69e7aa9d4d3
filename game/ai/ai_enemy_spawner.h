#pragma once
// Makes AI characters on the server inside its box (its own scale: x by z) while a player is
// near, one every TimeSpawn seconds, keeping at most MaxObject of them alive. Clients never
// run it: its identity is the server's alone.
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/net/net_component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class EnemySpawner : public engine::NetComponent {
 public:
  std::vector<engine::TemplateRef<engine::GameObject>> Objectman;
  float TimeSpawn = 3;
  int MaxObject = 10;
  std::string PlayerTag = "Player";
  bool PlayerEnter = true;  // spawn only while a player is within the box's x scale
  float timetemp = 0;
  int indexSpawn = 0;       // template of the next spawn
  std::vector<engine::Ref<engine::GameObject>> spawnList;
  bool OnActive = false;
  int ObjectsNumber = 0;    // spawned objects still in the world

  // A whole-number point of the box, dropped to the ground.
  engine::Vector3 SpawnPoint();
  // The first hit of a ray straight down over 1000 units; without one the position unchanged.
  engine::Vector3 DetectGround(const engine::Vector3& position);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool PlayerNear() const;
  int NextIndex();
  float Now() const;
};

}  // namespace borvek
