#include "game/items/item_data.h"

#include "game/items/stock_screens.h"

#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/items/item_manager.h"
#include "game/shared/borvek.h"
#include "game/shared/character_link.h"
#include "game/shared/looked_at.h"

namespace borvek {

ItemData::ItemData() {
  Receive("Pickup", &ItemData::Pickup);
  Receive("GetInfo", &ItemData::GetInfo);
}

void ItemData::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 2)(Quantity)(NumTag);
}

void ItemData::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::SyncReader(reader, initialState, 1)(Quantity)(NumTag);
}

void ItemData::Pickup(CharacterLink* character) {
  // Two rays in one frame must not both take an item whose removal is still pending.
  if (taken()) return;
  // The server decides who gets a world item; a client's copy takes nothing.
  if (isNetworked() && !isServer()) return;
  // A box-like item opens its own inventory on the head-up display; nothing is taken.
  if (AddHud) {
    runtime().log().Info("Stock window of " + ItemName + (inventory ? std::string() : std::string(": it has no inventory")));
    // Shown on this device's display only when the picker plays here (a host's own player).
    if (character && character->Life().Mine() && inventory)
      if (StockScreens* screens = StockScreens::Of(runtime()))
        screens->OpenStockScreen(StockScreens::Page::Ship, inventory.get(), "Stock");
    return;
  }
  CharacterInventory* carried = character ? character->CarriedInventory() : nullptr;
  if (!carried) return;
  engine::GameObject& picker = character->CharacterComponent().gameObject();
  if (ignore) {
    picker.SendMessage("PickupItemCallback", this);
    RemoveItem();
    return;
  }
  if (!carried->AddItemTest(this, Quantity)) {
    // Full: the item stays, and the picker's own display says so.
    picker.SendMessage("FullInfo");
    return;
  }
  picker.SendMessage("PickupItemCallback", this);
  if (!infinity) RemoveItem();
}

void ItemData::Start() {
  if (!ItemID.empty() || ItemName.empty()) return;
  if (ItemManager* catalogue = Borvek::Get().itemManager.get())
    if (const ItemData* kind = catalogue->GetItemDataByName(ItemName)) ItemID = kind->ItemID;
}

void ItemData::GetInfo() { ShowLookedAtInfo(runtime(), ItemName); }

void ItemData::SetupDrop(int numtag, int num) {
  NetworkNumTag(numtag);
  NetworkQuantity(num);
}

void ItemData::RemoveItem() {
  *taken_ = true;
  if (removeitem) {
    runtime().Destroy(*this);
  } else {
    runtime().Destroy(gameObject());
  }
}

}  // namespace borvek
