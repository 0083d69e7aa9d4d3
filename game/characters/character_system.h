#pragma once
// The networked component of every character (players, AI humans, animals): its identity, its
// links to the motor, inventory and rays on the same object, movement orders from input or AI,
// and the movement of its author followed on every other copy with interpolation.
//
// A character with an empty ID belongs to the server (AI); one with an ID is a player's and
// its owning client is its author.
#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/characters/character_motor.h"
#include "game/characters/damage_manager.h"
#include "game/characters/fps_ray_active.h"
#include "game/items/character_inventory.h"

namespace borvek {

class CharacterSystem : public DamageManager {
 public:
  CharacterSystem();

  std::string CharacterKey;  // synchronised, bit 512
  // Server copy only: the owner's device identifier, which keys its saves (never sent).
  std::string serverUserID;
  engine::Ref<CharacterInventory> inventory;
  engine::Ref<FPSRayActive> rayActive;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<CharacterMotor> Motor;
  bool Sprint = false;
  float MoveSpeed = 0.7f;
  float MoveSpeedMax = 5;
  float TurnSpeed = 5;
  float PrimaryWeaponDistance = 1;
  int PrimaryItemType = 0;
  int AttackType = 0;
  int Damage = 2;
  float DamageLength = 1;
  int Penetrate = 1;
  engine::Vector3 DamageOffset{0, 1, 0};
  std::vector<std::shared_ptr<engine::AudioClip>> DamageSound;  // template
  std::vector<std::shared_ptr<engine::AudioClip>> SoundIdle;    // template
  float spdMovAtkMult = 1;
  engine::Vector3 positionSync{0};                       // synchronised, bit 1024
  engine::Quaternion rotationSync = engine::math::kIdentity;  // synchronised, bit 2048
  float SendRate = 5;
  bool isSeeAround = false;
  float currentSendingRate = 5;
  engine::Vector3 positionLastTrip{0};
  engine::Vector3 positionLate{0};
  float timeTmpsending = 0;
  float timeLastTrip = 0;
  float latencyTime = 0;
  engine::Vector3 positionInterpolate{0};
  engine::Quaternion rotationInterpolate = engine::math::kIdentity;

  void NetworkCharacterKey(const std::string& value) { SetSyncValue(CharacterKey, value, 512); }
  void NetworkpositionSync(const engine::Vector3& value) { SetSyncValue(positionSync, value, 1024); }
  void NetworkrotationSync(const engine::Quaternion& value) { SetSyncValue(rotationSync, value, 2048); }
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  void MoveTo(engine::Vector3 dir);
  void MoveToPosition(engine::Vector3 position);
  void Move(engine::Vector3 directionVector);
  // Interaction and look-at rays from the camera (first-person control). The rays themselves
  // come with the interaction work; until then nothing is hit.
  void Interactive(engine::Vector3 origin, engine::Vector3 direction) {
    (void)origin;
    (void)direction;
  }
  void Checking(engine::Vector3 origin, engine::Vector3 direction) {
    (void)origin;
    (void)direction;
  }

  // The author's movement, at SendRate. The server takes it only from the owner; positions
  // and rotations that are not finite are dropped and rotations are normalised.
  void CmdUpdateTransform(engine::Vector3 position, engine::Quaternion rotation);
  void RpcUpdateTransform(engine::Vector3 position, engine::Quaternion rotation);

  // ---- virtual operations after those of DamageManager ----
  virtual void PlayAttackAnimation(bool attacking, int attacktype) {
    (void)attacking;
    (void)attacktype;
  }
  virtual void PlayMoveAnimation(float magnitude) { (void)magnitude; }

  void Awake() override;
  void Update() override;

  // The blend factor of the following step: the share of the last message interval that has
  // passed, 1 when no interval is known yet, always within 0..1.
  static float FollowFactor(float now, float timeLastTrip, float latencyTime);
  // Finite and not zero-length, as a unit rotation; false when the rotation cannot be used.
  static bool CleanRotation(engine::Quaternion& rotation);

 protected:
  // This copy sends the character's movement (the owner's, or the server's for AI).
  bool IsMovementAuthor() const;
  void MoveAnimationStep();
  void SendMovement();
  void FollowMovement();

 private:
  float Now() const;
};

}  // namespace borvek
