#pragma once
// The three kinds of character: players' characters, AI humans and animals. They differ in
// their animator parameters, what their death counts and drops, the player's fall damage and
// the animal's bite.
//
// Drops themselves are made by CharacterItemDroper (the whole inventory) and
// ItemDropAfterDead (random loot) when they see the death; the kinds count it and empty the
// dead player's save first, so a player who leaves while dead gets nothing back twice.
#include "engine/anim/animator.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/characters/character_system.h"

namespace borvek {

// Below this height nothing of any world lies: a character there has left the world.
inline constexpr float kWorldFloor = -50;
inline bool BelowWorldFloor(const engine::Vector3& position) { return !(position.y >= kWorldFloor); }

// Death steps shared by the kinds. Every copy runs them; only the server's count stands.
// A dead player's save is emptied (server copy only).
void EmptyDeadPlayersSave(CharacterSystem& character);
// One death for the dead, one point for its killer unless it killed itself.
void CountDeath(CharacterSystem& character);
// The kill badge of a character killed by another (not by itself, not by nothing).
void AnnounceKill(CharacterSystem& character, const std::string& killer, const std::string& me);

class PlayerCharacter : public CharacterSystem {
 public:
  // Falls faster than this (units per second, downward) kill.
  static constexpr float kDeadlyFallSpeed = 20;
  // The controller measures its speed from float positions: a fall at exactly the motor's
  // top speed of 20 reads a few hundred-thousandths either side and must not kill by rounding.
  static constexpr float kMeasureNoise = 0.001f;

  bool ToggleFlashlight = false;                               // template
  engine::Quaternion CameraRotation = engine::math::kIdentity;  // template
  engine::Ref<engine::Animator> animator;                      // found at start

  void Start() override;
  void Update() override;
  void OnThisThingDead() override;
  void OnKilled(const std::string& killer, const std::string& me, const std::string& killtype) override;
  void OnRespawn() override;
  void PlayAttackAnimation(bool attacking, int attacktype) override;
  void PlayMoveAnimation(float magnitude) override;

 private:
  void FallDamage();
  engine::Transient<float> revivedAt_;
};

class HumanCharacter : public CharacterSystem {
 public:
  engine::Ref<engine::Animator> animator;  // found at start

  void Start() override;
  void Update() override;
  void OnKilled(const std::string& killer, const std::string& me, const std::string& killtype) override;
  void OnThisThingDead() override;
  void OnRespawn() override;
  void PlayAttackAnimation(bool attacking, int attacktype) override;
  void PlayMoveAnimation(float magnitude) override;
};

class AnimalCharacter : public CharacterSystem {
 public:
  float DamageDirection = 0.5f;     // the bite's cone, as a dot-product limit
  float Force = 70;
  float StandAttackDuration = 0.5f;  // seconds standing still after a bite
  float timeTmp = -1000;             // time of the last bite
  engine::Ref<engine::Animator> animator;  // found at start

  // The bite, called by the AI on the server: a sweep in front along the facing.
  void DoAttack();
  void Leap() {}
  void AfterAttack() {}

  void Start() override;
  void Update() override;
  void OnThisThingDead() override;
  void PlayAttackAnimation(bool attacking, int attacktype) override;
  void PlayMoveAnimation(float magnitude) override;
};

}  // namespace borvek
