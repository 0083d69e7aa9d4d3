#include "game/core/link_active.h"

#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"

namespace borvek {

void LinkActive::Pickup(CharacterSystem* character) {
  // The address opens for the player who picked the item up, on their own machine: a host
  // never opens pages because some remote player touched an item.
  const bool pickedHere = character && (!character->isNetworked() || character->isLocalPlayer());
  if (pickedHere && !Link.empty()) runtime().application().OpenURL(Link);
  ItemData::Pickup(character);
}

}  // namespace borvek
