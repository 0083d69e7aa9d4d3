#include "game/items/register_items.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "game/items/item_manager.h"
#include "game/items/item_sticker.h"

namespace borvek {

namespace {

void ItemDataFields(engine::data::Fields<ItemData>& f) {
  f.Add("ImageSprite", &ItemData::ImageSprite);
  f.Add("ItemName", &ItemData::ItemName);
  f.Add("Description", &ItemData::Description);
  f.Add("Price", &ItemData::Price);
  f.Add("Stack", &ItemData::Stack);
  f.Add("ItemFPS", &ItemData::ItemFPS);
  f.Add("ItemEquip", &ItemData::ItemEquip);
  f.Add("Quantity", &ItemData::Quantity);
  f.Add("NumTag", &ItemData::NumTag);
  f.Add("AddHud", &ItemData::AddHud);
  f.Add("removeitem", &ItemData::removeitem);
  f.Add("ignore", &ItemData::ignore);
  f.Add("infinity", &ItemData::infinity);
  f.Add("inventory", &ItemData::inventory);
}

void InventoryFields(engine::data::Fields<CharacterInventory>& f) {
  f.Records("StarterItems", &CharacterInventory::StarterItems, [](engine::data::Fields<ItemDataPackage>& r) {
    r.Add("item", &ItemDataPackage::item);
    r.Add("Num", &ItemDataPackage::Num);
  });
  f.Add("Limited", &CharacterInventory::Limited);
  f.Add("LimitedSlot", &CharacterInventory::LimitedSlot);
  f.Add("Dropper", &CharacterInventory::Dropper);
  f.Add("DefaultHand", &CharacterInventory::DefaultHand);
  f.Add("FPSItemView", &CharacterInventory::FPSItemView);
  f.Add("UpdateDelay", &CharacterInventory::UpdateDelay);
}

void RegisterOnce() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<ItemData>("ItemData", ItemDataFields);
  Register<ItemManager>("ItemManager", [](Fields<ItemManager>& f) {
    f.Add("ItemsList", &ItemManager::ItemsList);
    f.Add("Suffix", &ItemManager::Suffix);
  });
  Register<ItemSticker>("ItemSticker", [](Fields<ItemSticker>& f) {
    f.Enum("equipType", &ItemSticker::equipType,
           {{"None", EquipType::None},
            {"Weapon", EquipType::Weapon},
            {"Head", EquipType::Head},
            {"Armor", EquipType::Armor},
            {"BackPack", EquipType::BackPack},
            {"Foot", EquipType::Foot},
            {"FPSItemView", EquipType::FPSItemView}});
    f.Add("Primary", &ItemSticker::Primary);
    f.Add("RotationOffset", &ItemSticker::RotationOffset);
  });
  Register<CharacterInventory>("CharacterInventory", InventoryFields);
}

}  // namespace

void RegisterItemComponents() {
  static std::once_flag once;
  std::call_once(once, RegisterOnce);
}

}  // namespace borvek
