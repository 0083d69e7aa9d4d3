#pragma once
// The networked inventory of characters and boxes. The character base only keeps a link to
// it; slots, adding and removing come with the inventory's own work.
#include "engine/net/network_behaviour.h"

namespace borvek {

class CharacterInventory : public engine::NetworkBehaviour {};

}  // namespace borvek
