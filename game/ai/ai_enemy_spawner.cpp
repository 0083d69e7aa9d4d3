#include "game/ai/ai_enemy_spawner.h"

#include <algorithm>

#include "engine/net/net_object.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "game/characters/player_spawner.h"
#include "game/items/server_spawns.h"
#include "game/items/spawnable_templates.h"
#include "game/shared/borvek.h"

namespace borvek {

float EnemySpawner::Now() const { return static_cast<float>(runtime().time().time()); }

void EnemySpawner::Awake() {
  if (engine::NetObject* net = GetComponent<engine::NetObject>()) net->serverOnly = true;
}

void EnemySpawner::Start() {
  // Known to the session (the scene's managers are in the registry by now), so the copies the
  // server spawns carry their template's name to the clients.
  for (const auto& ref : Objectman)
    if (engine::GameObject* original = ref.empty() ? nullptr : ref.Get(runtime())) MakeSpawnable(*original);
  indexSpawn = NextIndex();
  timetemp = Now();
}

bool EnemySpawner::PlayerNear() const {
  const engine::Vector3 here = transform().position();
  const float radius = transform().localScale().x;
  for (engine::GameObject* player : runtime().FindGameObjectsWithTag(PlayerTag))
    if (engine::math::Magnitude(player->transform().position() - here) < radius) return true;
  return false;
}

engine::Vector3 EnemySpawner::DetectGround(const engine::Vector3& position) {
  engine::RaycastHit hit;
  if (engine::Physics(runtime()).Raycast(position, -engine::math::kUp, &hit, 1000)) return hit.point;
  return position;
}

engine::Vector3 EnemySpawner::SpawnPoint() {
  return DetectGround(transform().position() + SpawnBoxOffset(runtime().random(), transform().localScale()));
}

void EnemySpawner::Update() {
  if (!isServer()) return;
  OnActive = !PlayerEnter || PlayerNear();
  if (!OnActive) return;
  std::erase_if(spawnList, [](const engine::Ref<engine::GameObject>& object) { return !object; });
  ObjectsNumber = static_cast<int>(spawnList.size());
  // Full, or still pausing: wait (the spawner stays and spawns again once there is room).
  if (ObjectsNumber >= MaxObject || !(Now() > timetemp + TimeSpawn)) return;
  timetemp = Now();
  if (indexSpawn < 0 || indexSpawn >= static_cast<int>(Objectman.size())) return;
  const auto& chosen = Objectman[static_cast<std::size_t>(indexSpawn)];
  engine::GameObject* original = chosen.empty() ? nullptr : chosen.Get(runtime());
  if (!original) return;
  ServerSpawns* network = Borvek::Get().spawns.get();
  if (!network) {
    runtime().log().Error("EnemySpawner " + gameObject().name() + ": the scene has no GameNetwork");
    return;
  }
  if (engine::GameObject* made = network->RequestSpawnObject(original, SpawnPoint(), engine::math::kIdentity))
    spawnList.emplace_back(made);
  indexSpawn = NextIndex();
}

int EnemySpawner::NextIndex() {
  // One kind needs no draw (and leaves the match's random sequence alone).
  if (Objectman.size() < 2) return 0;
  return runtime().random().Range(0, static_cast<int>(Objectman.size()));
}

}  // namespace borvek
