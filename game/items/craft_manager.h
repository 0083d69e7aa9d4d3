#pragma once
// The crafting screen's tabs: one panel of CraftPanels shown at a time.
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CraftManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> CraftPanels;
  int CraftActive = 0;  // shown at start

  void OpenLabel(int Panel);
  void Start() override { OpenLabel(CraftActive); }
};

}  // namespace borvek
