#pragma once
// Until the display opens its trade screens itself: shows the page with the player's and the
// box's lists while the local player has a box open, with the pointer free, and closes it when
// the box is closed or left. Also names what the player looks at.
#include <string>

#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterInventory;
class GUIIStockItemLoader;
class PanelsManager;

class TradeScreenLink : public engine::Component {
 public:
  engine::Ref<PanelsManager> Screens;
  engine::Ref<GUIIStockItemLoader> SecondItemLoader;
  std::string Page = "InventoryTrade";

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  engine::Transient<const CharacterInventory*> shown_;
};

}  // namespace borvek
