#pragma once
// A lever or button that opens its door with the door's own key: a locked door is opened by
// its opener only, never by walking up to it.
#include "engine/runtime/ref.h"
#include "game/items/object_trigger.h"

namespace borvek {

class DoorFrame;

class DoorOpener : public ObjectTrigger {
 public:
  engine::Ref<DoorFrame> Door;
  void Pickup(CharacterLink* character) override;
};

}  // namespace borvek
