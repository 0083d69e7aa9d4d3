// Sections: death steps · PlayerCharacter · HumanCharacter · AnimalCharacter.
#include "game/characters/character_kinds.h"

#include "engine/physics/character_controller.h"
#include "engine/runtime/runtime.h"
#include "game/shared/borvek.h"
#include "game/shared/match_record.h"

namespace borvek {

namespace {

float TimeOf(const engine::Component& c) { return static_cast<float>(c.runtime().time().time()); }

// Run and walk shown by the lower body (players, humans) or the whole animal.
void MoveState(engine::Animator* animator, const char* parameter, float magnitude) {
  if (animator) animator->SetInteger(parameter, magnitude > 0.4f ? 1 : 0);
}

void ShootAnimation(engine::Animator* animator, bool attacking, int attacktype) {
  if (!animator) return;
  if (attacking) animator->SetTrigger("Shoot");
  animator->SetInteger("Shoot_Type", attacktype);
}

}  // namespace

// ---- death steps ----

void EmptyDeadPlayersSave(CharacterSystem& character) {
  if (!character.ID.empty()) character.RemoveCharacterData();
}

void CountDeath(CharacterSystem& character) {
  MatchRecord* score = Borvek::Match();
  if (!score) return;
  score->AddDead(1, character.ID);
  if (character.ID != character.LastHitByID) score->AddScore(1, character.LastHitByID);
}

// ---- PlayerCharacter ----

void PlayerCharacter::Start() {
  CharacterSystem::Start();
  animator = GetComponentInChildren<engine::Animator>();
  if (animator) animator->SetInteger("Shoot_Type", AttackType);
  // A dead player stays to be revived.
  DestroyOnDead = false;
}

void PlayerCharacter::Update() {
  if (animator) animator->SetInteger("UpperState", 1);
  // A character without an animator still moves and is followed: only the pose is missing.
  CharacterSystem::Update();
  FallDamage();
}

void PlayerCharacter::FallDamage() {
  if (!IsServerCopy() || HP <= 0) return;
  engine::Vector3 velocity{0};
  if (controller && controller->isActiveAndEnabled()) velocity = controller->velocity();
  // A player's character moved by its client falls on the server through its messages only:
  // one that has gone below the world falls by the same rule. A revived one counts only from
  // its first movement after the revival (until then it stands at its spawn point).
  const bool followed = !IsMovementAuthor();
  const bool moved = !followed || timeLastTrip > *revivedAt_;
  const bool leftTheWorld = moved && BelowWorldFloor(followed ? positionSync : transform().position());
  if (velocity.y < -(kDeadlyFallSpeed + kMeasureNoise) || leftTheWorld) {
    if (leftTheWorld) runtime().log().Info(gameObject().name() + " fell off the world");
    ApplyDamage(10000, velocity, "", "");
  }
}

void PlayerCharacter::OnThisThingDead() {
  EmptyDeadPlayersSave(*this);
  CountDeath(*this);
}

// A player killed by another player gets a badge too, or the feed would show no match kill.
void PlayerCharacter::OnKilled(const std::string& killer, const std::string& me, const std::string& killtype) {
  (void)killtype;
  AnnounceKill(*this, killer, me);
}

void PlayerCharacter::OnRespawn() { *revivedAt_ = TimeOf(*this); }

void PlayerCharacter::PlayAttackAnimation(bool attacking, int attacktype) {
  ShootAnimation(animator.get(), attacking, attacktype);
}

void PlayerCharacter::PlayMoveAnimation(float magnitude) { MoveState(animator.get(), "LowerState", magnitude); }

// ---- HumanCharacter ----

void HumanCharacter::Start() {
  CharacterSystem::Start();
  animator = GetComponentInChildren<engine::Animator>();
  if (animator) animator->SetInteger("Shoot_Type", AttackType);
  // The server keeps what an AI human carries: it starts with its starter items as it
  // does after each revival.
  if (inventory && ID.empty() && IsServerCopy()) inventory->SetupStarterItem();
}

void HumanCharacter::Update() {
  if (animator) animator->SetInteger("UpperState", 1);
  CharacterSystem::Update();
}

void AnnounceKill(CharacterSystem& character, const std::string& killer, const std::string& me) {
  // The announcement names the killer: a client's copy may not have the new LastHitByID yet.
  const std::string& by = killer.empty() ? character.LastHitByID : killer;
  MatchRecord* score = Borvek::Match();
  if (score && character.ID != by && !by.empty() && !me.empty()) score->AddKillText(by, character.ID, "Kill");
}

void HumanCharacter::OnKilled(const std::string& killer, const std::string& me, const std::string& killtype) {
  (void)killtype;
  AnnounceKill(*this, killer, me);
}

void HumanCharacter::OnThisThingDead() {
  EmptyDeadPlayersSave(*this);
  CountDeath(*this);
}

void HumanCharacter::OnRespawn() {
  if (inventory) inventory->SetupStarterItem();
}

void HumanCharacter::PlayAttackAnimation(bool attacking, int attacktype) {
  ShootAnimation(animator.get(), attacking, attacktype);
}

void HumanCharacter::PlayMoveAnimation(float magnitude) { MoveState(animator.get(), "LowerState", magnitude); }

// ---- AnimalCharacter ----

void AnimalCharacter::Start() {
  CharacterSystem::Start();
  animator = GetComponentInChildren<engine::Animator>();
}

void AnimalCharacter::Update() {
  CharacterSystem::Update();
  if (TimeOf(*this) >= timeTmp + StandAttackDuration) spdMovAtkMult = 1;
}

void AnimalCharacter::DoAttack() {
  const engine::Vector3 origin = transform().position() + DamageOffset;
  DoOverlapDamage(origin, transform().forward(), Damage, DamageLength, DamageDirection, ID, Team);
}

void AnimalCharacter::OnThisThingDead() { CountDeath(*this); }

void AnimalCharacter::PlayAttackAnimation(bool attacking, int attacktype) {
  (void)attacking;
  (void)attacktype;
  if (animator) animator->SetTrigger("Attacking");
  spdMovAtkMult = 0;
  timeTmp = TimeOf(*this);
}

void AnimalCharacter::PlayMoveAnimation(float magnitude) { MoveState(animator.get(), "StateAnimation", magnitude); }

}  // namespace borvek
