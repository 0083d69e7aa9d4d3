/*
 * Keeps an inventory as an ordered list of shared entries and carries its changes from the owning
 * client to the server. The adds end in AddEntry, which merges or appends, and the counted
 * removals in TakeFrom, which subtracts and erases. The Sync senders and the drops turn an entry
 * into an item ID or a list position; the Cmd methods check these again on the server, act on
 * PeerTrade's list or the world, and give goods to the player through HandOver. Update numbers the
 * entries, ends distant trades and sends the sticker text.
 */
#include "game/items/character_inventory.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/net/net_object.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "game/items/item_manager.h"
#include "game/items/item_stocker.h"
#include "game/items/server_spawns.h"
#include "game/shared/borvek.h"
#include "game/shared/clean_rotation.h"

namespace borvek {

// Compares addresses, not contents, so two entries of the same kind and count are still told
// apart.
int ItemList::PositionOf(const ItemCollector* entry) const {
  for (std::size_t i = 0; i < size(); ++i)
    if ((*this)[i].get() == entry) return static_cast<int>(i);
  return -1;
}

// Each entry is cloned, so a count changed in the copy leaves the source alone, and null slots
// stay null to keep positions equal. The list is cleared first, so `other` must not be this list;
// operator= checks that.
void ItemList::CopyEntries(const ItemList& other) {
  clear();
  reserve(other.size());
  for (const auto& entry : other) push_back(entry ? std::make_shared<ItemCollector>(*entry) : nullptr);
}

CharacterInventory::CharacterInventory() {
  RegisterCommand("CmdAddItemSync", &CharacterInventory::CmdAddItemSync);
  RegisterCommand("CmdRemoveItemSync", &CharacterInventory::CmdRemoveItemSync);
  RegisterCommand("CmdDropitem", &CharacterInventory::CmdDropitem);
  RegisterCommand("CmdPutCollector", &CharacterInventory::CmdPutCollector);
  RegisterCommand("CmdSwapPeerEntries", &CharacterInventory::CmdSwapPeerEntries);
  RegisterCommand("CmdUpdateOtherInventory", &CharacterInventory::CmdUpdateOtherInventory);
}

ItemManager* CharacterInventory::catalogue() const { return Borvek::Get().itemManager.get(); }

void CharacterInventory::BumpUpdateCount(int by) {
  // Only its changing matters: wrap instead of overflowing.
  NetworkUpdateCount(static_cast<int>(static_cast<unsigned>(UpdateCount) + static_cast<unsigned>(by)));
}

// ---- adding ----

int CharacterInventory::OccupiedSlots() const {
  // Null handles and entries without an Item use up no slot here, while the kMaxEntries test in
  // CanAdd counts them through Items.size().
  return static_cast<int>(std::count_if(Items.begin(), Items.end(), [](const auto& e) { return e && e->Item; }));
}

// The first match in list order wins. The pointer is borrowed: it lasts only as long as something
// still holds the entry.
ItemCollector* CharacterInventory::FirstOfKind(const std::string& itemid) const {
  for (const auto& e : Items)
    if (e && e->Item && e->Item->ItemID == itemid) return e.get();
  return nullptr;
}

ItemCollector* CharacterInventory::FirstWithIndex(int index) const {
  for (const auto& e : Items)
    if (e && e->Item && e->Index == index) return e.get();
  return nullptr;
}

namespace {
// Counts saturate instead of overflowing.
int AddCounts(int a, int b) { return static_cast<int>(std::min<long long>(static_cast<long long>(a) + b, INT_MAX)); }
}  // namespace

// A stackable kind already held needs no new entry, so it passes even when the slots are full.
// Otherwise Checked wants the occupied slots below LimitedSlot: 29 of 30 passes, 30 of 30 fails.
// The kMaxEntries test holds for both limits.
bool CharacterInventory::CanAdd(const ItemData& kind, int num, Limit limit) const {
  if (kind.Stack && FirstOfKind(kind.ItemID)) return true;
  if (limit == Limit::Checked && Limited && OccupiedSlots() >= LimitedSlot) return false;
  // A stack takes one entry whatever its count, other kinds take one per piece. The sum is 64-bit,
  // so a huge num cannot overflow it.
  const long long added = kind.Stack ? 1 : num;
  return static_cast<long long>(Items.size()) + added <= kMaxEntries;
}

// Tries a held stack before any limit; a merge keeps that entry's own NumTag and Shortcut and
// ignores those passed in. Otherwise CanAdd decides before anything is pushed, so an add is all or
// nothing. Adding 3 of a stackable kind to a held 5 leaves one entry of 8; adding 3 of another
// kind appends three entries of 1.
bool CharacterInventory::AddEntry(ItemData* entry, int num, int numtag, int shortcut, Limit limit) {
  ItemManager* items = catalogue();
  if (!items || !entry || num < 1) return false;
  if (entry->Stack)
    if (ItemCollector* held = FirstOfKind(entry->ItemID)) {
      held->Num = AddCounts(held->Num, num);
      return true;
    }
  if (!CanAdd(*entry, num, limit)) {
    // CanAdd gives no reason for its refusal, so the size test is repeated here: the entry cap is
    // logged as an error, a full slot limit is an ordinary false.
    if (static_cast<long long>(Items.size()) + (entry->Stack ? 1 : num) > kMaxEntries)
      runtime().log().Error("Inventory of " + gameObject().name() + " cannot take " + std::to_string(num) + " " +
                            entry->ItemName + ": too many entries");
    return false;
  }
  ItemCollector added;
  added.Index = items->GetIndexByID(entry->ItemID);
  added.Item = entry;
  added.NumTag = numtag;
  added.Shortcut = shortcut;
  if (entry->Stack) {
    added.Num = num;
    Items.push_back(std::make_shared<ItemCollector>(added));
  } else {
    added.Num = 1;
    // Separate objects, not one handle pushed several times: each piece has its own NumTag and can
    // be removed alone.
    for (int i = 0; i < num; ++i) Items.push_back(std::make_shared<ItemCollector>(added));
  }
  return true;
}

// The count is bumped before the checks, so a refused add signals a change too. What goes into the
// list is the entry that CloneItemData returns; a null result makes AddEntry refuse.
bool CharacterInventory::AddItemByItemData(const ItemData* item, int num, int numtag, int shortcut) {
  BumpUpdateCount();
  ItemManager* items = catalogue();
  if (!items || num < 1 || !item) return false;
  return AddEntry(items->CloneItemData(item), num, numtag, shortcut, Limit::Checked);
}

// The same path as AddItemByItemData with LimitedSlot ignored.
bool CharacterInventory::AddItemByItemDataNoLimit(const ItemData* item, int num, int numtag, int shortcut) {
  BumpUpdateCount();
  ItemManager* items = catalogue();
  if (!items || num < 1 || !item) return false;
  return AddEntry(items->CloneItemData(item), num, numtag, shortcut, Limit::Ignored);
}

bool CharacterInventory::AddItemByIndex(int index, int num, int numtag) {
  BumpUpdateCount();
  ItemManager* items = catalogue();
  if (!items || num < 1) return false;
  ItemData* entry = items->GetItem(index);
  if (!entry) return false;
  // A held stack is matched by catalogue index first. Without one, AddEntry looks again by ItemID
  // and tests the limits; a new entry starts with Shortcut -1, on no quick-bar slot.
  if (entry->Stack)
    if (ItemCollector* held = FirstWithIndex(index)) {
      held->Num = AddCounts(held->Num, num);
      return true;
    }
  return AddEntry(entry, num, numtag, -1, Limit::Checked);
}

bool CharacterInventory::AddItemByCollector(const ItemCollector* item) {
  if (!item) {
    // AddItemByItemData bumps the count itself, so the null path does it here: either way one call
    // bumps once.
    BumpUpdateCount();
    return false;
  }
  return AddItemByItemData(item->Item.get(), item->Num, item->NumTag, item->Shortcut);
}

bool CharacterInventory::AddItemByCollector(const ItemCollector* item, int num, int shortcut) {
  if (!item) {
    BumpUpdateCount();
    return false;
  }
  return AddItemByItemData(item->Item.get(), num, item->NumTag, shortcut);
}

bool CharacterInventory::AddItemByCollector(const ItemCollector* item, int num) {
  if (!item) {
    BumpUpdateCount();
    return false;
  }
  return AddItemByItemData(item->Item.get(), num, item->NumTag, item->Shortcut);
}

// Resolves the kind through CloneItemData and asks CanAdd, as the real add does. The ItemData
// overload tests the kind it was given, without that lookup.
bool CharacterInventory::AddItemTest(const ItemCollector* item, int num) const {
  ItemManager* items = catalogue();
  if (!items || !item || num < 1) return false;
  const ItemData* entry = items->CloneItemData(item->Item.get());
  return entry && CanAdd(*entry, num, Limit::Checked);
}

bool CharacterInventory::AddItemTest(const ItemData* itemdata, int num) const {
  if (!catalogue() || !itemdata || num < 1) return false;
  return CanAdd(*itemdata, num, Limit::Checked);
}

// ---- counting ----

int CharacterInventory::GetItemNum(const ItemData* itemdata) const {
  if (!catalogue() || !itemdata) return 0;
  const ItemCollector* held = FirstOfKind(itemdata->ItemID);
  // A non-stacking kind is spread over entries of 1, so three pieces held still give 1 here.
  return held ? held->Num : 0;
}

int CharacterInventory::GetItemNumByIndex(int index) const {
  if (!catalogue()) return 0;
  const ItemCollector* held = FirstWithIndex(index);
  return held ? held->Num : 0;
}

bool CharacterInventory::CheckItem(const ItemData* itemdata, int num) const {
  // Asking for none answers false, even when the item is held.
  if (num < 1) return false;
  return catalogue() && itemdata && FirstOfKind(itemdata->ItemID) && GetItemNum(itemdata) >= num;
}

bool CharacterInventory::CheckItemByIndex(int index, int num) const {
  if (num < 1) return false;
  return catalogue() && FirstWithIndex(index) && GetItemNumByIndex(index) >= num;
}

// ---- removing ----

int CharacterInventory::TakeFrom(int position, int num, bool logEmpty) {
  // The position helpers give -1 when they find nothing, which ends here as a take of 0.
  if (position < 0 || position >= static_cast<int>(Items.size())) return 0;
  // A shared handle, not a raw pointer: code run by RemoveEquipItemByIndex may drop the entry from
  // the list, and it must stay alive for the search that follows.
  std::shared_ptr<ItemCollector> entry = Items[static_cast<std::size_t>(position)];
  if (!entry) return 0;
  if (entry->Num < 1) {
    if (logEmpty) runtime().log().Info((entry->Item ? entry->Item->ItemName : std::string()) + " Is no more");
    return 0;
  }
  // Asking for 8 of 5 takes 5 and empties the entry; asking for 2 of 5 leaves 3, and the entry
  // keeps its place and its equipment.
  const int taken = std::min(entry->Num, num);
  entry->Num -= taken;
  if (entry->Num <= 0) {
    RemoveEquipItemByIndex(entry->Index);
    // Found again: taking the equipment off runs other code in between.
    const int at = Items.PositionOf(entry.get());
    if (at >= 0) Items.erase(Items.begin() + at);
  }
  return taken;
}

namespace {
int PositionOfKind(const ItemList& items, const std::string& itemid) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] && items[i]->Item && items[i]->Item->ItemID == itemid) return static_cast<int>(i);
  return -1;
}
int PositionOfIndex(const ItemList& items, int index) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] && items[i]->Item && items[i]->Index == index) return static_cast<int>(i);
  return -1;
}
}  // namespace

// Draws from one entry only: if the first of the kind holds 1 and num is 3, the result is 1.
// Callers must go by the returned count, not by num.
int CharacterInventory::TakeByItem(const ItemData* itemdata, int num) {
  BumpUpdateCount();
  if (!catalogue() || num < 1 || !itemdata) return 0;
  return TakeFrom(PositionOfKind(Items, itemdata->ItemID), num, true);
}

// Finds the entry by address, so of two equal pieces the one pointed at goes.
int CharacterInventory::TakeByCollector(const ItemCollector* itemcollector, int num) {
  BumpUpdateCount();
  if (!catalogue() || num < 1 || !itemcollector) return 0;
  return TakeFrom(Items.PositionOf(itemcollector), num, true);
}

bool CharacterInventory::RemoveItem(const ItemData* itemdata, int num) { return TakeByItem(itemdata, num) > 0; }

bool CharacterInventory::RemoveItemByCollector(const ItemCollector* itemcollector, int num) {
  return TakeByCollector(itemcollector, num) > 0;
}

// Here `index` is a catalogue index, compared with each entry's Index; in
// RemoveItemByCollectorIndex below it is a position in the list. Passing one for the other would
// take from the wrong entry.
bool CharacterInventory::RemoveItemByIndex(int index, int num) {
  BumpUpdateCount();
  if (!catalogue() || num < 1) return false;
  return TakeFrom(PositionOfIndex(Items, index), num, false) > 0;
}

bool CharacterInventory::RemoveItemByCollectorIndex(int index, int num) {
  BumpUpdateCount();
  if (!catalogue() || num < 1) return false;
  return TakeFrom(index, num, true) > 0;
}

void CharacterInventory::RemoveAllItem() {
  BumpUpdateCount();
  if (catalogue()) {
    // The list is emptied before any equipment comes off, so code that runs in between finds an
    // empty inventory. The local list keeps the entries alive until the loop is done.
    const ItemList held = std::move(Items);
    Items.clear();
    for (const auto& e : held)
      if (e) {
        // Whoever still holds a handle to this entry then reads a count of 0.
        e->Num = 0;
        RemoveEquipItemByIndex(e->Index);
      }
  }
  // Covers the case without a catalogue, and drops whatever was added while the equipment came
  // off.
  Items.clear();
}

// ---- moving and quick-bar slots ----

void CharacterInventory::CopyCollector(ItemCollector& item, const ItemCollector& source) {
  item.Active = source.Active;
  item.Index = source.Index;
  item.Item = source.Item;
  item.Num = source.Num;
  item.NumTag = source.NumTag;
  item.Shortcut = source.Shortcut;
}

// Swaps contents, not handles: a pointer to item1 keeps its place in the list but now describes
// what item2 held. InventoryIndex is left out of the copy because it belongs to the position.
void CharacterInventory::SwarpCollector(ItemCollector& item1, ItemCollector& item2) {
  ItemCollector first = item1;
  CopyCollector(item1, item2);
  CopyCollector(item2, first);
  BumpUpdateCount();
}

void CharacterInventory::PutCollector(const ItemCollector& item, int invindex) {
  putCollector(item.Item ? item.Item->ItemID : std::string(), invindex, item.Num, item.NumTag);
}

// Overwrites the entry in place, so handles to it stay valid and the list keeps its length. What
// it held is gone unless the caller saved it, as CmdPutCollector does. A missing slot or unknown
// ID changes no entry, though the count has been bumped by then.
void CharacterInventory::putCollector(const std::string& itemid, int invid, int num, int numtag) {
  BumpUpdateCount(2);
  ItemManager* items = catalogue();
  if (!items || invid < 0 || invid >= static_cast<int>(Items.size()) || !Items[static_cast<std::size_t>(invid)]) return;
  ItemData* entry = items->GetItemDataByID(itemid);
  if (!entry) return;
  ItemCollector& slot = *Items[static_cast<std::size_t>(invid)];
  slot.Item = entry;
  slot.Index = items->GetIndexByID(itemid);
  slot.Num = num;
  slot.NumTag = numtag;
  slot.Shortcut = -1;
}

void CharacterInventory::SwarpShortcut(ItemCollector& item1, ItemCollector& item2) {
  std::swap(item1.Shortcut, item2.Shortcut);
  BumpUpdateCount();
}

// Gives `shortcut` to the entry passed in and takes it from the others, so that no two entries
// share a quick-bar slot. With null, or an entry that is not in the list, the slot is just freed.
void CharacterInventory::DeleteShortcut(const ItemCollector* itemCollector, int shortcut) {
  for (const auto& e : Items) {
    if (!e) continue;
    if (e.get() == itemCollector) {
      e->Shortcut = shortcut;
    } else if (e->Shortcut == shortcut) {
      e->Shortcut = -1;
    }
  }
}

ItemCollector* CharacterInventory::GetItemByShortCutIndex(int index) const {
  for (const auto& e : Items)
    if (e && e->Item && e->Shortcut == index) return e.get();
  return nullptr;
}

// ---- starter items ----

void CharacterInventory::SetupStarterItem() {
  RemoveAllItem();
  int slot = 0;
  for (const ItemDataPackage& package : StarterItems) {
    if (package.item.empty()) continue;
    engine::GameObject* original = package.item.Get(runtime());
    if (!original) continue;
    AddItemByItemData(original->GetComponent<ItemData>(), package.Num, -1, slot);
    // Counts only the packages that resolve to an object: with a first, an empty and a third
    // package, the items get slots 0 and 1. A refused add still uses up its number.
    ++slot;
  }
  if (!Items.empty() && Items.front() && Items.front()->Index != -1 && Items.front()->Num > 0) {
    BumpUpdateCount();
    EquipItemByCollector(Items.front());
  }
}

// ---- server commands and their senders ----

CharacterInventory* CharacterInventory::TradePeer(const std::string& what) {
  if (!PeerTrade) {
    runtime().log().Info(what + " on " + gameObject().name() + " refused: no open trade");
    return nullptr;
  }
  // Only a peer with an ItemStocker has a reach to test, measured from this object's position on
  // the server; for other peers the open trade is enough.
  if (const ItemStocker* box = PeerTrade->GetComponent<ItemStocker>(); box && !box->InServerReach(transform().position())) {
    runtime().log().Info(what + " on " + gameObject().name() + " refused: too far from " + PeerTrade->gameObject().name());
    return nullptr;
  }
  return PeerTrade.get();
}

void CharacterInventory::HandOver(const std::string& itemid, int numtag, int num) {
  // The owner's list is on its client: what the server gives travels like a picked-up item.
  if (!character || num < 1) return;
  character->HandItemToOwner(itemid, numtag, num);
}

void CharacterInventory::CmdAddItemSync(std::string itemid, int num, int numtag, int shortcut) {
  // Where SendCommand returns false the call ends; what follows is the server's part. The other
  // commands here begin the same way.
  if (!SendCommand(&CharacterInventory::CmdAddItemSync, itemid, num, numtag, shortcut)) return;
  runtime().log().Info("***Reciev Trad from " + itemid);
  ItemManager* items = catalogue();
  ItemData* entry = items ? items->GetItemDataByID(itemid) : nullptr;
  if (!entry) return;
  if (num < 1) {
    runtime().log().Info("Trade add of " + itemid + " on " + gameObject().name() + " refused: count " +
                         std::to_string(num));
    return;
  }
  CharacterInventory* peer = TradePeer("Trade add of " + itemid);
  // The client took the items out of its list before it asked: a refusal gives them back.
  if (!peer || !peer->AddItemByItemData(entry, num, numtag, shortcut)) HandOver(itemid, numtag, num);
}

void CharacterInventory::CmdRemoveItemSync(int index, int num) {
  if (!SendCommand(&CharacterInventory::CmdRemoveItemSync, index, num)) return;
  CharacterInventory* peer = TradePeer("Trade removal");
  if (!peer) return;
  runtime().log().Info("Remove " + peer->gameObject().name() + " index " + std::to_string(index));
  const bool inside = index >= 0 && index < static_cast<int>(peer->Items.size());
  const std::shared_ptr<ItemCollector> entry = inside ? peer->Items[static_cast<std::size_t>(index)] : nullptr;
  if (num < 1 || !entry || !entry->Item) {
    runtime().log().Info("Trade removal on " + gameObject().name() + " refused: no entry " + std::to_string(index) +
                         " or count " + std::to_string(num));
    return;
  }
  // Exactly what left the box goes to the player, however stale the client's view was.
  const std::string itemid = entry->Item->ItemID;
  const int numtag = entry->NumTag;
  // TakeFrom does not bump the count, so it is done here. Its result is the real amount: asked for
  // 10 where the box holds 4, the player gets 4, and HandOver ignores a 0.
  peer->BumpUpdateCount();
  HandOver(itemid, numtag, peer->TakeFrom(index, num, true));
}

void CharacterInventory::CmdPutCollector(std::string itemid, int invid, int num, int numtag) {
  if (!SendCommand(&CharacterInventory::CmdPutCollector, itemid, invid, num, numtag)) return;
  ItemManager* items = catalogue();
  if (!items || !items->GetItemDataByID(itemid)) return;
  // A slot of nothing would keep an empty entry in the other inventory.
  if (num < 1) {
    runtime().log().Info("Trade put of " + itemid + " on " + gameObject().name() + " refused: count " +
                         std::to_string(num));
    return;
  }
  CharacterInventory* peer = TradePeer("Trade put of " + itemid);
  const bool inside = peer && invid >= 0 && invid < static_cast<int>(peer->Items.size()) &&
                      peer->Items[static_cast<std::size_t>(invid)];
  if (!inside) {
    // Without a peer, TradePeer has already logged the refusal; only a bad position still needs
    // its line.
    if (peer)
      runtime().log().Info("Trade put of " + itemid + " on " + gameObject().name() + " refused: no entry " +
                           std::to_string(invid));
    HandOver(itemid, numtag, num);
    return;
  }
  // What the slot held goes to the player before the slot takes the new kind.
  const ItemCollector old = *peer->Items[static_cast<std::size_t>(invid)];
  // `old` is a copy, so the new contents cannot change it. Putting 3 of one kind on a slot with 5
  // of another sends those 5 to the player and leaves 3 in the slot.
  if (old.Item) HandOver(old.Item->ItemID, old.NumTag, old.Num);
  peer->putCollector(itemid, invid, num, numtag);
  peer->BumpUpdateCount();
}

void CharacterInventory::CmdSwapPeerEntries(int first, int second) {
  if (!SendCommand(&CharacterInventory::CmdSwapPeerEntries, first, second)) return;
  CharacterInventory* peer = TradePeer("Trade swap");
  if (!peer) return;
  const int size = static_cast<int>(peer->Items.size());
  auto held = [&](int at) { return at >= 0 && at < size && peer->Items[static_cast<std::size_t>(at)]; };
  if (!held(first) || !held(second)) {
    runtime().log().Info("Trade swap on " + gameObject().name() + " refused: no entry " + std::to_string(first) +
                         " or " + std::to_string(second));
    return;
  }
  if (first == second) return;
  // Whole entries change places, so nothing is made or lost however stale the client's view.
  std::swap(peer->Items[static_cast<std::size_t>(first)], peer->Items[static_cast<std::size_t>(second)]);
  // The handles themselves moved, so a pointer to either entry keeps its contents, unlike after
  // SwarpCollector. The next Update renumbers InventoryIndex.
  peer->BumpUpdateCount();
}

// Bad requests end before the drop ledger is touched. Then come the rate limit, the cut to one
// stack, the spawn and last the cap on items lying in the world.
void CharacterInventory::CmdDropitem(std::string itemid, int numtag, int num, engine::Vector3 position,
                                     engine::Quaternion rotation) {
  if (!SendCommand(&CharacterInventory::CmdDropitem, itemid, numtag, num, position, rotation)) return;
  ItemManager* items = catalogue();
  ItemData* entry = items ? items->GetItemDataByID(itemid) : nullptr;
  if (!entry) return;
  if (num < 1 || !engine::math::IsFinite(position)) {
    runtime().log().Info("Drop of " + itemid + " from " + gameObject().name() + " dropped: bad count or place");
    return;
  }
  // An unusable rotation costs only the turn, while a position that is not finite has already
  // refused the drop.
  if (!CleanRotation(rotation)) rotation = engine::math::kIdentity;
  // Items appear beside the one who drops them, not wherever a client says.
  const engine::Vector3 here = transform().position();
  // A comparison with NaN is false and would keep the bad position, so the IsFinite test has to
  // come first. A drop 12 m away lands at the character, one 8 m away stays where it was asked
  // for.
  if (engine::math::Magnitude(position - here) > kDropReach) position = here;
  ServerSpawns* network = Borvek::Get().spawns.get();
  if (!network) return;
  const DropLimits& limits = network->serverDropLimits();
  // The ledger belongs to the owner's connection; objects without an identity share the key -1.
  DropLedger& ledger = network->dropLedger(identity() ? identity()->ownerConnectionId() : -1);
  const double now = runtime().time().realtimeSinceStartup();
  if (!ledger.TakeDrop(limits, now)) {
    // ShouldLog decides only about the log line; the drop is refused either way.
    if (ledger.ShouldLog(DropLedger::Limit::Rate, now))
      runtime().log().Info("Drops from " + gameObject().name() + " refused: more than " +
                           std::to_string(static_cast<int>(limits.dropsPerSecond)) + " a second");
    return;
  }
  // The client's inventory is its own: what it claims to drop is held to one stack.
  const int most = entry->Stack ? limits.stackCount : 1;
  if (num > most) {
    if (ledger.ShouldLog(DropLedger::Limit::Stack, now))
      runtime().log().Info("Drop of " + std::to_string(num) + " " + itemid + " from " + gameObject().name() +
                         " cut to " + std::to_string(most) + ": more than one stack");
    // The drop goes on with the smaller count: with a stackCount of 50, a claim of 80 spawns 50,
    // and a non-stacking kind spawns 1.
    num = most;
  }
  engine::GameObject* dropped = network->RequestSpawnItem(&entry->gameObject(), numtag, num, position, rotation);
  if (!dropped) return;
  // Recorded only after the spawn succeeded, so a failed one does not count as lying in the world.
  for (engine::GameObject* oldest : ledger.Record(limits, *dropped)) {
    if (!oldest) continue;
    if (ledger.ShouldLog(DropLedger::Limit::Live, now))
      runtime().log().Info("Oldest dropped item of " + gameObject().name() + " removed: more than " +
                           std::to_string(limits.liveDrops) + " lying in the world");
    engine::NetworkSystem::Of(runtime()).server().Destroy(*oldest);
  }
}

void CharacterInventory::AddItemByCollectorSync(const ItemCollector& item) {
  if (!item.Item) return;
  // Nothing leaves this client's list here. The caller has to take the items out itself, since a
  // refusal on the server hands them back.
  CmdAddItemSync(item.Item->ItemID, item.Num, item.NumTag, item.Shortcut);
}

void CharacterInventory::AddItemByCollectorSync(const ItemCollector& item, int num, int shortcut) {
  if (!item.Item) return;
  CmdAddItemSync(item.Item->ItemID, num, item.NumTag, shortcut);
}

void CharacterInventory::RemoveItemByCollectorSync(const ItemCollector* itemcollector, int num) {
  // A pointer means nothing on the server, so the entry travels as its position in this client's
  // view of the box. With no box or no match -1 is sent, and the command's range check refuses it.
  const int position = PeerTrade ? PeerTrade->Items.PositionOf(itemcollector) : -1;
  CmdRemoveItemSync(position, num);
}

void CharacterInventory::PutCollectorSync(const ItemCollector& item, int invindex) {
  if (!item.Item) return;
  CmdPutCollector(item.Item->ItemID, invindex, item.Num, item.NumTag);
}

void CharacterInventory::SwapPeerEntriesSync(const ItemCollector* first, const ItemCollector* second) {
  if (!PeerTrade || !first || !second) return;
  CmdSwapPeerEntries(PeerTrade->Items.PositionOf(first), PeerTrade->Items.PositionOf(second));
}

// ---- dropping ----

void CharacterInventory::DropItem(const ItemData* itemdata, int num, int numtag) {
  BumpUpdateCount();
  // Only what was really held goes to the world.
  const int taken = TakeByItem(itemdata, num);
  // Also covers a null itemdata, for which TakeByItem returns 0; the dereferences below rely on
  // that.
  if (taken < 1) return;
  const ItemData* entry = catalogue() ? catalogue()->CloneItemData(itemdata) : nullptr;
  const engine::Quaternion turn = entry ? entry->transform().rotation() : engine::math::kIdentity;
  CmdDropitem(itemdata->ItemID, numtag, taken, transform().position(), turn);
}

void CharacterInventory::DropItemByCollector(const ItemCollector* item, int num) {
  BumpUpdateCount();
  if (!item) return;
  // The entry may leave the list with the removal: keep what the command needs.
  const engine::Ref<ItemData> kind = item->Item;
  const int numtag = item->NumTag;
  const int taken = TakeByCollector(item, num);
  if (taken < 1 || !kind) return;
  // Dropper gives the place when it is set; farther than kDropReach from the character, the server
  // uses the character's own position instead.
  const engine::Vector3 at = Dropper ? Dropper->transform().position() : transform().position();
  CmdDropitem(kind->ItemID, numtag, taken, at, kind->transform().rotation());
}

// ---- per frame ----

void CharacterInventory::Update() {
  // The server forgets a trade with a box that is gone or that the player walked away from.
  if (isServer() && character && PeerTrade)
    if (const ItemStocker* box = PeerTrade->GetComponent<ItemStocker>(); box && !box->InServerReach(transform().position())) {
      runtime().log().Info("Trade of " + gameObject().name() + " with " + box->gameObject().name() + " ended: " +
                           std::to_string(engine::math::Magnitude(box->transform().position() - transform().position())) +
                           " m away");
      // From here on TradePeer refuses this player's trade commands until a box is linked again.
      PeerTrade = nullptr;
    }
  // Derived anew from the list order, so after a swap or a removal InventoryIndex is out of date
  // until this has run.
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (Items[i]) Items[i]->InventoryIndex = static_cast<int>(i);
  const float now = static_cast<float>(runtime().time().time());
  // With an UpdateDelay of 1, a text sent at 5.0 s is followed by the next in the first frame at
  // or after 6.0 s.
  if (isLocalPlayer() && IsReady && now >= updateTimeTmp + UpdateDelay) {
    CmdUpdateOtherInventory(GenStickerTextData(), UpdateCount);
    updateTimeTmp = now;
  }
  // Until IsReady is set, the synchronised text leads: the stickers are set up again whenever the
  // text generated here differs from it. This is not limited to the local player, so copies on
  // other clients follow as well.
  if (!IsReady && StickerTextData != GenStickerTextData()) ReSetupStickers(StickerTextData);
}

}  // namespace borvek
