// CharacterInventory: the inventory and sticker texts and the synchronised values.
#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/items/inventory_text.h"
#include "game/items/item_manager.h"
#include "game/shared/player_data.h"

namespace borvek {

// ---- synchronised values ----

void CharacterInventory::NetworkStickerTextData(const std::string& value) {
  // Bit 1 marks the text as changed, matching its place in OnSerialize. The hook is the same
  // OnInventoryChanged that OnDeserialize uses.
  SetSyncValue(StickerTextData, value, 1, [this](std::string text) { OnInventoryChanged(std::move(text)); });
}

void CharacterInventory::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  // The text goes first and the count second, under bits 1 and 2; OnDeserialize has to name them
  // in the same order.
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 2)(StickerTextData)(UpdateCount);
}

void CharacterInventory::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::SyncReader(reader, initialState, 1)(StickerTextData, [this](std::string text) {
    OnInventoryChanged(std::move(text));
  })(UpdateCount);
}

void CharacterInventory::OnInventoryChanged(std::string text) {
  StickerTextData = text;
  // The local player stores the text but does not rebuild from it here; UpdateSticker calls
  // ReSetupStickers directly.
  if (!isLocalPlayer()) ReSetupStickers(text);
}

// ---- inventory text ----

std::string CharacterInventory::GetItemDataText() const {
  // The four lists grow in step, so the nth value of each belongs to the same entry; an entry
  // without an item is left out of all four.
  std::string ids, counts, tags, slots;
  for (const auto& e : Items) {
    if (!e || !e->Item) continue;
    AppendTextValue(ids, e->Item->ItemID);
    AppendTextValue(counts, e->Num);
    AppendTextValue(tags, e->NumTag);
    AppendTextValue(slots, e->Shortcut);
  }
  return ids + "|" + counts + "|" + tags + "|" + slots;
}

void CharacterInventory::SetItemsFromText(const std::string& itemdatatext) { ApplyText(itemdatatext, true); }

void CharacterInventory::AddItemFromText(const std::string& itemdatatext) { ApplyText(itemdatatext, false); }

void CharacterInventory::ApplyText(const std::string& itemdatatext, bool replace) {
  ItemManager* items = catalogue();
  if (!items) return;
  const InventoryTextRead read = ReadInventoryText(itemdatatext);
  if (!read.usable) {
    runtime().log().Error("Inventory text for " + gameObject().name() + " ignored: " + read.problem);
    return;
  }
  // A usable text can still carry a problem: something in it was skipped, and the rest is loaded
  // below.
  if (!read.problem.empty()) runtime().log().Error("Inventory text for " + gameObject().name() + ": " + read.problem);
  // Emptied only once the catalogue is found and the text is usable, so a rejected text costs the
  // character nothing.
  if (replace) RemoveAllItem();
  // Loading is not picking up: the slot limit does not apply, and stacks merge.
  for (const InventoryTextEntry& entry : read.entries)
    if (ItemData* item = items->GetItemDataByID(entry.itemid))
      AddItemByItemDataNoLimit(item, entry.num, entry.numtag, entry.shortcut);
}

// ---- sticker text ----

std::string CharacterInventory::GenStickerTextData() {
  // One value per sticker, in order, with -1 holding the place of a missing one: indexes 4, none
  // and 7 give "4,-1,7,".
  std::string text;
  for (const engine::Ref<ItemSticker>& sticker : itemStickers) {
    if (!sticker) {
      AppendTextValue(text, -1);
      continue;
    }
    // A sticker with nothing hanging on it shows no item, so its stale index is cleared on the
    // sticker itself before it is written.
    if (sticker->transform().childCount() == 0) sticker->ItemIndex = -1;
    AppendTextValue(text, sticker->ItemIndex);
  }
  return text;
}

void CharacterInventory::ReSetupStickers(const std::string& text) {
  // An empty text leaves IsReady as it was; any other sets it, even one that is then rejected as
  // too long.
  if (text.empty()) return;
  IsReady = true;
  if (text.size() > kMaxStickerText) {
    runtime().log().Error("Sticker text for " + gameObject().name() + " ignored: too long");
    return;
  }
  const std::vector<std::string> parts = SplitText(text, ',');
  // Values match stickers by position. Surplus values are ignored, and stickers past the end of
  // the list keep what they show.
  for (std::size_t i = 0; i < parts.size() && i < itemStickers.size(); ++i) {
    if (parts[i].empty()) continue;
    ItemManager* items = catalogue();
    if (!items) return;
    // Kept apart from -1, which clears a sticker, so that an unreadable value leaves its sticker
    // alone.
    constexpr int kNotANumber = -2;
    const int v = ParseTextInt(parts[i], kNotANumber);
    ItemSticker* sticker = itemStickers[i].get();
    if (v == kNotANumber || !sticker) continue;
    // With "4,-1,": sticker 0 gets catalogue item 4 and sticker 1 is cleared. Any other index
    // without an item changes nothing.
    if (ItemData* item = items->GetItem(v)) {
      AttachItem(sticker, item->ItemEquip);
      sticker->ItemIndex = v;
    } else if (v == -1) {
      RemoveStickerItem(sticker);
    }
  }
}

void CharacterInventory::UpdateSticker(const std::string& text) {
  NetworkStickerTextData(text);
  // Shown here at once: the owner's own equipping may already have ended the catch-up of
  // the per-frame step, which would otherwise show an applied save.
  ReSetupStickers(text);
  CmdUpdateOtherInventory(StickerTextData, UpdateCount);
}

void CharacterInventory::CmdUpdateOtherInventory(std::string text, int updatecout) {
  if (!SendCommand(&CharacterInventory::CmdUpdateOtherInventory, text, updatecout)) return;
  // Digits, minus signs and commas are all that GenStickerTextData writes.
  if (text.size() > kMaxStickerText ||
      text.find_first_not_of("0123456789-,") != std::string::npos) {
    runtime().log().Error("Sticker text from " + gameObject().name() + " dropped: not a list of numbers");
    return;
  }
  // An unchanged text ends here, so its count is not taken over either.
  if (StickerTextData == text) return;
  NetworkUpdateCount(updatecout);
  NetworkStickerTextData(text);
}

}  // namespace borvek
