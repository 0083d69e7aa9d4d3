#pragma once
// The storage screen of a dialogue scene (a trader's counter): its buttons open a box's list
// beside the player's and close it again.
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterHUDCanvas;
class GUIIStockItemLoader;
class ItemStocker;

class NPCDialogManager : public engine::Component {
 public:
  static constexpr const char* kStockPage = "InventoryStock";

  engine::Ref<GUIIStockItemLoader> SecondItemLoader;
  engine::Ref<CharacterHUDCanvas> HUD;  // found at start

  NPCDialogManager();
  void Start() override;
  // Bound to interface buttons; no game code calls them.
  void OpenStock(ItemStocker* stock);
  void CloseStock();
};

}  // namespace borvek
