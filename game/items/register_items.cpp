/*
 * Ties the item components and their data-file field names to C++ members. RegisterItemComponents
 * is the one entry point and runs RegisterOnce a single time; that registers some types itself and
 * leaves drops, crafting, boxes and consumables to a helper each. Larger or shared field lists are
 * functions of their own, the others are lambdas beside their type. The quoted names are what data
 * files must spell, so renaming a member is harmless while changing its string is not. Members
 * that hold running state are mostly left out and keep their C++ defaults.
 */
#include "game/items/register_items.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/items/blocker_place.h"
#include "game/items/character_inventory.h"
#include "game/items/character_item_droper.h"
#include "game/items/consumable_effects.h"
#include "game/items/craft_manager.h"
#include "game/items/item_backpack.h"
#include "game/items/item_cooker.h"
#include "game/items/item_crafter_manager.h"
#include "game/items/item_data.h"
#include "game/items/item_drop_after_dead.h"
#include "game/items/item_equipment.h"
#include "game/items/item_manager.h"
#include "game/items/item_markers.h"
#include "game/items/item_shop.h"
#include "game/items/item_sticker.h"
#include "game/items/lot_container.h"
#include "game/items/object_placing.h"
#include "game/items/object_trigger.h"
#include "game/items/placing_area.h"
#include "game/items/item_stocker.h"
#include "game/items/seed_up.h"

namespace borvek {

namespace {

// Shared by ItemSticker and ItemEquipment, so a slot has the same spelling on the anchor and on
// the item shown there. At namespace scope the list's backing array lives as long as the program,
// and the lambdas below can use it without a capture.
const std::initializer_list<std::pair<const char*, EquipType>> kEquipTypes = {
    {"None", EquipType::None},         {"Weapon", EquipType::Weapon}, {"Head", EquipType::Head},
    {"Armor", EquipType::Armor},       {"BackPack", EquipType::BackPack}, {"Foot", EquipType::Foot},
    {"FPSItemView", EquipType::FPSItemView}};

// ItemID, by which stacks of a kind are recognised, is not among these fields, so a data file
// cannot set it through this list.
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

// Only the setup is listed. Items, UpdateCount and PeerTrade change during play and have no data
// name.
void InventoryFields(engine::data::Fields<CharacterInventory>& f) {
  // A nested record list: each entry is an item reference with a count. A storage box adds these
  // only when nothing is stored under its key, and skips entries whose item is empty.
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

void RegisterDrops() {
  using engine::data::Fields;
  using engine::data::Register;
  // Adds no field of its own and takes over those of ItemData, which RegisterOnce registers before
  // it calls this function.
  Register<ItemBackpack>("ItemBackpack", [](Fields<ItemBackpack>& f) { f.Inherit<ItemData>(); });
  Register<CharacterItemDroper>("CharacterItemDroper", [](Fields<CharacterItemDroper>& f) {
    f.Add("Backpack", &CharacterItemDroper::Backpack);
    f.Add("Point", &CharacterItemDroper::Point);
  });
  Register<LotContainer>("LotContainer", [](Fields<LotContainer>& f) {
    f.Add("Backpack", &LotContainer::Backpack);
    // The text goes to the spawned backpack exactly as written here, so it must be in the
    // inventory text format.
    f.Add("itemdata", &LotContainer::itemdata);
  });
  Register<ItemDropAfterDead>("ItemDropAfterDead", [](Fields<ItemDropAfterDead>& f) {
    f.Add("DropRate", &ItemDropAfterDead::DropRate);
    f.Add("Item", &ItemDropAfterDead::Item);
    f.Add("DropNum", &ItemDropAfterDead::DropNum);
    f.Add("Offset", &ItemDropAfterDead::Offset);
  });
  Register<ItemUp>("ItemUp", [](Fields<ItemUp>& f) { f.Add("startpos", &ItemUp::startpos); });
  // Registered by name alone, with no field for data to set.
  Register<ItemPickup>("ItemPickup");
}

// One layout for a recipe wherever it appears: ItemCraftList and ItemMixes both use it, so a field
// added here reaches crafting and cooking together. ItemNeeds is a record list inside the record,
// and an ingredient whose Item stays empty is skipped when a recipe is checked.
void RecipeFields(engine::data::Fields<ItemCrafter>& r) {
  r.Add("ItemResult", &ItemCrafter::ItemResult);
  r.Add("NumResult", &ItemCrafter::NumResult);
  r.Records("ItemNeeds", &ItemCrafter::ItemNeeds, [](engine::data::Fields<ItemNeeded>& n) {
    n.Add("Item", &ItemNeeded::Item);
    n.Add("Num", &ItemNeeded::Num);
  });
  r.Add("CraftTime", &ItemCrafter::CraftTime);
  r.Add("ItemType", &ItemCrafter::ItemType);
}

void RegisterCrafting() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<ItemCrafterManager>("ItemCrafterManager", [](Fields<ItemCrafterManager>& f) {
    f.Records("ItemCraftList", &ItemCrafterManager::ItemCraftList, RecipeFields);
  });
  Register<ItemCooker>("ItemCooker", [](Fields<ItemCooker>& f) {
    f.Records("ItemMixes", &ItemCooker::ItemMixes, RecipeFields);
    f.Add("UpdateInterval", &ItemCooker::UpdateInterval);
  });
  Register<CraftManager>("CraftManager", [](Fields<CraftManager>& f) {
    f.Add("CraftPanels", &CraftManager::CraftPanels);
    f.Add("CraftActive", &CraftManager::CraftActive);
  });
  // The order of Items is also the order of the rows on screen.
  Register<ItemShop>("ItemShop", [](Fields<ItemShop>& f) { f.Add("Items", &ItemShop::Items); });
}

// Storage boxes and the destructible treasure box.
void RegisterBoxes() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<ItemStocker>("ItemStocker", [](Fields<ItemStocker>& f) {
    // Holds only until Start, which replaces it with the ItemUID when the box has an
    // ObjectPlacing. Without one the contents are neither loaded nor saved.
    f.Add("StockID", &ItemStocker::StockID);
    // In world units, measured from the box to the character's position plus Offset. At the
    // default of 2 the screen closes beyond 2, while the server accepts trades up to 3 because of
    // its slack; the server's measure does not add Offset.
    f.Add("DistanceLimit", &ItemStocker::DistanceLimit);
    f.Add("Offset", &ItemStocker::Offset);
    f.Add("ActiveText", &ItemStocker::ActiveText);
    // These flags choose the screen that opens. They are tested one by one, not as alternatives,
    // so a box with two set opens both in turn; with none set it opens the plain container screen.
    f.Add("CraftTrade", &ItemStocker::CraftTrade);
    f.Add("FadTrade", &ItemStocker::FadTrade);
    f.Add("GenTrade", &ItemStocker::GenTrade);
    f.Add("ShipTrade", &ItemStocker::ShipTrade);
    f.Add("Utilizer", &ItemStocker::Utilizer);
  });
}

// Consumable effects, seeds and objects a player uses in the world.
void RegisterConsumables() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<ApplyFood>("ApplyFood", [](Fields<ApplyFood>& f) {
    f.Add("FoodPlus", &ApplyFood::FoodPlus);
    f.Add("DrinkPlus", &ApplyFood::DrinkPlus);
    f.Add("HealthPlus", &ApplyFood::HealthPlus);
  });
  Register<FuelApplying>("FuelApplying", [](Fields<FuelApplying>& f) {
    f.Add("FuelPlus", &FuelApplying::FuelPlus);
    f.Add("MinDistance", &FuelApplying::MinDistance);
    f.Add("ItemUsed", &FuelApplying::ItemUsed);
  });
  Register<SeedUp>("SeedUp", [](Fields<SeedUp>& f) {
    // Compared with a sum of fixed time steps, so it is in seconds of game time.
    f.Add("TimeSeed", &SeedUp::TimeSeed);
    f.Add("foliage", &SeedUp::foliage);
    // The catalogue item written into the grown plant's ObjectPlacing, not the seed's own.
    f.Add("ItemID", &SeedUp::ItemID);
  });
  Register<ObjectTrigger>("ObjectTrigger", [](Fields<ObjectTrigger>& f) { f.Add("Hint", &ObjectTrigger::Hint); });
}

void RegisterOnce() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<ItemData>("ItemData", ItemDataFields);
  Register<ItemManager>("ItemManager", [](Fields<ItemManager>& f) {
    f.Add("ItemsList", &ItemManager::ItemsList);
    f.Add("Suffix", &ItemManager::Suffix);
  });
  // ItemIndex is left out, so an anchor starts at its default of -1, which means empty.
  Register<ItemSticker>("ItemSticker", [](Fields<ItemSticker>& f) {
    f.Enum("equipType", &ItemSticker::equipType, kEquipTypes);
    f.Add("Primary", &ItemSticker::Primary);
    f.Add("RotationOffset", &ItemSticker::RotationOffset);
  });
  // The shown item's slot decides its anchor; its effects come with the combat equipment.
  Register<ItemEquipment>("ItemEquipment",
                          [](Fields<ItemEquipment>& f) { f.Enum("itemType", &ItemEquipment::itemType, kEquipTypes); });
  Register<CharacterInventory>("CharacterInventory", InventoryFields);
  RegisterDrops();
  RegisterCrafting();
  RegisterBoxes();
  RegisterConsumables();
  Register<ObjectPlacing>("ObjectPlacing", [](Fields<ObjectPlacing>& f) {
    f.Add("ItemID", &ObjectPlacing::ItemID);
    f.Add("ItemData", &ObjectPlacing::ItemData);
    // A box whose data sets this keeps it as its storage key; an empty one gets a generated
    // identifier at start. Two boxes given the same text would share one stored entry.
    f.Add("ItemUID", &ObjectPlacing::ItemUID);
  });
  Register<PlacingArea>("PlacingArea", [](Fields<PlacingArea>& f) {
    f.Add("Snap", &PlacingArea::Snap);
    // The member starts as a list holding one empty key, which matches a tool that also lists the
    // empty key.
    f.Add("KeyPair", &PlacingArea::KeyPair);
  });
  Register<BlockerPlace>("BlockerPlace", [](Fields<BlockerPlace>& f) {
    f.Add("rend", &BlockerPlace::rend);
    f.Add("green", &BlockerPlace::green);
    f.Add("red", &BlockerPlace::red);
    f.Add("playerbuild", &BlockerPlace::playerbuild);
  });
}

}  // namespace

void RegisterItemComponents() {
  static std::once_flag once;
  // Later calls return at once, and a call from another thread waits until the first has finished,
  // so no caller goes on with half the types registered.
  std::call_once(once, RegisterOnce);
}

}  // namespace borvek
