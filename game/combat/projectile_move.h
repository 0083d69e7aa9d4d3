#pragma once
// A purely visual shot that flies straight ahead for two seconds.
#include "engine/runtime/component.h"

namespace borvek {

class ProjectileMove : public engine::Component {
 public:
  float Speed = 100;  // metres per second

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace borvek
