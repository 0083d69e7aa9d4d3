#pragma once
// A world item that opens a web address when it is picked up, then is picked up as any item.
#include <string>

#include "game/items/item_data.h"

namespace borvek {

class LinkActive : public ItemData {
 public:
  std::string Link;

  void Pickup(CharacterLink* character) override;
};

}  // namespace borvek
