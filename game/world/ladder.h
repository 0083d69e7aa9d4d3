#pragma once
// A ladder's volume: a first-person character inside climbs while it holds forward.
#include "engine/physics/listeners.h"
#include "engine/runtime/component.h"

namespace borvek {

class Ladder : public engine::Component, public engine::TriggerListener {
 public:
  void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace borvek
