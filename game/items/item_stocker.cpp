#include "game/items/item_stocker.h"

#include "game/items/stock_screens.h"

#include <unordered_set>

#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "game/items/object_placing.h"
#include "game/shared/looked_at.h"

namespace borvek {

ItemStocker::ItemStocker() {
  Receive("GetInfo", &ItemStocker::GetInfo);
  Receive("Pickup", &ItemStocker::Pickup);
}

// ---- synchronised values ----

void ItemStocker::NetworkDataText(const std::string& value) {
  SetSyncValue(DataText, value, 1, [this](std::string text) { OnStockChanged(std::move(text)); });
}

void ItemStocker::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 1)(DataText);
}

void ItemStocker::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::SyncReader(reader, initialState, 1)(DataText, [this](std::string text) { OnStockChanged(std::move(text)); });
}

void ItemStocker::OnStockChanged(std::string datatext) {
  DataText = std::move(datatext);
  // A host's list already is what its own text says.
  if (inventory && inventory->GetItemDataText() == DataText) return;
  GetUpdateStock();
}

// ---- contents ----

namespace {
// Whether reading the list's own text back would give the same list: no empty entries and no
// second entry of a stacking kind.
bool ListAsTextGivesIt(const CharacterInventory& inventory) {
  std::unordered_set<std::string> stacked;
  for (const auto& entry : inventory.Items) {
    if (!entry || !entry->Item || entry->Num < 1) return false;
    if (entry->Item->Stack && !stacked.insert(entry->Item->ItemID).second) return false;
  }
  return true;
}
}  // namespace

void ItemStocker::GetUpdateStock() {
  if (inventory) inventory->SetItemsFromText(DataText);
}

void ItemStocker::UpdateStock() {
  if (!isServer() && isNetworked()) return;
  if (inventory) NetworkDataText(inventory->GetItemDataText());
}

void ItemStocker::SaveStock() {
  if (!inventory) return;
  // The server's own list is rebuilt from its text as every client's is (the text merges
  // stacks and drops empty entries), so positions in trade commands name the same entries
  // everywhere, with a local client or without one.
  std::string text = inventory->GetItemDataText();
  if (!ListAsTextGivesIt(*inventory)) {
    inventory->SetItemsFromText(text);
    text = inventory->GetItemDataText();
  }
  NetworkDataText(text);
  if (lot) lot->SetLeftItems(DataText);
  engine::Settings(runtime()).SetString(StockID, DataText);
  // An operator following a match sees what goes into and out of each box.
  if (runtime().application().isVerbose()) runtime().log().Info("Box " + StockID + " holds " + DataText);
}

void ItemStocker::LoadStock() { Load(false); }

void ItemStocker::LoadStarterContents() {
  // What the template gives a box that was never saved.
  for (const ItemDataPackage& package : inventory->StarterItems) {
    if (package.item.empty()) continue;
    engine::GameObject* original = package.item.Get(runtime());
    if (const ItemData* item = original ? original->GetComponent<ItemData>() : nullptr)
      inventory->AddItemByItemDataNoLimit(item, package.Num, -1, -1);
  }
}

void ItemStocker::Load(bool serverOnly) {
  if (serverOnly && isNetworked() && !isServer()) return;
  if (!inventory) return;
  engine::SettingsStore& store = engine::Settings(runtime());
  if (!store.HasKey(StockID)) {
    LoadStarterContents();
    stockLoaded = true;
    NetworkDataText(inventory->GetItemDataText());
    if (lot) lot->SetLeftItems(DataText);
    store.SetString(StockID, DataText);
  } else {
    inventory->SetItemsFromText(store.GetString(StockID));
    stockLoaded = true;
    if (runtime().application().isVerbose())
      runtime().log().Info("Box " + StockID + " holds " + inventory->GetItemDataText() + " as it was stored");
  }
}

// ---- interaction ----

void ItemStocker::GetInfo() { ShowLookedAtInfo(runtime(), ActiveText); }

void ItemStocker::Pickup(CharacterLink* character) {
  if (!character) return;
  character->CharacterComponent().gameObject().SendMessage("PickupStockCallback", this);
}

void ItemStocker::OnExit() { CloseScreen(); }

void ItemStocker::PickUpStock(CharacterLink* character) {
  CharacterInventory* carried = character ? character->CarriedInventory() : nullptr;
  if (character && character->Life().Mine() && carried && inventory) {
    carried->PeerTrade = inventory;
    GetUpdateStock();
    engine::Log& log = runtime().log();
    StockScreens* screens = StockScreens::Of(runtime());
    auto open = [&](StockScreens::Page page, const char* line) {
      log.Info(line);
      if (screens) screens->OpenStockScreen(page, inventory.get(), "Stock");
    };
    using Page = StockScreens::Page;
    if (CraftTrade) open(Page::Printer, "3dPrinter");
    if (FadTrade) open(Page::Food, "OpenFAD");
    if (GenTrade) open(Page::Generator, "OpenGen");
    if (ShipTrade) open(Page::Ship, "OpenShip");
    if (Utilizer) open(Page::Utilizer, "OpenUtilizer");
    if (!CraftTrade && !FadTrade && !GenTrade && !ShipTrade && !Utilizer) open(Page::Container, "Container");
  }
  characterTemp = character ? Provided<CharacterLink>::Of(&character->CharacterComponent()) : nullptr;
}

void ItemStocker::CloseScreen() {
  // Only the device that opened the box has its screens open.
  if (characterTemp && characterTemp->Life().Mine())
    if (StockScreens* screens = StockScreens::Of(runtime())) screens->CloseStockScreens();
  if (CharacterInventory* carried = characterTemp ? characterTemp->CarriedInventory() : nullptr) carried->PeerTrade = nullptr;
  ShowInfo = false;
  characterTemp = nullptr;
}

bool ItemStocker::InServerReach(const engine::Vector3& who) const {
  return engine::math::Magnitude(transform().position() - who) <= DistanceLimit + kServerReachSlack;
}

// ---- lifecycle ----

void ItemStocker::Start() {
  placing = GetComponent<ObjectPlacing>();
  inventory = GetComponent<CharacterInventory>();
  lot = FindProvided<Mortal>(gameObject());
  if (!placing) {
    runtime().log().Error("Storage box " + gameObject().name() + " has no ObjectPlacing: its contents are not kept");
    return;
  }
  const bool decides = isServer() || !isNetworked();
  // Every box with an empty identifier would share the key "".
  if (placing->ItemUID.empty() && decides) placing->SetItemUID(placing->GetUniqueID());
  StockID = placing->ItemUID;
  Load(true);
}

void ItemStocker::Update() {
  if (!inventory) return;
  const bool decides = isServer() || !isNetworked();
  if (decides && stockLoaded && updateTemp != inventory->UpdateCount) {
    SaveStock();
    updateTemp = inventory->UpdateCount;
  }
  if (characterTemp &&
      engine::math::Magnitude(transform().position() - (characterTemp->CharacterComponent().transform().position() + Offset)) >
          DistanceLimit)
    CloseScreen();
}

}  // namespace borvek
