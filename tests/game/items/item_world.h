#pragma once
// One runtime with a small item catalogue made in code and a character-like object carrying
// an inventory, for the list operations and texts that run on one machine.
//
// Catalogue: BK0 "Wood" (stacks), BK1 "Stone" (stacks), BK2 "Knife" (one entry per unit),
// BK3 "Rope" (stacks).
#include <string>
#include <vector>

#include "engine/net/net_object.h"
#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "game/items/item_manager.h"
#include "game/shared/borvek.h"

namespace borvek::test {

class ItemWorld {
 public:
  explicit ItemWorld(std::vector<std::string> catalogue = {"Wood", "Stone", "Knife", "Rope"}) : scope_(runtime) {
    runtime.log().SetCapture(true);
    runtime.log().SetEcho(false);
    runtime.CreateScene("World");
    for (const std::string& name : catalogue) MakeKind(name, name != "Knife");
    engine::GameObject& managers = runtime.CreateObject("Managers");
    managers.SetActive(false);
    items = &managers.AddComponent<ItemManager>();
    for (const std::string& name : catalogue) items->ItemsList.emplace_back(name);
    managers.SetActive(true);
    Borvek::Get().itemManager = items;
    engine::GameObject& owner = runtime.CreateObject("Player");
    inventory = &owner.AddComponent<CharacterInventory>();
    runtime.Step(1.0f / 60);
  }

  ItemData& MakeKind(const std::string& name, bool stack) {
    engine::GameObject& original = runtime.CreateTemplate(name);
    original.AddComponent<engine::NetObject>();
    auto& item = original.AddComponent<ItemData>();
    item.ItemName = name;
    item.Stack = stack;
    return item;
  }

  ItemData* Kind(const std::string& id) const { return items->GetItemDataByID(id); }
  ItemCollector& Entry(int position) const { return *inventory->Items.at(static_cast<std::size_t>(position)); }
  int Entries() const { return static_cast<int>(inventory->Items.size()); }

  engine::Runtime runtime;
  ItemManager* items = nullptr;
  CharacterInventory* inventory = nullptr;

 private:
  engine::Runtime::Scope scope_;
};

}  // namespace borvek::test
