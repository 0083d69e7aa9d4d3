#pragma once
// A match with creatures: every runtime has a flat ground of static boxes, a wall, the AI's
// target index, players tagged "Player" with a torso that passes hits to the character, and a
// "Zombie" template that walks the navigation mesh and bites (hurt directly: a collider under
// its own capsule would push the capsule away).
#include <string>

#include "../characters/character_match.h"
#include "../rays/hit_probe.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "game/ai/ai_character_controller_nav.h"
#include "game/ai/ai_enemy_spawner.h"
#include "game/ai/ai_manager.h"
#include "game/ai/ai_nav_agent.h"
#include "game/characters/fps_ray_active.h"
#include "game/shared/borvek.h"

namespace borvek::test {

inline HitProbe& AddTorso(engine::Runtime& runtime, engine::GameObject& character) {
  engine::GameObject& torso = runtime.CreateObjectIn(runtime.templateScene(), "Torso", &character.transform());
  torso.transform().SetLocalPosition({0, 0.9f, 0});
  torso.AddComponent<engine::BoxCollider>().size = {0.8f, 1.8f, 0.8f};
  auto& probe = torso.AddComponent<HitProbe>();
  probe.passToRoot = true;
  return probe;
}

inline void DressAIWorld(engine::Runtime& runtime, engine::GameObject& character) {
  character.SetTag("Player");
  AddTorso(runtime, character);

  engine::GameObject& ground = runtime.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().size = {80, 1, 80};
  // A tall wall across the way from (0, 0, 0) to (0, 0, 12).
  engine::GameObject& wall = runtime.CreateObject("Wall");
  wall.transform().SetPosition({0, 2, 6});
  wall.AddComponent<engine::BoxCollider>().size = {10, 4, 1};
  Borvek::Get().aiManager = &runtime.CreateObject("AI").AddComponent<AIManager>();

  engine::GameObject& agent = runtime.CreateTemplate("ZombieAgent");
  agent.AddComponent<engine::NavMeshAgent>();
  agent.AddComponent<NavAgent>().DistanceLimit = 2;

  engine::GameObject& zombie = runtime.CreateTemplate("Zombie");
  zombie.AddComponent<engine::NetObject>();
  auto& capsule = zombie.AddComponent<engine::CharacterController>();
  capsule.center = {0, 0.9f, 0};
  capsule.height = 1.8f;
  capsule.radius = 0.3f;
  zombie.AddComponent<CharacterMotor>();
  auto& body = zombie.AddComponent<ProbeCharacter>();
  body.HP = body.HPmax = 40;
  body.Damage = 10;
  body.DamageLength = 2;
  body.PrimaryWeaponDistance = 1.5f;
  body.MoveSpeed = 0.7f;
  body.DestroyOnDead = true;
  zombie.AddComponent<FPSRayActive>();
  auto& brain = zombie.AddComponent<AICharacterControllerNav>();
  brain.TargetTag = {"Player"};
  brain.NavObject = engine::TemplateRef<NavAgent>("ZombieAgent");
}

// The server copy's brain of a networked creature.
inline AICharacterControllerNav* Brain(Peer& peer, std::uint32_t netId) {
  ProbeCharacter* copy = peer.Copy(netId);
  return copy ? copy->GetComponent<AICharacterControllerNav>() : nullptr;
}

}  // namespace borvek::test
