#pragma once
// A held throwable (a grenade, a stone): what it throws and how hard. The server reads these
// to spawn a thrown object and to bound the push a client asks for.
#include "engine/data/template_ref.h"
#include "engine/runtime/game_object.h"
#include "game/combat/fps_item_equipment.h"

namespace borvek {

class FPSItemThrow : public FPSItemEquipment {
 public:
  engine::TemplateRef<engine::GameObject> Item;  // the thrown object
  float Force1 = 15;  // strength of the fire input
  float Force2 = 5;   // of the second fire
};

}  // namespace borvek
