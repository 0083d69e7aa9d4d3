#pragma once
// On a dead-body template: once the body has settled (or after its delay when it has no root
// body), every rigid body under it stops being simulated, so a still body costs nothing.
#include "engine/physics/rigidbody.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class RagdollReplace : public engine::Component {
 public:
  float DisableDelay = 5;
  engine::Ref<engine::Rigidbody> RootRagdoll;  // the first body below, when not set
  float timeTemp = 0;

  // Speeds at or below this count as settled.
  static constexpr float kSettledSpeed = 0.01f;

  void Start() override;
  void Update() override;

 private:
  engine::Rigidbody* FirstChildBody(engine::Transform& parent) const;
};

}  // namespace borvek
