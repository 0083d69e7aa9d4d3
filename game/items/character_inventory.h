#pragma once
// The networked inventory of characters and boxes: an ordered list of entries with an optional
// slot limit, starter items, quick-bar slots, the server commands that trades and drops send,
// the inventory and sticker texts, and the anchors where shown equipment hangs.
//
// The list is kept by the client that owns the character; the server learns only what the
// commands carry, and other clients only the shown equipment (the sticker text).
//
// Sections of character_inventory.cpp: adding · counting · removing · moving and quick-bar ·
// starter items · server commands and their senders · dropping · per frame.
// inventory_texts.cpp: inventory and sticker texts, synchronised values.
// inventory_equipment.cpp: anchors and what hangs on them.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/net/net_component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/items/fps_item_equipment.h"
#include "game/items/inventory_text.h"
#include "game/items/item_equipment.h"
#include "game/items/item_records.h"
#include "game/items/item_sticker.h"
#include "game/shared/character_link.h"
#include "game/shared/provided.h"

namespace borvek {

class ItemManager;

// The entries of an inventory. Entries are shared handles so callers can point at "that very
// entry"; copying the list (a template's inventory into its copy) copies the entries.
class ItemList : public std::vector<std::shared_ptr<ItemCollector>> {
 public:
  ItemList() = default;
  ItemList(const ItemList& other) : std::vector<std::shared_ptr<ItemCollector>>() { CopyEntries(other); }
  ItemList& operator=(const ItemList& other) {
    if (this != &other) CopyEntries(other);
    return *this;
  }
  ItemList(ItemList&&) = default;
  ItemList& operator=(ItemList&&) = default;
  // List position of that very entry, -1 when it is not here.
  int PositionOf(const ItemCollector* entry) const;

 private:
  void CopyEntries(const ItemList& other);
};

class CharacterInventory : public engine::NetComponent {
 public:
  // No entry list grows past this, whatever a text or a command asks for.
  static constexpr int kMaxEntries = static_cast<int>(kMaxInventoryTextEntries);
  // Longest sticker text taken from outside.
  static constexpr std::size_t kMaxStickerText = 512;
  // Farthest a dropped item may appear from the dropping object on the server, in metres.
  static constexpr float kDropReach = 10;

  CharacterInventory();

  // ---- the list ----
  Provided<CharacterLink> character;  // found at creation; none on a box
  ItemList Items;
  std::vector<ItemDataPackage> StarterItems;
  int UpdateCount = 0;  // synchronised, bit 2
  bool Limited = false;
  int LimitedSlot = 30;
  engine::Ref<engine::GameObject> Dropper;       // where items dropped from an entry appear
  engine::Ref<CharacterInventory> PeerTrade;     // the other side of an open storage or trade

  // ---- equipment ----
  engine::TemplateRef<FPSItemEquipment> DefaultHand;
  std::vector<engine::Ref<ItemSticker>> itemStickers;  // found at creation
  engine::Ref<ItemSticker> FPSItemView;
  engine::Ref<FPSItemEquipment> FPSEquipment;  // the first-person item currently held
  engine::Ref<ItemEquipment> TDEquipment;       // what hangs on the weapon anchor
  bool Toggle = false;
  std::weak_ptr<ItemCollector> collectorAttachedTemp;  // the entry the held item belongs to

  // ---- shown equipment for other clients ----
  std::string StickerTextData;  // synchronised, bit 1, hook OnInventoryChanged
  bool IsReady = false;
  float updateTimeTmp = 0;
  float UpdateDelay = 1;

  void NetworkStickerTextData(const std::string& value);
  void NetworkUpdateCount(int value) { SetSyncValue(UpdateCount, value, 2); }
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  // ---- adding (false when nothing was added) ----
  bool AddItemByItemData(const ItemData* item, int num, int numtag, int shortcut);
  bool AddItemByItemDataNoLimit(const ItemData* item, int num, int numtag, int shortcut);
  bool AddItemByIndex(int index, int num, int numtag);
  bool AddItemByCollector(const ItemCollector* item);
  bool AddItemByCollector(const ItemCollector* item, int num, int shortcut);
  bool AddItemByCollector(const ItemCollector* item, int num);
  // Whether the matching add would succeed; changes nothing.
  bool AddItemTest(const ItemCollector* item, int num) const;
  bool AddItemTest(const ItemData* itemdata, int num) const;

  // ---- counting (the first matching entry only) ----
  int GetItemNum(const ItemData* itemdata) const;
  int GetItemNumByIndex(int index) const;
  bool CheckItem(const ItemData* itemdata, int num) const;
  bool CheckItemByIndex(int index, int num) const;

  // ---- removing (a removal of more than is held takes what there is) ----
  bool RemoveItem(const ItemData* itemdata, int num);
  bool RemoveItemByCollector(const ItemCollector* itemcollector, int num);
  bool RemoveItemByIndex(int index, int num);
  bool RemoveItemByCollectorIndex(int index, int num);
  void RemoveAllItem();

  // ---- moving and quick-bar slots ----
  static void CopyCollector(ItemCollector& item, const ItemCollector& source);
  void SwarpCollector(ItemCollector& item1, ItemCollector& item2);
  void PutCollector(const ItemCollector& item, int invindex);
  void putCollector(const std::string& itemid, int invid, int num, int numtag);
  static void CopyShortcut(ItemCollector& item, const ItemCollector& source) { item.Shortcut = source.Shortcut; }
  void SwarpShortcut(ItemCollector& item1, ItemCollector& item2);
  void DeleteShortcut(const ItemCollector* itemCollector, int shortcut);
  ItemCollector* GetItemByShortCutIndex(int index) const;

  void SetupStarterItem();

  // ---- network protocol (each runs on the server copy of the sender's own inventory) ----
  // Trades act on the box the server linked when it opened it for this player, while the
  // player stands near it. What leaves the box, and what a refused put took from the player,
  // goes to the player as a picked-up item would.
  void CmdAddItemSync(std::string itemid, int num, int numtag, int shortcut);
  void CmdRemoveItemSync(int index, int num);
  void CmdPutCollector(std::string itemid, int invid, int num, int numtag);
  // Two slots of the open box change places; what the server's box holds there moves.
  void CmdSwapPeerEntries(int first, int second);
  void CmdDropitem(std::string itemid, int numtag, int num, engine::Vector3 position, engine::Quaternion rotation);
  void CmdUpdateOtherInventory(std::string text, int updatecout);
  // Client-side senders of the trade commands.
  void AddItemByCollectorSync(const ItemCollector& item);
  void AddItemByCollectorSync(const ItemCollector& item, int num, int shortcut);
  void RemoveItemByCollectorSync(const ItemCollector* itemcollector, int num);
  void PutCollectorSync(const ItemCollector& item, int invindex);
  void SwapPeerEntriesSync(const ItemCollector* first, const ItemCollector* second);

  // ---- dropping from the owner's client ----
  void DropItem(const ItemData* itemdata, int num, int numtag);
  void DropItemByCollector(const ItemCollector* item, int num);

  // ---- texts ----
  std::string GetItemDataText() const;
  void SetItemsFromText(const std::string& itemdatatext);
  void AddItemFromText(const std::string& itemdatatext);
  std::string GenStickerTextData();
  void ReSetupStickers(const std::string& text);
  void UpdateSticker(const std::string& text);
  void OnInventoryChanged(std::string text);

  // ---- equipment ----
  // An entry in both views: its shown item on the anchor of its slot, its held item in the
  // first-person view, bound to the entry.
  void EquipItemByCollector(const std::shared_ptr<ItemCollector>& item);
  // A catalogue kind in both views, without an entry.
  void EquipItemByItemIndex(int index);
  // Hangs a shown item on the first anchor of its slot (a primary one first).
  void EquipItem(const engine::TemplateRef<engine::GameObject>& item, int index);
  void AttachItem(ItemSticker* sticker, const engine::TemplateRef<engine::GameObject>& item);
  void AttachFPSItemView(const engine::TemplateRef<FPSItemEquipment>& item);
  void AttachFPSItemViewAndCollector(const engine::TemplateRef<FPSItemEquipment>& item,
                                     const std::shared_ptr<ItemCollector>& itemcollector);
  // Clears one anchor, and the first-person view with it.
  void RemoveEquipItem(ItemSticker* sticker);
  void RemoveEquipItemByIndex(int index);
  void RemoveEquipItemByCollector(const ItemCollector* item);
  // Clears one anchor only.
  void RemoveStickerItem(ItemSticker* sticker);
  // Binds a held item to its entry: a weapon takes its magazine from the entry's NumTag and
  // writes it back there, so the count survives putting it away and saving.
  void SaveDataToItemCollector(FPSItemEquipment* fpsprefab, const std::shared_ptr<ItemCollector>& item);
  // List position of the entry the held item belongs to; 0 when none.
  int GetCollectorFPSindex() const;
  // The bare hand into an empty first-person view; MeleeMode puts it there whatever is held.
  void FreeHandsChecker();
  void MeleeMode();
  // The shown weapon's effect, at the moment an attack lands.
  void EquipmentOnAction();

  void Awake() override;
  void Update() override;

 private:
  enum class Limit { Checked, Ignored };
  bool AddEntry(ItemData* entry, int num, int numtag, int shortcut, Limit limit);
  bool CanAdd(const ItemData& kind, int num, Limit limit) const;
  int OccupiedSlots() const;
  ItemCollector* FirstOfKind(const std::string& itemid) const;
  ItemCollector* FirstWithIndex(int index) const;
  // Takes up to num from the entry at `position`; the count taken (0: nothing was removed).
  int TakeFrom(int position, int num, bool logEmpty);
  int TakeByItem(const ItemData* itemdata, int num);
  int TakeByCollector(const ItemCollector* itemcollector, int num);
  void BumpUpdateCount(int by = 1);
  // Server: the other side of this player's open trade, near enough; null (logged) refuses.
  CharacterInventory* TradePeer(const std::string& what);
  // Server: gives the owner items, as a pick-up does.
  void HandOver(const std::string& itemid, int numtag, int num);
  void ApplyText(const std::string& itemdatatext, bool replace);
  engine::GameObject* Attach(engine::Transform& anchor, const engine::GameObject& original,
                             const engine::Vector3& rotationOffset);
  void HoldInView(const engine::TemplateRef<FPSItemEquipment>& item);
  ItemSticker* AnchorFor(EquipType type) const;
  ItemSticker* AnchorShowing(int index) const;
  // The owner changed what its anchors show: from now on it tells the others.
  void MarkShownHere();
  void DestroyHanging(engine::Transform& anchor);
  ItemManager* catalogue() const;
};

}  // namespace borvek
