/*
 * Shows the local player's numbered inventory entries on quick-bar slots, and binds, swaps and
 * equips them there. The number on the entry is the lasting state: a drop changes numbers, and
 * LateUpdate looks up again what a slot shows, so a slot's Item is just a view. List slots and bar
 * slots go through separate drop handlers. IsUsed marks the slot in hand and blocks a second use
 * until another slot is used or the bar is freed.
 */
#include "game/ui/short_manager.h"

#include "engine/input/input.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/combat/fps_item_placing.h"
#include "game/combat/fps_item_using.h"
#include "game/combat/fps_weapon_equipment.h"
#include "game/combat/item_weapon_equipment.h"
#include "game/core/player_manager.h"
#include "game/items/character_inventory.h"
#include "game/shared/borvek.h"
#include "game/ui/drag_items.h"
#include "game/ui/drop_targets.h"
#include "game/ui/gui_item_collector.h"
#include "game/ui/local_player.h"

namespace borvek {

namespace {

bool HasPlayingCharacter() {
  PlayerManager* players = Borvek::Get().playerManager.get();
  return players && players->PlayingCharacter;
}

// The dragged object's quick-bar slot view, when it is a quick-bar slot.
GUIItemCollector* DraggedBarSlot(const engine::PointerEventData& data) {
  engine::GameObject* dragged = data.pointerDrag.get();
  if (!dragged || !dragged->GetComponent<DragShortcut>()) return nullptr;
  return dragged->GetComponent<GUIItemCollector>();
}

}  // namespace

// ---- a quick-bar slot ----

DropShortcut::DropShortcut() { Receive("UseItem", &DropShortcut::UseItem); }

void DropShortcut::Start() { guiItem = GetComponent<GUIItemCollector>(); }

bool DropShortcut::ScreenShown() const {
  for (const auto* panel : {&inventory, &inventoryTrade, &CraftTrade, &FoodTrade, &GenTrade})
    if (*panel && (*panel)->activeInHierarchy()) return true;
  return false;
}

void DropShortcut::OnDrop(engine::PointerEventData& data) {
  if (!HasPlayingCharacter() || !guiItem || !ScreenShown()) return;
  // Bar slots dropped here are DropSwapShortcut's: one drop swaps once.
  engine::GameObject* dragged = data.pointerDrag.get();
  auto* listSlot = dragged ? dragged->GetComponent<DragItem>() : nullptr;
  GUIItemCollector* from = listSlot ? listSlot->GUIItem.get() : nullptr;
  CharacterInventory* own = LocalInventory();
  // Only the player's own entries go on its bar: a box slot stays in the box.
  if (!own || !from || !from->Item || from->currentInventory.get() != own) return;
  // Both entries are looked up in the inventory before a number changes, so a failed lookup of the
  // dropped one leaves the bar as it was.
  const std::shared_ptr<ItemCollector> dropped = HeldEntry(*own, from->Item.get());
  if (!dropped) return;
  const std::shared_ptr<ItemCollector> here = HeldEntry(*own, guiItem->Item.get());
  // An entry dropped on the slot that already shows it goes to the else branch and gets its number
  // back at the end.
  if (here && here != dropped) {
    own->SwarpShortcut(*dropped, *here);
  } else {
    // An empty slot takes the entry; whatever else carried the number lets it go.
    own->DeleteShortcut(dropped.get(), ShortcutIndex);
    own->NetworkUpdateCount(own->UpdateCount + 1);
  }
  dropped->Shortcut = ShortcutIndex;
  guiItem->Item = dropped;
  // The slot in hand has a new entry, so that one is equipped without another key press.
  if (IsUsed) own->EquipItemByCollector(dropped);
}

void DropShortcut::Use() {
  CharacterInventory* own = LocalInventory();
  const std::shared_ptr<ItemCollector> entry = own && guiItem ? HeldEntry(*own, guiItem->Item.get()) : nullptr;
  if (!entry) return;
  own->EquipItemByCollector(entry);
  // activeraw is set after the marks are cleared, so its state holds even if raw lists it too. In
  // the same way IsUsed is set last, because Short may hold this slot.
  for (auto& mark : raw)
    if (mark) mark->SetActive(false);
  if (activeraw) activeraw->SetActive(enabled());
  for (auto& other : Short)
    if (other) other->IsUsed = false;
  IsUsed = true;
}

void DropShortcut::UseItem() {
  if (IsUsed || !guiItem || !guiItem->Item || !HasPlayingCharacter()) return;
  Use();
  // Use returns without marking the slot when the entry is not found, so IsUsed is read again.
  if (IsUsed && upgun) upgun->active = true;
}

void DropShortcut::FixedUpdate() {
  if (Key != engine::Key::None && engine::input::GetKeyDown(Key)) UseItem();
  if (!upgun) upgun = runtime().FindObjectOfType<UpGun>();
  // The start-up pick waits until one of these three components exists. While the slot is empty,
  // first stays set and the next step tries again.
  if (first && (runtime().FindObjectOfType<FPSItemPlacing>() || runtime().FindObjectOfType<FPSWeaponEquipment>() ||
                runtime().FindObjectOfType<FPSItemUsing>())) {
    CharacterInventory* own = LocalInventory();
    const std::shared_ptr<ItemCollector> inHand = own ? own->collectorAttachedTemp.lock() : nullptr;
    if (inHand && guiItem && guiItem->Item && inHand != guiItem->Item) {
      // The player already took something else in hand: the start-up pick is not theirs to undo.
      first = false;
    } else if (guiItem && guiItem->Item && HasPlayingCharacter()) {
      Use();
      if (upgun) upgun->Act();
      first = false;
    }
  }
}

void DropShortcut::LateUpdate() {
  CharacterInventory* own = LocalInventory();
  if (!own || !guiItem) return;
  // A slot with ShortcutIndex 2 asks for the entry of number 2. After a drop or a swap, this
  // lookup moves the entry to its new slot.
  guiItem->Item = HeldEntry(*own, own->GetItemByShortCutIndex(ShortcutIndex));
  guiItem->currentInventory = own;
  guiItem->ShowEntry();
}

// ---- a quick-bar slot taking another ----

void DropSwapShortcut::Start() { guiItem = GetComponent<GUIItemCollector>(); }

void DropSwapShortcut::OnDrop(engine::PointerEventData& data) {
  if (!HasPlayingCharacter() || !guiItem) return;
  GUIItemCollector* from = DraggedBarSlot(data);
  CharacterInventory* own = LocalInventory();
  if (!own || !from) return;
  // An empty side has no number to give: nothing changes.
  const std::shared_ptr<ItemCollector> dragged = HeldEntry(*own, from->Item.get());
  const std::shared_ptr<ItemCollector> here = HeldEntry(*own, guiItem->Item.get());
  if (!dragged || !here || dragged == here) return;
  // Numbers 1 and 3 become 3 and 1. The slots' Items are left alone, since LateUpdate finds them
  // by number.
  std::swap(dragged->Shortcut, here->Shortcut);
  own->NetworkUpdateCount(own->UpdateCount + 1);
}

// ---- the bar ----

void ShortManager::Awake() {
  Borvek::Get().ShortManager = this;
  Borvek::Get().quickBar = this;
}

void ShootFalse::OnPointerDown(engine::PointerEventData& data) {
  (void)data;
  if (!sm) return;
  // UseItem ignores a slot marked as used, so clearing the marks lets the same slot equip again.
  for (auto& slot : sm->Short)
    if (slot) slot->IsUsed = false;
}

}  // namespace borvek
