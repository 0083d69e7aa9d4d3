/*
 * Hands the door its own key, if one is set, then always runs the base pickup.
 */
#include "game/world/door_opener.h"

#include "game/world/door_frame.h"

namespace borvek {

void DoorOpener::Pickup(CharacterLink* character) {
  if (DoorFrame* door = Door.get()) door->AccessDoor(door->DoorKey);
  ObjectTrigger::Pickup(character);
}

}  // namespace borvek
