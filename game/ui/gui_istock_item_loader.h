#pragma once
// The list view of a trade screen that shows a second inventory (a box, a machine, a trader).
// Only what the head-up display hands it so far: which inventory, and as which kind of list.
#include <string>

#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterInventory;

class GUIIStockItemLoader : public engine::Component {
 public:
  std::string Type;
  engine::Ref<CharacterInventory> currentInventory;

  void OpenInventory(CharacterInventory* inventory, const std::string& type);
};

}  // namespace borvek
