#pragma once
// Carries the motion of an object the server moves (thrown objects, projectiles, loose
// bodies): position, rotation and velocity, sent at `sendRate` while they change; client
// copies follow smoothly, extrapolating with the velocity between updates.
//
// Synchronised values: position 1, rotation 2, velocity 4.
#include "engine/net/net_component.h"
#include "engine/runtime/math.h"

namespace engine {

class NetworkTransform : public NetComponent {
 public:
  float sendRate = 10;         // updates a second
  float followSpeed = 15;      // how quickly a client copy closes the gap (per second)
  float snapDistance = 10;     // farther than this, a client copy jumps

  const Vector3& syncedPosition() const { return position_; }
  const Quaternion& syncedRotation() const { return rotation_; }
  const Vector3& syncedVelocity() const { return velocity_; }

  void OnStartClient() override;
  void Update() override;
  void OnSerialize(NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(NetworkReader& reader, bool initialState) override;

 private:
  void ServerStep();
  void ClientStep();

  Vector3 position_{0};
  Quaternion rotation_{1, 0, 0, 0};
  Vector3 velocity_{0};
  double lastSend_ = -1;
  Vector3 lastSentPosition_{0};
  double receivedAt_ = 0;
};

}  // namespace engine
