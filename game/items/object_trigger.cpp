#include "game/items/object_trigger.h"

#include "engine/runtime/runtime.h"
#include "game/world/door_frame.h"

namespace borvek {

ObjectTrigger::ObjectTrigger() {
  Receive("Pickup", &ObjectTrigger::Pickup);
  Receive("GetInfo", &ObjectTrigger::GetInfo);
}

void ObjectTrigger::Pickup(CharacterSystem* character) { (void)character; }

void ObjectTrigger::GetInfo() { hintTime = static_cast<float>(runtime().time().time()); }

void DoorOpener::Pickup(CharacterSystem* character) {
  if (DoorFrame* door = Door.get()) door->AccessDoor(door->DoorKey);
  ObjectTrigger::Pickup(character);
}

}  // namespace borvek
