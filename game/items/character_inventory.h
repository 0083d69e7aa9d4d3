#pragma once
// The networked inventory of characters and boxes. The character base keeps a link to it and
// the first-person control reads the held item; slots, adding and removing come with the
// inventory's own work.
#include "engine/net/network_behaviour.h"
#include "engine/runtime/ref.h"
#include "game/combat/fps_item_equipment.h"

namespace borvek {

class CharacterInventory : public engine::NetworkBehaviour {
 public:
  engine::Ref<FPSItemEquipment> FPSEquipment;  // the first-person item currently held
};

}  // namespace borvek
