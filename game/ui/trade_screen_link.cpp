/*
 * Remembers the trade box shown last and opens or closes the display's second inventory when the
 * local player's current box differs from it.
 */
#include "game/ui/trade_screen_link.h"

#include "game/items/character_inventory.h"
#include "game/shared/borvek.h"
#include "game/ui/character_hud_canvas.h"
#include "game/ui/local_player.h"

namespace borvek {

void TradeScreenLink::Update() {
  CharacterInventory* own = LocalInventory();
  CharacterInventory* box = own ? own->PeerTrade.get() : nullptr;
  if (box == *shown_) return;
  CharacterHUDCanvas* hud = Borvek::Get().Hud.get();
  // shown_ is still unchanged here, so the next update tries again until a display exists.
  if (!hud) return;
  if (*shown_) hud->CloseSecondInventory();
  *shown_ = box;
  if (box) hud->OpenSecondInventory(box, "Stock");
}

}  // namespace borvek
