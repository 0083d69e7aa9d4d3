#include "game/items/item_manager.h"

#include <algorithm>

#include "engine/net/network_identity.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "game/core/game_network.h"
#include "game/shared/borvek.h"

namespace borvek {

void ItemManager::Awake() {
  entries_.clear();
  for (std::size_t i = 0; i < ItemsList.size(); ++i) {
    engine::GameObject* original = ItemsList[i].Get(runtime());
    ItemData* entry = original ? original->GetComponent<ItemData>() : nullptr;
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
  }
}

void ItemManager::Start() {
  GameNetwork* network = Borvek::Get().gameNetwork.get();
  if (!network) return;
  for (const engine::Ref<ItemData>& entry : entries_) {
    if (!entry || !entry->GetComponent<engine::NetworkIdentity>()) continue;
    engine::GameObject& original = entry->gameObject();
    const bool listed = std::any_of(network->spawnableTemplates.begin(), network->spawnableTemplates.end(),
                                    [&](const auto& ref) { return ref.name() == original.name(); });
    if (!listed) network->spawnableTemplates.emplace_back(original.name());
    // A session that is already running registered its templates when it started.
    network->network().RegisterTemplate(original);
  }
}

template <class Match>
int ItemManager::FindIndex(Match match) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (const ItemData* entry = entries_[i].get(); entry && match(*entry)) return static_cast<int>(i);
  return -1;
}

ItemData* ItemManager::GetItem(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return entries_[static_cast<std::size_t>(index)].get();
}

int ItemManager::GetIndexByID(const std::string& itemid) const {
  return FindIndex([&](const ItemData& e) { return e.ItemID == itemid; });
}

int ItemManager::GetIndexByName(const std::string& itemname) const {
  return FindIndex([&](const ItemData& e) { return e.ItemName == itemname; });
}

int ItemManager::GetItemIndexByItemData(const ItemData* item) const {
  return item ? GetIndexByID(item->ItemID) : -1;
}

ItemData* ItemManager::GetItemDataByID(const std::string& itemid) const { return GetItem(GetIndexByID(itemid)); }

ItemData* ItemManager::GetItemDataByName(const std::string& itemname) const {
  return GetItem(GetIndexByName(itemname));
}

ItemData* ItemManager::CloneItemData(const ItemData* item) const {
  return item ? GetItemDataByID(item->ItemID) : nullptr;
}

ItemData* ItemManager::CloneItemDataByIndex(const std::string& itemID) const { return GetItemDataByID(itemID); }

}  // namespace borvek
