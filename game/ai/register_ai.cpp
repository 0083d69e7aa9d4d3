/*
 * Tells the engine's data layer which AI components exist and which of their members data may
 * fill. RegisterAIComponents runs RegisterAI once, and each Register call there pairs a
 * component's name with a function that lists its fields as a string and a member pointer. The
 * strings are what data refers to, so changing one stops it matching data that uses the old name.
 * Members left out, such as timers and the list of spawned objects, start from the defaults in
 * their headers.
 */
#include "game/ai/register_ai.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/ai/ai_character_controller.h"
#include "game/ai/ai_character_controller_nav.h"
#include "game/ai/ai_enemy_spawner.h"
#include "game/ai/ai_first_play.h"
#include "game/ai/ai_look_helpers.h"
#include "game/ai/ai_manager.h"
#include "game/ai/ai_nav_agent.h"

namespace borvek {

namespace {

// Only the tuning values are listed; working state such as PositionTarget, aiState and soundTime
// is left to the running brain.
void BrainFields(engine::data::Fields<AICharacterController>& f) {
  f.Add("TargetTag", &AICharacterController::TargetTag);
  f.Add("DistanceAttack", &AICharacterController::DistanceAttack);
  f.Add("DistanceMoveTo", &AICharacterController::DistanceMoveTo);
  f.Add("TurnSpeed", &AICharacterController::TurnSpeed);
  f.Add("BrutalMode", &AICharacterController::BrutalMode);
  f.Add("RushMode", &AICharacterController::RushMode);
  f.Add("PatrolRange", &AICharacterController::PatrolRange);
  f.Add("AttackDelay", &AICharacterController::AttackDelay);
  f.Add("IdleSoundDelay", &AICharacterController::IdleSoundDelay);
  f.Add("JumpRate", &AICharacterController::JumpRate);
}

// Brains, their agents, the target index and the spawners.
void RegisterAI() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<AICharacterController>("AICharacterController", BrainFields);
  Register<AICharacterControllerNav>("AICharacterControllerNav", [](Fields<AICharacterControllerNav>& f) {
    // Takes over the fields listed in BrainFields, so one added there reaches this brain too.
    f.Inherit<AICharacterController>();
    f.Add("SyncDistance", &AICharacterControllerNav::SyncDistance);
    // Only the template comes from data; nav, the agent made from it, is set in Start.
    f.Add("NavObject", &AICharacterControllerNav::NavObject);
  });
  Register<NavAgent>("NavAgent", [](Fields<NavAgent>& f) {
    f.Add("DistanceLimit", &NavAgent::DistanceLimit);
    f.Add("Show", &NavAgent::Show);
  });
  Register<AIManager>("AIManager", [](Fields<AIManager>& f) {
    f.Add("UpdateInterval", &AIManager::UpdateInterval);
    f.Add("PlayerTag", &AIManager::PlayerTag);
  });
  Register<EnemySpawner>("EnemySpawner", [](Fields<EnemySpawner>& f) {
    f.Add("Objectman", &EnemySpawner::Objectman);
    f.Add("TimeSpawn", &EnemySpawner::TimeSpawn);
    f.Add("MaxObject", &EnemySpawner::MaxObject);
    f.Add("PlayerTag", &EnemySpawner::PlayerTag);
    f.Add("PlayerEnter", &EnemySpawner::PlayerEnter);
  });
  Register<FirstPlay>("FirstPlay", [](Fields<FirstPlay>& f) {
    // FixedUpdate overwrites this with the result of its own search by name, so a value from data
    // does not last.
    f.Add("m_Hero_Survivor", &FirstPlay::m_Hero_Survivor);
    f.Add("hud", &FirstPlay::hud);
    f.Add("Camera", &FirstPlay::Camera);
  });
  Register<Element>("Element", [](Fields<Element>& f) { f.Add("ElementS", &Element::ElementS); });
  Register<AIDetect>("AIDetect", [](Fields<AIDetect>& f) {
    f.Add("igrok", &AIDetect::igrok);
    f.Add("vrag", &AIDetect::vrag);
    f.Add("speedRotation", &AIDetect::speedRotation);
  });
  Register<RotationAI>("RotationAI", [](Fields<RotationAI>& f) {
    f.Add("igrok", &RotationAI::igrok);
    f.Add("dist", &RotationAI::dist);
    f.Add("vrag", &RotationAI::vrag);
    f.Add("speedRotation", &RotationAI::speedRotation);
    f.Add("speedMove", &RotationAI::speedMove);
  });
}

}  // namespace

void RegisterAIComponents() {
  static std::once_flag once;
  // A caller on another thread waits here until the first run has finished. If RegisterAI throws,
  // the flag stays unset and the next call tries again.
  std::call_once(once, RegisterAI);
}

}  // namespace borvek
