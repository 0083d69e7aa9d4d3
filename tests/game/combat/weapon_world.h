#pragma once
// The shipped Survivor on a flat floor (not networked) with a small catalogue made in code:
// "Gun" (a firearm built by the test), "Gun ammo". The gun is taken from an inventory entry
// the way the quick bar equips it, so the held view is bound to its entry.
#include <memory>
#include <string>

#include "../motion/player_world.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/fps_weapon_equipment.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "game/items/item_manager.h"
#include "game/shared/borvek.h"

namespace borvek::test {

struct WeaponWorld : PlayerWorld {
  WeaponWorld() {
    engine::GameObject& view = runtime.CreateTemplate("GunView");
    gunTemplate = &view.AddComponent<FPSWeaponEquipment>();
    gunTemplate->ItemUsed = engine::TemplateRef<ItemData>("Gun ammo");
    engine::GameObject& tracer = runtime.CreateTemplate("Tracer");
    tracer.AddComponent<engine::MeshRenderer>();
    Kind("Gun", false).ItemFPS = engine::TemplateRef<FPSItemEquipment>("GunView");
    Kind("Gun ammo", true);
    engine::GameObject& managers = runtime.CreateObject("Catalogue");
    managers.SetActive(false);
    auto& items = managers.AddComponent<ItemManager>();
    items.ItemsList = {engine::TemplateRef<ItemData>("Gun"), engine::TemplateRef<ItemData>("Gun ammo")};
    managers.SetActive(true);
    Borvek::Get().itemManager = &items;
    inventory = character->inventory.get();
  }
  ItemData& Kind(const std::string& name, bool stack) {
    auto& item = runtime.CreateTemplate(name).AddComponent<ItemData>();
    item.ItemName = name;
    item.Stack = stack;
    return item;
  }
  ItemData* Item(const std::string& name) { return runtime.FindTemplate(name)->GetComponent<ItemData>(); }
  // Adds a gun entry with `numtag` and `spare` cartridges, equips it and lets it start.
  FPSWeaponEquipment* Equip(int numtag, int spare) {
    inventory->AddItemByItemData(Item("Gun"), 1, numtag, 0);
    if (spare > 0) inventory->AddItemByItemData(Item("Gun ammo"), spare, -1, -1);
    entry = inventory->Items.front();
    inventory->EquipItemByCollector(entry);
    Frames(1);
    return dynamic_cast<FPSWeaponEquipment*>(inventory->FPSEquipment.get());
  }

  FPSWeaponEquipment* gunTemplate = nullptr;
  CharacterInventory* inventory = nullptr;
  std::shared_ptr<ItemCollector> entry;
};

}  // namespace borvek::test
