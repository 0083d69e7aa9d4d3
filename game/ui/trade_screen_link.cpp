#include "game/ui/trade_screen_link.h"

#include "engine/gui/gui.h"
#include "engine/runtime/runtime.h"
#include "game/characters/mouse_lock.h"
#include "game/items/character_inventory.h"
#include "game/items/looked_at_info.h"
#include "game/ui/gui_item_loader.h"
#include "game/ui/local_player.h"
#include "game/ui/panels_manager.h"

namespace borvek {

void TradeScreenLink::Start() {
  if (!Screens) Screens = GetComponent<PanelsManager>();
  // A world starts with none of its item screens open.
  if (Screens) Screens->DisableAllPanels();
}

void TradeScreenLink::Update() {
  CharacterInventory* own = LocalInventory();
  const CharacterInventory* box = own ? own->PeerTrade.get() : nullptr;
  if (box == *shown_) return;
  *shown_ = box;
  if (!Screens) return;
  if (box) {
    if (SecondItemLoader) SecondItemLoader->OpenInventory(own->PeerTrade.get(), "Stock");
    Screens->OpenPanelByName(Page);
    MouseLock::SetMouseLocked(false);
  } else if (Screens->IsPanelOpened(Page)) {
    Screens->ClosePanelByName(Page);
    MouseLock::SetMouseLocked(true);
  }
}

void TradeScreenLink::OnGUI() {
  const std::string info = LookedAtInfo(runtime());
  if (!*shown_ && !info.empty()) engine::gui::Label({540, 380, 400, 30}, info + "  (F)");
}

}  // namespace borvek
