#pragma once
// The world's head-up display and the panel stack of its in-world screens. A world starts with
// none of them open.
#include "game/ui/panels_manager.h"

namespace borvek {

class CharacterHUDCanvas : public PanelsManager {
 public:
  void Start() override;
};

}  // namespace borvek
