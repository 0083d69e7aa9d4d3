/*
 * The server samples its transform at a limited rate into three synchronised values, and client
 * copies chase a point predicted from them. Update picks the side each frame, and OnDeserialize
 * stamps the arrival time from which ClientStep extrapolates.
 */
#include "engine/net/network_transform.h"

#include <cmath>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace engine {

void NetworkTransform::OnStartClient() {
  if (isServer()) return;
  transform().SetPositionAndRotation(position_, rotation_);
  receivedAt_ = runtime().time().time();
}

void NetworkTransform::Update() {
  if (!isNetworked()) return;
  if (isServer()) {
    ServerStep();
  } else {
    ClientStep();
  }
}

void NetworkTransform::ServerStep() {
  const double now = runtime().time().time();
  const double interval = sendRate > 0 ? 1.0 / sendRate : 0.1;
  // lastSend_ starts negative, so the first step samples at once, with zero velocity.
  if (lastSend_ >= 0 && now - lastSend_ < interval) return;
  const Vector3 position = transform().position();
  const float elapsed = lastSend_ >= 0 ? static_cast<float>(now - lastSend_) : 0.0f;
  // Average velocity since the last sample: 0.5 units in 0.1 s gives 5 units per second.
  const Vector3 velocity = elapsed > 0 ? (position - lastSentPosition_) / elapsed : Vector3(0);
  lastSend_ = now;
  lastSentPosition_ = position;
  SetSyncValue(position_, position, 1);
  SetSyncValue(rotation_, transform().rotation(), 2);
  SetSyncValue(velocity_, velocity, 4);
}

void NetworkTransform::ClientStep() {
  const float ahead = static_cast<float>(runtime().time().time() - receivedAt_);
  // Extrapolate no further than two updates.
  const float limit = sendRate > 0 ? 2.0f / sendRate : 0.2f;
  // At 5 units per second and the default rate of 10, the lead stops growing at 1 unit (0.2 s).
  const Vector3 target = position_ + velocity_ * std::min(ahead, limit);
  const Vector3 current = transform().position();
  if (math::Magnitude(target - current) > snapDistance) {
    transform().SetPositionAndRotation(target, rotation_);
    return;
  }
  // Exponential smoothing closes the gap at a pace independent of frame rate: with followSpeed 15
  // and a 1/60 s frame, t is about 0.22.
  const float t = 1.0f - std::exp(-followSpeed * runtime().time().deltaTime());
  transform().SetPositionAndRotation(math::Lerp(current, target, t), math::Slerp(transform().rotation(), rotation_, t));
}

void NetworkTransform::OnSerialize(NetworkWriter& writer, bool initialState) {
  // The order of the values must match the one in OnDeserialize.
  SyncWriter(writer, initialState, syncDirtyBits(), 1, 3)(position_)(rotation_)(velocity_);
}

void NetworkTransform::OnDeserialize(NetworkReader& reader, bool initialState) {
  SyncReader(reader, initialState, 1)(position_)(rotation_)(velocity_);
  receivedAt_ = runtime().time().time();
}

}  // namespace engine
