#include "game/characters/character_system.h"

#include <cmath>

#include "engine/physics/character_controller.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_living.h"
#include "game/characters/fps_ray_active.h"
#include "game/control/character_motor.h"
#include "game/items/character_inventory.h"
#include "game/shared/borvek.h"
#include "game/shared/chat_line.h"
#include "game/shared/clean_rotation.h"
#include "game/shared/match_record.h"

namespace borvek {

CharacterSystem::CharacterSystem() {
  // Movement is superseded by the next message: no need to resend a lost one.
  RegisterCommand("CmdUpdateTransform", &CharacterSystem::CmdUpdateTransform, engine::Channel::Unreliable);
  RegisterClientCall("RpcUpdateTransform", &CharacterSystem::RpcUpdateTransform, engine::Channel::Unreliable);
  RegisterCommand("CmdSendMessage", &CharacterSystem::CmdSendMessage);
  RegisterClientCall("RpcGotMessage", &CharacterSystem::RpcGotMessage);
  RegisterAttacks();
  RegisterInteraction();
  RegisterSaves();
  RegisterRequests();
  RegisterMoveCheck();
}

float CharacterSystem::Now() const { return static_cast<float>(runtime().time().time()); }

void CharacterSystem::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  DamageManager::OnSerialize(writer, initialState);
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 512, 3)(CharacterKey)(positionSync)(rotationSync);
}

void CharacterSystem::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  DamageManager::OnDeserialize(reader, initialState);
  engine::Vector3 position = positionSync;
  engine::Quaternion rotation = rotationSync;
  engine::SyncReader(reader, initialState, 512)(CharacterKey)(position)(rotation);
  // A server's values are trusted, but never a broken pose.
  if (engine::math::IsFinite(position)) positionSync = position;
  if (CleanRotation(rotation)) rotationSync = rotation;
}

void CharacterSystem::Awake() {
  runtime().DontDestroyOnLoad(gameObject());
  Motor = GetComponent<CharacterMotor>();
  controller = GetComponent<engine::CharacterController>();
  rayActive = GetComponent<FPSRayActive>();
  inventory = GetComponent<CharacterInventory>();
  spdMovAtkMult = 1;
  const engine::Vector3 position = transform().position();
  NetworkpositionSync(position);
  NetworkrotationSync(transform().rotation());
  positionLate = positionLastTrip = position;
  positionInterpolate = position;
  rotationInterpolate = transform().rotation();
  // The first message's interval is measured from the character's creation.
  timeLastTrip = Now();
}

// ---- movement orders ----

void CharacterSystem::MoveTo(engine::Vector3 dir) {
  const float speed = Sprint ? MoveSpeedMax : MoveSpeed;
  Move(dir * speed * spdMovAtkMult);
  MoveAnimationStep();
}

void CharacterSystem::Nourish(int food, int drink, int health) {
  if (auto* living = GetComponent<CharacterLiving>()) {
    living->CmdEatUpdate(food);
    living->CmdDrinkUpdate(drink);
    living->Healing(health);
  }
}

void CharacterSystem::MoveToPosition(engine::Vector3 position) {
  engine::Vector3 d = position - transform().position();
  const float length = engine::math::Magnitude(d);
  if (length > 1) d /= length;
  d.y = 0;
  const float speed = Sprint ? MoveSpeedMax : MoveSpeed;
  const float dLength = engine::math::Magnitude(d);
  Move(engine::math::Normalized(d) * speed * dLength * spdMovAtkMult);
  if (dLength > 0) {
    const engine::Quaternion look = engine::math::LookRotation(d, engine::math::kUp);
    const float t = TurnSpeed * dLength * runtime().time().deltaTime();
    transform().SetRotation(engine::math::Slerp(transform().rotation(), look, engine::math::Clamp01(t)));
  }
  MoveAnimationStep();
}

void CharacterSystem::Move(engine::Vector3 directionVector) {
  if (Motor && Motor->isActiveAndEnabled()) Motor->inputMoveDirection = directionVector;
}

void CharacterSystem::MoveAnimationStep() {
  PlayMoveAnimation(Motor ? engine::math::Magnitude(Motor->OjectVelocity) : 0.0f);
}

// ---- per frame ----

bool CharacterSystem::IsMovementAuthor() const { return isNetworked() ? hasAuthority() : true; }

void CharacterSystem::Update() {
  currentSendingRate = SendRate;
  if (!isSeeAround && ID.empty()) currentSendingRate = 1;
  SendMovement();
  if (!IsMovementAuthor()) FollowMovement();
  MoveAnimationStep();
  ClampAndCheckOwner();
}

void CharacterSystem::SendMovement() {
  const float now = Now();
  if (currentSendingRate <= 0 || now <= timeTmpsending + 1.0f / currentSendingRate) return;
  // A seat places its occupant on every copy: a seated character has no movement to send.
  if (IsAlive && IsMovementAuthor() && isNetworked() && !transform().parent())
    CmdUpdateTransform(transform().position(), transform().rotation());
  timeTmpsending = now;
}

float CharacterSystem::FollowFactor(float now, float timeLastTrip, float latencyTime) {
  if (!(latencyTime > 0)) return 1;
  const float t = (now - timeLastTrip) / latencyTime;
  if (!std::isfinite(t)) return 1;
  return engine::math::Clamp01(t);
}

void CharacterSystem::FollowMovement() {
  const float t = FollowFactor(Now(), timeLastTrip, latencyTime);
  engine::Transform& self = transform();
  if (*revivedSinceLastTrip_ && !self.parent()) {
    // Revived, and no movement since: it stands where the revival put it.
    positionLate = positionSync = positionLastTrip = respawnPoint;
    self.SetPosition(respawnPoint);
  } else if (!self.parent()) {
    positionInterpolate = engine::math::Lerp(positionLate, positionSync, t);
    self.SetPosition(engine::math::Lerp(self.position(), positionInterpolate, 0.5f));
  }
  rotationInterpolate = engine::math::Slerp(self.rotation(), rotationSync, t);
  self.SetRotation(rotationInterpolate);
}

// ---- movement messages ----

void CharacterSystem::CmdUpdateTransform(engine::Vector3 position, engine::Quaternion rotation) {
  if (!SendCommand(&CharacterSystem::CmdUpdateTransform, position, rotation)) return;
  if (!engine::math::IsFinite(position) || !CleanRotation(rotation)) {
    runtime().log().Info("Movement of " + gameObject().name() + " dropped: not a finite pose");
    return;
  }
  if (!AcceptOwnerMove(position)) return;
  RpcUpdateTransform(position, rotation);
}

void CharacterSystem::RpcUpdateTransform(engine::Vector3 position, engine::Quaternion rotation) {
  if (!SendClientCall(&CharacterSystem::RpcUpdateTransform, position, rotation)) return;
  if (!engine::math::IsFinite(position) || !CleanRotation(rotation)) return;
  const float now = Now();
  // The owner jumped to a spawn point: gliding there from where it died would take the whole
  // interval since its last message before the death (seconds), and leave the copy far off.
  const bool jump = *revivedSinceLastTrip_;
  *revivedSinceLastTrip_ = false;
  positionLate = jump ? position : positionLastTrip;
  // Every copy got these values in this very call: keep them for late joiners' full state but
  // do not mark them, or each movement would travel a second time as a reliable delta.
  positionSync = position;
  rotationSync = rotation;
  latencyTime = now - timeLastTrip;
  timeLastTrip = now;
  if (Motor) Motor->OjectVelocity = jump ? engine::Vector3(0) : position - positionLastTrip;
  positionLastTrip = position;
  if (jump && !IsMovementAuthor() && !transform().parent()) transform().SetPosition(position);
  positionInterpolate = transform().position();
  rotationInterpolate = transform().rotation();
}

void CharacterSystem::CmdSendMessage(std::string text) {
  if (!SendCommand(&CharacterSystem::CmdSendMessage, text)) return;
  // Said in the name the server gave this character, whatever the sender wrote.
  const std::string line = ChatLineFromSender(text, UserName);
  if (!line.empty()) RpcGotMessage(line);
}

void CharacterSystem::RpcGotMessage(std::string text) {
  if (!SendClientCall(&CharacterSystem::RpcGotMessage, text)) return;
  if (MatchRecord* match = Borvek::Match()) match->AddLog(text);
}

}  // namespace borvek
