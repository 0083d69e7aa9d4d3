/*
 * Drives a computer-controlled character: each update it picks or keeps a prey, sets a point to go
 * to, and hands that point to the character's movement. PositionTarget links the steps, since
 * Wander or Chase writes it and Steer passes it on. ObjectTarget selects between the two, and
 * aiState with its countdown aiTime decides when to pick a new wander point and when an ordinary
 * attacker may strike. Idle sounds play even where Decides is false, but everything else stops
 * there.
 */
#include "game/ai/ai_character_controller.h"

#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "game/ai/ai_manager.h"
#include "game/characters/character_kinds.h"
#include "game/characters/character_system.h"
#include "game/control/character_motor.h"
#include "game/shared/borvek.h"

namespace borvek {

float AICharacterController::Now() const { return static_cast<float>(runtime().time().time()); }

// Remembers the starting position, which stays the centre of all later wandering. The attack clock
// starts at the present time, so the first strike has to wait out AttackDelay.
void AICharacterController::Start() {
  character = GetComponent<CharacterSystem>();
  positionTemp = transform().position();
  aiState = 0;
  attackTemp = jumpTemp = soundTime = Now();
  soundTimeDuration = runtime().random().Range(0.0f, IdleSoundDelay);
  // An AI has no player's identifier.
  if (character && Decides()) character->NetworkID("");
}

void AICharacterController::Update() {
  CharacterSystem* body = character.get();
  if (!body) return;
  const float now = Now();
  // A new random pause is drawn after each sound, so a group of characters does not call out in
  // step.
  if (now > soundTime + soundTimeDuration) {
    body->PlayIdleSound();
    soundTimeDuration = runtime().random().Range(0.0f, IdleSoundDelay);
    soundTime = now;
  }
  // The order below matters: Think settles PositionTarget and Steer uses it in the same update.
  if (!Decides() || !body->IsAlive) return;
  Look();
  Think();
  Steer();
}

void AICharacterController::Think() {
  CharacterSystem& body = *character;
  if (body.Motor) body.Motor->IsServerControl = true;
  // Copied from the body on every call, so a value written to DistanceAttack elsewhere lasts only
  // until the next Think.
  DistanceAttack = body.PrimaryWeaponDistance;
  const engine::Vector3 position = transform().position();
  // Taken before Wander or Chase runs, so the turn below uses the goal as it stood before this
  // call's decision.
  targetDirectiom = PositionTarget - position;
  // Face the goal; the body turns about the vertical only.
  const engine::Vector3 flat(targetDirectiom.x, 0, targetDirectiom.z);
  // Skips turning when the goal is straight above, below or at the character, where the flat
  // direction is too short to give a heading.
  if (engine::math::Magnitude(flat) > 1e-4f) {
    const float t = engine::math::Clamp01(TurnSpeed * static_cast<float>(runtime().time().time()));
    const engine::Quaternion look = engine::math::LookRotation(flat, engine::math::kUp);
    transform().SetRotation(engine::math::Slerp(transform().rotation(), look, t));
  }
  FrontObstacleChecker();
  if (ObjectTarget && !IsAliveTarget(*ObjectTarget)) ObjectTarget = nullptr;  // dead prey is dropped at once
  if (!ObjectTarget) {
    // Wander still runs when this finds a prey; the chase itself starts with the next Think.
    ChooseTarget();
    Wander();
  } else {
    Chase();
  }
}

// An object that is switched off counts as dead, so a chase ends when its prey is deactivated.
bool AICharacterController::IsAliveTarget(const engine::GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  // Something without health cannot die: it stays prey.
  const DamageManager* health = object.GetComponent<DamageManager>();
  return !health || health->IsAlive;
}

// Keeps the nearest living candidate over all the tags. With DistanceMoveTo at 20 and
// DistanceAttack at 2, targets at 15, 8 and 30 leave the one at 8; RushMode lifts the range limit
// but still prefers the nearest. On equal distances the later one wins.
void AICharacterController::ChooseTarget() {
  AIManager* manager = Borvek::Get().aiManager.get();
  if (!manager) return;
  const engine::Vector3 position = transform().position();
  float best = std::numeric_limits<float>::max();
  for (const std::string& tag : TargetTag) {
    const TargetCollector* collector = manager->FindTargetTag(tag);
    if (!collector) continue;
    for (const auto& target : collector->Targets) {
      // Entries may be empty, and the character may itself be listed under a tag it hunts.
      if (!target || target.get() == &gameObject() || !IsAliveTarget(*target)) continue;
      const float d = engine::math::Magnitude(target->transform().position() - position);
      if (d <= best && (d <= DistanceMoveTo || d <= DistanceAttack || RushMode)) {
        ObjectTarget = target;
        best = d;
      }
    }
  }
}

// Picks from a square around the starting position, not the current one, so repeated wandering
// does not drift away. The height stays that of the start.
void AICharacterController::NewWanderPoint() {
  engine::Random& random = runtime().random();
  PositionTarget = positionTemp + engine::Vector3(random.Range(-PatrolRange, PatrolRange), 0,
                                                  random.Range(-PatrolRange, PatrolRange));
}

// Counts calls, not seconds: from aiTime = 10, ten calls bring it to 0 and the eleventh draws a
// new mood and duration.
void AICharacterController::NextMood(int longest) {
  if (aiTime < 1) {
    aiState = runtime().random().Range(0, 4);
    aiTime = runtime().random().Range(10, longest);
  } else {
    --aiTime;
  }
}

void AICharacterController::Wander() {
  // Mood 0 asks for a new point and is turned into 1 at once, so the same point is kept until
  // NextMood draws 0 again.
  if (aiState == 0) {
    aiState = 1;
    aiTime = runtime().random().Range(10, 200);
    NewWanderPoint();
  }
  NextMood(200);
}

void AICharacterController::Chase() {
  PositionTarget = ObjectTarget->transform().position();
  // Runs before the distance test, so a mood drawn in this call already decides whether to strike.
  NextMood(100);
  targetDirectiom = PositionTarget - transform().position();
  const float distance = engine::math::Magnitude(targetDirectiom);
  if (distance <= DistanceAttack) {
    // Without BrutalMode, strikes happen only in mood 0, which puts random breaks between them on
    // top of AttackDelay.
    if (aiState == 0 || BrutalMode) Attack(targetDirectiom);
  } else if (distance > DistanceMoveTo && !RushMode) {
    // Between the two distances the prey is kept and followed; only beyond DistanceMoveTo is it
    // given up. Outside mood 0, PositionTarget stays at the prey's last position, so the character
    // heads there until Wander picks a new point.
    ObjectTarget = nullptr;
    if (aiState == 0) {
      aiState = 1;
      aiTime = runtime().random().Range(10, 500);
      NewWanderPoint();
    }
  }
}

void AICharacterController::Attack(engine::Vector3 direction) {
  CharacterSystem* body = character.get();
  const float now = Now();
  if (!body || !(now > attackTemp + AttackDelay)) return;
  const engine::Vector3 aim = engine::math::Normalized(direction);
  // A normalised direction has length 1 unless the input was practically zero, so 0.5 separates
  // the two cases. Leaving here does not touch attackTemp, so the next call may try again.
  if (engine::math::Magnitude(aim) < 0.5f) return;  // standing on the prey: no direction to bite in
  // An animal bites what stands in front of it; others strike along the aim.
  if (auto* animal = dynamic_cast<AnimalCharacter*>(body))
    animal->DoAttack();
  else
    body->DoDamage(transform().position() + body->DamageOffset, {aim}, body->Damage, body->DamageLength,
                   body->Penetrate, "", body->Team);
  attackTemp = now;
  body->AttackAnimation();
}

// Looks one unit ahead and presses jump when something solid is in the way.
void AICharacterController::FrontObstacleChecker() {
  CharacterSystem* body = character.get();
  if (!body || !body->Motor) return;
  CharacterMotor& motor = *body->Motor;
  // From the middle of the body, so rising ground under the feet is no obstacle.
  const engine::Vector3 origin = transform().position() + engine::Vector3(0, 0.5f, 0);
  bool blocked = false;
  for (const engine::RaycastHit& hit : engine::Physics(runtime()).RaycastAll(origin, transform().forward(), 1)) {
    // The ray starts inside the character, so hits on anything under its own root are ignored;
    // otherwise its own colliders could make it jump.
    if (!hit.gameObject || &hit.gameObject->transform().root() == &transform().root()) continue;
    if (hit.collider && hit.collider->isTrigger) continue;
    blocked = true;
    break;
  }
  const float now = Now();
  // A new random wait follows each jump: a draw of 7 means at least 0.7 before the next one. In
  // every other case the input is released, so it does not stay pressed while the wait runs.
  if (blocked && now >= jumpTemp + jumpTime) {
    motor.inputJump = true;
    jumpTime = static_cast<float>(runtime().random().Range(0, JumpRate)) * 0.1f;
    jumpTemp = now;
  } else {
    motor.inputJump = false;
  }
}

// Relies on Update having checked that character is set.
void AICharacterController::Steer() { character->MoveToPosition(PositionTarget); }

}  // namespace borvek
