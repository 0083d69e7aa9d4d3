/*
 * Turns drops on item lists into inventory changes. A drop on a slot goes through SwapSlots at
 * once, while a drop on a list's background is remembered and waits for the amount dialog to call
 * Trade. Both paths compare the lists involved with the local player's inventory and its
 * PeerTrade, and ignore a pair that is not the own list and the open box, or a swap inside one of
 * them. Changes to the box are requests through the Sync calls.
 */
#include "game/ui/drop_targets.h"

#include <algorithm>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/ui/drag_items.h"
#include "game/ui/gui_item_collector.h"
#include "game/ui/gui_item_loader.h"
#include "game/ui/local_player.h"
#include "game/ui/tooltip_panels.h"

namespace borvek {

GUIItemCollector* DraggedListSlot(const engine::PointerEventData& data) {
  engine::GameObject* dragged = data.pointerDrag.get();
  // A quick-bar slot is turned away first, since it could carry a GUIItemCollector as well.
  if (!dragged || dragged->GetComponent<DragShortcut>()) return nullptr;
  return dragged->GetComponent<GUIItemCollector>();
}

void SwapSlots(GUIItemCollector& target, GUIItemCollector& source) {
  if (!target.Item || !target.currentInventory || !source.Item || !source.currentInventory) return;
  if (target.Item == source.Item) return;  // dropped on itself
  if ((target.Type != "Stock" && target.Type != "Inventory") || source.Type == "Shop") return;
  CharacterInventory* own = LocalInventory();
  if (!own) return;
  CharacterInventory* targetList = target.currentInventory.get();
  CharacterInventory* sourceList = source.currentInventory.get();
  // Inside one list the own inventory swaps locally and the open box swaps through the server; for
  // any other list nothing happens.
  if (targetList == sourceList) {
    if (targetList == own) {
      own->SwarpCollector(*target.Item, *source.Item);
    } else if (own->PeerTrade.get() == targetList) {
      own->SwapPeerEntriesSync(target.Item.get(), source.Item.get());
    }
    return;
  }
  // One side is the player's own list, the other the open box: the box slot takes the own
  // entry on the server, which hands the slot's old contents over; the own entry leaves here.
  const bool targetOwn = targetList == own;
  GUIItemCollector& ownSlot = targetOwn ? target : source;
  GUIItemCollector& boxSlot = targetOwn ? source : target;
  // The earlier tests show merely that the lists differ. This one makes sure that one is the own
  // list and the other is the box open now.
  if (ownSlot.currentInventory.get() != own || own->PeerTrade.get() != boxSlot.currentInventory.get()) return;
  if (!HeldEntry(*own, ownSlot.Item.get())) return;
  // The server is told a position, so an entry that is no longer in the box ends the swap here.
  const int boxPosition = boxSlot.currentInventory->Items.PositionOf(boxSlot.Item.get());
  if (boxPosition < 0) return;
  // A copy, so the count used for the removal does not depend on the live entry.
  const ItemCollector moved = *ownSlot.Item;
  own->PutCollectorSync(moved, boxPosition);
  own->RemoveItemByCollector(ownSlot.Item.get(), moved.Num);
}

void DropSwapItem::Start() {
  if (!GUIItem) GUIItem = GetComponent<GUIItemCollector>();
}

void DropSwapItem::OnDrop(engine::PointerEventData& data) {
  if (!GUIItem || !GUIItem->Item || !GUIItem->currentInventory) return;
  GUIItemCollector* source = DraggedListSlot(data);
  if (!source || !source->Item) return;
  SwapSlots(*GUIItem, *source);
}

void DropStockArea::OnDrop(engine::PointerEventData& data) {
  engine::GameObject* dragged = data.pointerDrag.get();
  itemDrop = dragged ? dragged->GetComponent<GUIItemCollector>() : nullptr;
  if (!loader || !itemDrop) return;
  inventory = loader->currentInventory;
  // Dropping onto the list the entry came from moves nothing and opens no dialog.
  if (!inventory || !itemDrop->Item || inventory.get() == itemDrop->currentInventory.get()) return;
  // The slot may be rebuilt away while the dialog waits: keep what it showed.
  droppedEntry_ = itemDrop->Item;
  droppedFrom_ = itemDrop->currentInventory;
  droppedType_ = itemDrop->Type;
  if (TooltipTrade* dialog = TooltipTrade::Instance()) dialog->StartTrade(droppedEntry_, this);
}

void DropStockArea::Trade(int num) {
  // Everything is tested again because the box may have been closed or changed since the drop.
  if (!loader || !inventory || !droppedEntry_ || !droppedFrom_ || inventory.get() == droppedFrom_.get()) return;
  num = std::max(num, 1);
  CharacterInventory* own = LocalInventory();
  if (!own) return;
  if (droppedFrom_.get() == own) {
    if (Type != "Stock" || own->PeerTrade.get() != inventory.get()) return;
    const std::shared_ptr<ItemCollector> entry = HeldEntry(*own, droppedEntry_.get());
    if (!entry) return;
    runtime().log().Info("Move to Stock " + inventory->gameObject().name());
    // Asking for 10 of an entry that holds 4 moves 4, and the same number is then sent and
    // removed.
    num = std::min(num, entry->Num);
    own->AddItemByCollectorSync(*entry, num, -1);
    own->RemoveItemByCollector(entry.get(), num);
    return;
  }
  if (droppedType_ != "Stock" || inventory.get() != own || own->PeerTrade.get() != droppedFrom_.get()) return;
  num = std::min(num, droppedEntry_->Num);
  // Room is tested before the request, so a full inventory leaves the box untouched.
  if (!own->AddItemTest(droppedEntry_.get(), num)) {
    runtime().log().Info("Inventory is full");
    return;
  }
  // The server takes from the box what is there and hands exactly that over.
  own->RemoveItemByCollectorSync(droppedEntry_.get(), num);
}

}  // namespace borvek
