#pragma once
// Until the boxes open their screen on the display themselves: opens the display's trade
// screen on the box the local player has open, and closes it when the box is closed or left.
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterInventory;

class TradeScreenLink : public engine::Component {
 public:
  void Update() override;

 private:
  engine::Transient<const CharacterInventory*> shown_;
};

}  // namespace borvek
