#include "game/characters/character_animation.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/shared/clean_rotation.h"
#include "game/view/fps_camera.h"

namespace borvek {

CharacterAnimation::CharacterAnimation() {
  // A lost pitch is superseded by the next one.
  RegisterCommand("CmdCameraUpdate", &CharacterAnimation::CmdCameraUpdate, engine::Channel::Unreliable);
  RegisterClientCall("RpcRotation", &CharacterAnimation::RpcRotation, engine::Channel::Unreliable);
}

float CharacterAnimation::Now() const { return static_cast<float>(runtime().time().time()); }

bool CharacterAnimation::OwnersCopy() const {
  const CharacterSystem* c = character.get();
  if (!c || !c->IsMine) return false;
  return isNetworked() ? isLocalPlayer() || hasAuthority() : true;
}

void CharacterAnimation::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 1)(rotationSync);
}

void CharacterAnimation::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::Quaternion rotation = rotationSync;
  engine::SyncReader(reader, initialState, 1)(rotation);
  if (CleanRotation(rotation)) rotationSync = rotation;
}

void CharacterAnimation::Start() {
  animator = GetComponent<engine::Animator>();
  character = GetComponent<CharacterSystem>();
  if (!headCamera)
    if (FPSCamera* rig = GetComponentInChildren<FPSCamera>(true)) headCamera = &rig->gameObject();
  if (engine::GameObject* spine = upperSpine.get()) {
    CameraRotation = spine->transform().rotation();
    rotationSync = rotationLate = rotationLastTrip = CameraRotation;
  }
}

void CharacterAnimation::Update() {
  engine::GameObject* spine = upperSpine.get();
  CharacterSystem* c = character.get();
  if (!animator || !c || !spine) return;
  const float now = Now();
  if (OwnersCopy()) {
    engine::GameObject* head = headCamera.get();
    const float pitch = head ? head->transform().eulerAngles().x : 0;
    const engine::Vector3 local = spine->transform().localEulerAngles();
    CameraRotation = engine::math::Euler(local.x, local.y, -pitch);
    if (c->currentSendingRate > 0 && now > timeTmpsending + 1.0f / c->currentSendingRate) {
      // A head that did not turn is not sent again (a seated or idle player streamed the same
      // rotation to everyone), except now and then, so a lost one is made good.
      const bool turned = engine::math::Angle(CameraRotation, rotationSent) > kTurnToSend;
      if (turned || now > timeSent + kResendAfter) {
        if (isNetworked()) CmdCameraUpdate(CameraRotation);
        rotationSent = CameraRotation;
        timeSent = now;
      }
      timeTmpsending = now;
    }
  } else {
    // A single rotation received (no interval yet) is shown as it is.
    const float t = CharacterSystem::FollowFactor(now, timeLastTrip, latencyTime);
    CameraRotation = engine::math::Slerp(rotationLate, rotationSync, t);
  }
  spine->transform().SetLocalRotation(CameraRotation);
}

void CharacterAnimation::CmdCameraUpdate(engine::Quaternion rotation) {
  if (!SendCommand(&CharacterAnimation::CmdCameraUpdate, rotation)) return;
  if (!CleanRotation(rotation)) return;
  RpcRotation(rotation);
}

void CharacterAnimation::RpcRotation(engine::Quaternion rotation) {
  if (!SendClientCall(&CharacterAnimation::RpcRotation, rotation)) return;
  if (!CleanRotation(rotation)) return;
  const float now = Now();
  rotationLate = rotationLastTrip;
  latencyTime = now - timeLastTrip;
  // After a still head the gap is long: the turn is still eased in over a normal interval.
  if (const CharacterSystem* c = character.get(); c && c->SendRate > 0)
    latencyTime = std::min(latencyTime, 2.0f / c->SendRate);
  timeLastTrip = now;
  rotationLastTrip = rotation;
  // Plain store: the call itself reached every client; a dirty mark would send it twice.
  // A late joiner still gets the host's latest value in the full state.
  rotationSync = rotation;
}

}  // namespace borvek
