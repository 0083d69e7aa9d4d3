#pragma once
// The quick-bar of the head-up display. Only the reset the revival needs is here so far;
// dragging items onto the slots comes with the interface.
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

// One quick-bar slot.
class DropShortcut : public engine::Component {
 public:
  bool IsUsed = false;
};

class ShortManager : public engine::Component {
 public:
  std::vector<engine::Ref<DropShortcut>> Short;

  // Frees every slot (after a revival the old shortcuts point at lost items).
  void ReserShort() {
    for (auto& slot : Short)
      if (slot) slot->IsUsed = false;
  }
};

}  // namespace borvek
