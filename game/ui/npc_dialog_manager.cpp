#include "game/ui/npc_dialog_manager.h"

#include "engine/runtime/runtime.h"
#include "game/items/item_stocker.h"
#include "game/ui/character_hud_canvas.h"
#include "game/ui/gui_istock_item_loader.h"

namespace borvek {

NPCDialogManager::NPCDialogManager() {
  Receive("OpenStock", &NPCDialogManager::OpenStock);
  Receive("CloseStock", &NPCDialogManager::CloseStock);
}

void NPCDialogManager::Start() {
  HUD = runtime().FindObjectOfType<CharacterHUDCanvas>();
  if (HUD) HUD->OpenPanelByName(kStockPage);
}

void NPCDialogManager::OpenStock(ItemStocker* stock) {
  // A button without its box, or a box without contents, opens nothing.
  if (!stock || !stock->inventory) return;
  if (SecondItemLoader) SecondItemLoader->OpenInventory(stock->inventory.get(), "Stock");
  if (HUD) HUD->OpenPanelByName(kStockPage);
}

void NPCDialogManager::CloseStock() {
  // The panel stack closes it after its closing animation.
  if (HUD) HUD->ClosePanelByName(kStockPage);
}

}  // namespace borvek
