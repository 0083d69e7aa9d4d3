/*
 * Binds the interaction messages and stamps the time of each look.
 */
#include "game/items/object_trigger.h"

#include "engine/runtime/runtime.h"

namespace borvek {

ObjectTrigger::ObjectTrigger() {
  Receive("Pickup", &ObjectTrigger::Pickup);
  Receive("GetInfo", &ObjectTrigger::GetInfo);
}

// Does nothing by itself; the virtual call reaches a derived trigger's override.
void ObjectTrigger::Pickup(CharacterLink* character) { (void)character; }

void ObjectTrigger::GetInfo() { hintTime = static_cast<float>(runtime().time().time()); }

}  // namespace borvek
