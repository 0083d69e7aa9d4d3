/*
 * Resolves the item templates once into entries_ and answers from there. Awake writes each
 * identifier onto the item template, its first-person view and the object its tool places; Start
 * then registers the networked templates, so it needs Awake to have run. Lookups by identifier or
 * name go through FindIndex to an index and through GetItem to an entry, with -1 and null for no
 * match. The placing methods find the template the same way and have ServerSpawns build it.
 */
#include "game/items/item_manager.h"

#include <algorithm>

#include "engine/net/net_object.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "game/items/object_placing.h"
#include "game/items/server_spawns.h"
#include "game/items/spawnable_templates.h"
#include "game/shared/borvek.h"

namespace borvek {

void ItemManager::Awake() {
  entries_.clear();
  for (std::size_t i = 0; i < ItemsList.size(); ++i) {
    engine::GameObject* original = ItemsList[i].Get(runtime());
    ItemData* entry = original ? original->GetComponent<ItemData>() : nullptr;
    // Stored even when null, so later kinds keep their positions: if entry 1 fails, entry 2 is
    // still "BK2" with the default Suffix.
    entries_.emplace_back(entry);
    if (!entry) {
      runtime().log().Error("Item catalogue entry " + std::to_string(i) + " names no item template");
      continue;
    }
    // Stored texts name items by this order.
    entry->ItemID = Suffix + std::to_string(i);
    if (!entry->ItemFPS.empty())
      if (engine::GameObject* view = entry->ItemFPS.Get(runtime()))
        view->GetComponent<FPSItemEquipment>()->ItemID = entry->ItemID;
    // A built object knows its kind from the template on.
    if (engine::GameObject* placed = PlacedTemplate(entry))
      if (auto* placing = placed->GetComponent<ObjectPlacing>()) placing->ItemID = entry->ItemID;
  }
}

// Follows the kind to its first-person view, the placing tool on that view and the template the
// tool names; a missing link gives null, which callers take as nothing to place.
engine::GameObject* ItemManager::PlacedTemplate(const ItemData* entry) const {
  if (!entry || entry->ItemFPS.empty()) return nullptr;
  engine::GameObject* view = entry->ItemFPS.Get(runtime());
  const FPSItemEquipment::Makes tool = view ? PlacingToolOf(*view) : FPSItemEquipment::Makes{};
  return tool.object && !tool.object->empty() ? tool.object->Get(runtime()) : nullptr;
}

void ItemManager::RegisterSpawnable(engine::GameObject& original) {
  ServerSpawns* network = Borvek::Get().spawns.get();
  // A template without a NetObject is not a networked object and is passed over.
  if (!network || !original.GetComponent<engine::NetObject>()) return;
  // A session that is already running registered its templates when it started.
  MakeSpawnable(original);
}

void ItemManager::Start() {
  if (!Borvek::Get().spawns) return;
  for (const engine::Ref<ItemData>& entry : entries_) {
    if (!entry) continue;
    RegisterSpawnable(entry->gameObject());
    // What the kind's tools build and throw is spawned on every client too.
    if (engine::GameObject* placed = PlacedTemplate(entry.get())) RegisterSpawnable(*placed);
    // Throwing tools sit on the first-person view, so a kind without one has nothing more to
    // register.
    if (entry->ItemFPS.empty()) continue;
    engine::GameObject* view = entry->ItemFPS.Get(runtime());
    if (const FPSItemEquipment::Makes thrower = view ? ThrowingToolOf(*view) : FPSItemEquipment::Makes{};
        thrower.object && !thrower.object->empty())
      if (engine::GameObject* thrown = thrower.object->Get(runtime())) RegisterSpawnable(*thrown);
  }
}

engine::GameObject* ItemManager::PlacingObject(const std::string& itemid, engine::Vector3 position,
                                               engine::Vector3 normal) {
  engine::GameObject* original = PlacedTemplate(GetItemDataByID(itemid));
  ServerSpawns* network = Borvek::Get().spawns.get();
  if (!original || !network) return nullptr;
  engine::GameObject* placed = network->RequestSpawnObject(original, position, engine::math::kIdentity);
  auto* placing = placed ? placed->GetComponent<ObjectPlacing>() : nullptr;
  // An object without ObjectPlacing is returned as spawned, neither turned nor given an
  // identifier.
  if (!placing) return placed;
  // A zero normal has no direction and a non-finite one would spoil the rotation; either way the
  // object keeps the identity rotation it was spawned with.
  if (engine::math::Magnitude(normal) > 0 && engine::math::IsFinite(normal))
    placed->transform().SetRotation(engine::math::LookRotation(engine::math::Normalized(normal)));
  placing->SetItemID(itemid);
  return placed;
}

engine::GameObject* ItemManager::DirectPlacingObject(const std::string& itemid, const std::string& itemuid,
                                                     engine::Vector3 position, engine::Quaternion rotation) {
  const ItemData* entry = GetItemDataByID(itemid);
  // Both log lines come before the null check, so a failed restore shows whether the item or its
  // placed object was not found.
  runtime().log().Info("Placing again " + itemid + ": " + (entry ? entry->ItemName : std::string("no such item")));
  engine::GameObject* original = PlacedTemplate(entry);
  runtime().log().Info("Placing again " + itemid + ": " + (original ? original->name() : std::string("no placed object")));
  ServerSpawns* network = Borvek::Get().spawns.get();
  if (!original || !network) return nullptr;
  engine::GameObject* placed = network->RequestSpawnObject(original, position, rotation);
  if (!placed) return nullptr;
  if (auto* placing = placed->GetComponent<ObjectPlacing>()) {
    // The saved rotation already went into the spawn; only the kind and the saved unique
    // identifier remain to be set.
    placing->SetItemID(itemid);
    placing->SetItemUID(itemuid);
  }
  return placed;
}

// Empty entries are skipped, so match gets a real item each time. When two kinds share a name, the
// lower index wins.
template <class Match>
int ItemManager::FindIndex(Match match) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (const ItemData* entry = entries_[i].get(); entry && match(*entry)) return static_cast<int>(i);
  return -1;
}

ItemData* ItemManager::GetItem(int index) const {
  // Also absorbs the -1 of a failed search, which lets the identifier and name lookups pass their
  // result on unchecked. An index in range can still give null when its template did not resolve.
  if (index < 0 || index >= Count()) return nullptr;
  return entries_[static_cast<std::size_t>(index)].get();
}

int ItemManager::GetIndexByID(const std::string& itemid) const {
  return FindIndex([&](const ItemData& e) { return e.ItemID == itemid; });
}

int ItemManager::GetIndexByName(const std::string& itemname) const {
  return FindIndex([&](const ItemData& e) { return e.ItemName == itemname; });
}

// Compares identifiers, not pointers, so a world item finds the catalogue entry of its kind. An
// item whose ItemID is still empty gives -1, as catalogue identifiers end in a number.
int ItemManager::GetItemIndexByItemData(const ItemData* item) const {
  return item ? GetIndexByID(item->ItemID) : -1;
}

ItemData* ItemManager::GetItemDataByID(const std::string& itemid) const { return GetItem(GetIndexByID(itemid)); }

ItemData* ItemManager::GetItemDataByName(const std::string& itemname) const {
  return GetItem(GetIndexByName(itemname));
}

// The result is the shared entry, so a change made through it reaches every holder of that kind.
ItemData* ItemManager::CloneItemData(const ItemData* item) const {
  return item ? GetItemDataByID(item->ItemID) : nullptr;
}

// Despite the name it takes an identifier such as "BK4", not a bare index.
ItemData* ItemManager::CloneItemDataByIndex(const std::string& itemID) const { return GetItemDataByID(itemID); }

}  // namespace borvek
