#pragma once
// Bends the upper spine of every player character by its owner's camera pitch: the owner's
// copy sends the rotation to the server at the character's sending rate, the server hands it
// to every client, and the other copies ease between the last two rotations received.
#include "engine/anim/animator.h"
#include "engine/net/net_component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterSystem;

class CharacterAnimation : public engine::NetComponent {
 public:
  CharacterAnimation();

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> upperSpine;  // the bone bent by the pitch (scene data)
  engine::Ref<engine::GameObject> headCamera;  // defaults to the first-person rig below
  engine::Quaternion CameraRotation{1, 0, 0, 0};
  engine::Ref<CharacterSystem> character;
  engine::Quaternion rotationSync{1, 0, 0, 0};  // synchronised, bit 1
  engine::Quaternion rotationLate{1, 0, 0, 0};
  engine::Quaternion rotationLastTrip{1, 0, 0, 0};
  float timeLastTrip = 0;
  float latencyTime = 0;
  float timeTmpsending = 0;
  engine::Quaternion rotationSent{1, 0, 0, 0};  // the owner's last one sent
  float timeSent = -1e9f;
  static constexpr float kTurnToSend = 0.2f;   // degrees
  static constexpr float kResendAfter = 1.0f;  // seconds

  void NetworkrotationSync(const engine::Quaternion& value) { SetSyncValue(rotationSync, value, 1); }
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  void CmdCameraUpdate(engine::Quaternion rotation);
  void RpcRotation(engine::Quaternion rotation);

  void Start() override;
  void Update() override;

 private:
  bool OwnersCopy() const;
  float Now() const;
};

}  // namespace borvek
