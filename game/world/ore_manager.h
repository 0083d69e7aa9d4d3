#pragma once
// Ore rocks that go shortly after the world starts, and an object lifted a little at start.
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class OreManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> rocks;
  float time = 0;  // seconds since start
  static constexpr float kClearAfter = 12;

  void Update() override;
};

class OreVectorTest : public engine::Component {
 public:
  engine::Vector3 pos{0};
  static constexpr float kLift = 0.7f;

  void Start() override;
};

}  // namespace borvek
