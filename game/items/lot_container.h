#pragma once
// A scene object holding a preset inventory text that becomes a backpack on request.
#include <string>

#include "engine/data/template_ref.h"
#include "engine/net/net_component.h"

namespace borvek {

class ItemBackpack;

class LotContainer : public engine::NetComponent {
 public:
  LotContainer();

  engine::TemplateRef<ItemBackpack> Backpack;
  std::string itemdata;  // inventory text put into the backpack

  // Asked for by the interface: a backpack with the lot where the container stands.
  void CmdDropItem();
};

}  // namespace borvek
