#include "game/core/link_active.h"

#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"

namespace borvek {

void LinkActive::Pickup(CharacterLink* character) {
  // The address opens for the player who picked the item up, on their own machine: a host
  // never opens pages because some remote player touched an item.
  const engine::NetComponent* picker = character ? &character->CharacterComponent() : nullptr;
  const bool pickedHere = picker && (!picker->isNetworked() || picker->isLocalPlayer());
  if (pickedHere && !Link.empty()) runtime().application().OpenURL(Link);
  ItemData::Pickup(character);
}

}  // namespace borvek
