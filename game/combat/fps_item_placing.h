#pragma once
// A held placing tool (a wall, a box, a seed): what it builds and which placing areas take it.
// The server reads the placed template from it when a player asks to build.
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/runtime/game_object.h"
#include "game/combat/fps_item_equipment.h"

namespace borvek {

class FPSItemPlacing : public FPSItemEquipment {
 public:
  engine::TemplateRef<engine::GameObject> Item;  // the placed object
  std::vector<std::string> KeyPair{""};          // matched against the areas' keys
};

}  // namespace borvek
