#pragma once
// The creative world's rule: placing costs no items. Each physics step it finds the scene's
// placing tool (a new one after every change of what is held) and makes it spend nothing.
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class FPSItemPlacing;

class CreativeMode : public engine::Component {
 public:
  engine::Ref<FPSItemPlacing> Fps;

  void FixedUpdate() override;
};

}  // namespace borvek
