// What a character asks the server for besides moving and attacking (picked-up items, placed
// and thrown objects), and the server's answers to the owning client.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/net/network_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/characters/damage_base.h"
#include "game/items/fps_item_equipment.h"
#include "game/items/character_inventory.h"
#include "game/items/inventory_text.h"
#include "game/items/item_backpack.h"
#include "game/items/item_manager.h"
#include "game/items/item_stocker.h"
#include "game/items/object_placing.h"
#include "game/items/server_spawns.h"
#include "game/shared/borvek.h"
#include "game/shared/clean_rotation.h"

namespace borvek {

namespace {

// Null when there is no item manager, so callers need one null test for that case and for a lookup
// that finds nothing.
ItemData* CatalogueItem(const std::string& itemid) {
  ItemManager* items = Borvek::Get().itemManager.get();
  return items ? items->GetItemDataByID(itemid) : nullptr;
}

// The first-person view of the catalogue item, or null.
const engine::GameObject* ViewOf(engine::Runtime& runtime, const std::string& itemid) {
  const ItemData* item = CatalogueItem(itemid);
  if (!item || item->ItemFPS.empty()) return nullptr;
  return item->ItemFPS.Get(runtime);
}

// An item without a first-person view gives a default Makes. MadeBy then decides whether a tool
// makes anything, so this result is passed on untested.
FPSItemEquipment::Makes PlacingToolFor(engine::Runtime& runtime, const std::string& itemid) {
  const engine::GameObject* view = ViewOf(runtime, itemid);
  return view ? PlacingToolOf(*view) : FPSItemEquipment::Makes{};
}

FPSItemEquipment::Makes ThrowingToolFor(engine::Runtime& runtime, const std::string& itemid) {
  const engine::GameObject* view = ViewOf(runtime, itemid);
  return view ? ThrowingToolOf(*view) : FPSItemEquipment::Makes{};
}

// The template of what a placing or throwing tool makes, or null.
const engine::GameObject* MadeBy(engine::Runtime& runtime, const FPSItemEquipment::Makes& tool) {
  // Two cases end as null before Get is called: the tool has no object reference at all, or it has
  // one that is empty.
  return tool.object && !tool.object->empty() ? tool.object->Get(runtime) : nullptr;
}

}  // namespace

// Runs from the constructor. Receive binds messages sent by name to this object,
// RegisterTargetCall binds the server's answers that run on the owning client, and RegisterCommand
// binds the owner's requests that run on the server.
void CharacterSystem::RegisterRequests() {
  Receive("PickupItemCallback", &CharacterSystem::PickupItemCallback);
  Receive("PickupItemBackpackCallback", &CharacterSystem::PickupItemBackpackCallback);
  RegisterTargetCall("TargetReciveItem", &CharacterSystem::TargetReciveItem);
  RegisterTargetCall("TargetReciveItemBackpack", &CharacterSystem::TargetReciveItemBackpack);
  Receive("PickupStockCallback", &CharacterSystem::PickupStockCallback);
  RegisterTargetCall("TargetReciveStock", &CharacterSystem::TargetReciveStock);
  RegisterCommand("CmdRequestSpawnObject", &CharacterSystem::CmdRequestSpawnObject);
  RegisterCommand("CmdRequestThrowObject", &CharacterSystem::CmdRequestThrowObject);
}

// ---- picked-up items ----

bool CharacterSystem::IsServersOwn() const { return isNetworked() && !connectionToClient(); }

void CharacterSystem::PickupItemCallback(ItemData* item) {
  if (!item) return;
  // The server's own characters keep what they take here; a player's goes to its client.
  if (IsServersOwn()) {
    // IsServersOwn only asks for a networked object with no client connection, which can hold on a
    // client's copy too. The isServer test keeps such a copy from adding the item a second time.
    if (isServer()) ReceiveItem(item->ItemID, item->NumTag, item->Quantity);
    return;
  }
  // A game without a network also comes this way, since IsServersOwn is false there. Only the id,
  // tag and quantity are sent, and the receiving copy looks the item up again in its own
  // catalogue.
  TargetReciveItem(connectionToClient(), item->ItemID, item->NumTag, item->Quantity);
}

void CharacterSystem::PickupItemBackpackCallback(ItemBackpack* item) {
  if (!item) return;
  if (IsServersOwn()) {
    // Same rule as for single items: only the server's copy of its own character unpacks the
    // backpack.
    if (isServer()) ReceiveBackpack(item->SyncItemdata);
    return;
  }
  TargetReciveItemBackpack(connectionToClient(), item->SyncItemdata);
}

void CharacterSystem::TargetReciveItem(engine::NetworkConnection* target, std::string itemid, int numtag, int num) {
  // Sender and receiver share one function. SendTargetCall returns false where the body must not
  // run, so the lines below execute only on the copy that is to take the item. The other Target
  // and Cmd functions begin in the same way.
  if (!SendTargetCall(&CharacterSystem::TargetReciveItem, target, itemid, numtag, num)) return;
  ReceiveItem(itemid, numtag, num);
}

void CharacterSystem::ReceiveItem(const std::string& itemid, int numtag, int num) {
  ItemData* item = CatalogueItem(itemid);
  // An unknown id or a quantity of zero or less ends here silently, and nothing is returned to the
  // world for it.
  if (!inventory || !item || num < 1) return;
  // The server tests the room on its own copy, which does not hold all the owner holds.
  if (!inventory->AddItemTest(item, num)) {
    // The quantity is not split: if the test refuses 5, all 5 go back to the world and none join
    // the inventory.
    ReturnToWorld(*item, numtag, num);
    return;
  }
  inventory->AddItemByItemData(item, num, numtag, -1);
  if (item->SoundPickup)
    engine::AudioSource::PlayClipAtPoint(runtime(), item->SoundPickup, transform().position(), 1);
}

void CharacterSystem::ReturnToWorld(const ItemData& item, int numtag, int num) {
  runtime().log().Info("Inventory is full");
  gameObject().SendMessage("FullInfo");  // the display's notice, for the player who picked it
  // Both callers have already tested the inventory. The drop lands at this character's position
  // but takes the rotation of the catalogue item, not of the character.
  if (inventory) inventory->CmdDropitem(item.ItemID, numtag, num, transform().position(), item.transform().rotation());
}

void CharacterSystem::TargetReciveItemBackpack(engine::NetworkConnection* target, std::string itemdata) {
  if (!SendTargetCall(&CharacterSystem::TargetReciveItemBackpack, target, itemdata)) return;
  ReceiveBackpack(itemdata);
}

// The text is read completely before anything is added, so unusable text leaves the inventory
// unchanged.
void CharacterSystem::ReceiveBackpack(const std::string& itemdata) {
  if (!inventory || itemdata.empty()) return;
  const InventoryTextRead read = ReadInventoryText(itemdata);
  if (!read.usable) {
    runtime().log().Error("Backpack for " + gameObject().name() + " ignored: " + read.problem);
    return;
  }
  // Text can be usable and still report a problem. That is logged, and the entries that were read
  // are still handed out.
  if (!read.problem.empty()) runtime().log().Error("Backpack for " + gameObject().name() + ": " + read.problem);
  for (const InventoryTextEntry& entry : read.entries) {
    ItemData* item = CatalogueItem(entry.itemid);
    // One bad entry is skipped on its own and the rest of the backpack still arrives.
    if (!item || entry.num < 1) continue;
    // A backpack's quick-bar slots were its owner's, not this player's.
    if (!inventory->AddItemByItemDataNoLimit(item, entry.num, entry.numtag, -1))
      ReturnToWorld(*item, entry.numtag, entry.num);
  }
}

// ---- storage boxes ----

void CharacterSystem::PickupStockCallback(ItemStocker* stocker) {
  if (!stocker || !stocker->inventory || !inventory) return;
  // Trades from this player's client act on exactly this box, from now until it walks away.
  inventory->PeerTrade = stocker->inventory;
  // The link runs both ways. The box holds a single peer, so the last character to open it is the
  // one it points to.
  stocker->inventory->PeerTrade = inventory;
  if (IsServersOwn()) return;
  // The owner has its own copy of the box, so the network id travels and is resolved there.
  TargetReciveStock(connectionToClient(), engine::NetworkInstanceId{stocker->netId()});
}

void CharacterSystem::TargetReciveStock(engine::NetworkConnection* target, engine::NetworkInstanceId objectid) {
  if (!SendTargetCall(&CharacterSystem::TargetReciveStock, target, objectid)) return;
  // The box may not exist on this client. An empty id, an id that finds no object and an object
  // without an ItemStocker all end in a null stocker, and nothing opens.
  engine::GameObject* object = objectid.IsEmpty() ? nullptr : engine::NetworkSystem::Of(runtime()).FindGameObject(objectid.value);
  ItemStocker* stocker = object ? object->GetComponent<ItemStocker>() : nullptr;
  if (!stocker || !stocker->inventory || !inventory) return;
  // Repeats on the owner's copy the links the server made on its own. Both are set before
  // PickUpStock runs.
  stocker->inventory->PeerTrade = inventory;
  inventory->PeerTrade = stocker->inventory;
  stocker->PickUpStock(this);
}

// ---- placed and thrown objects ----

bool CharacterSystem::BoundSpawn(const char* what, engine::Vector3 position, engine::Quaternion& rotation) {
  // Called before the branches because it works on the caller's rotation by reference, and both
  // kinds of character need the result.
  const bool clean = CleanRotation(rotation);
  if (!IsPlayersOnServer()) {
    // A character that is not a player's still gets its object, unrotated, when its rotation is
    // unusable. A player's request with the same fault is dropped further down. Position and life
    // are not tested on this path.
    if (!clean) rotation = engine::math::kIdentity;
    return true;
  }
  const std::string who = gameObject().name() + " (" + ID + ")";
  if (!IsAlive) {
    runtime().log().Info(std::string(what) + " of " + who + " dropped: it is dead");
    return false;
  }
  if (!NearOrigin(position) || !clean) {
    runtime().log().Info(std::string(what) + " of " + who + " dropped: not a finite pose near the character");
    return false;
  }
  return true;
}

// The client names only an item, and the server looks up in the catalogue which object that item's
// tool makes. Every test comes before the spawn, so a dropped request leaves no object behind.
void CharacterSystem::CmdRequestSpawnObject(engine::Vector3 position, engine::Quaternion rotation, std::string itemID,
                                            std::string itemData) {
  if (!SendCommand(&CharacterSystem::CmdRequestSpawnObject, position, rotation, itemID, itemData)) return;
  if (!BoundSpawn("Placing", position, rotation)) return;
  const FPSItemEquipment::Makes tool = PlacingToolFor(runtime(), itemID);
  const engine::GameObject* original = MadeBy(runtime(), tool);
  if (!original) {
    runtime().log().Info("Placing of " + itemID + " by " + gameObject().name() + " dropped: no placed object");
    return;
  }
  if (IsPlayersOnServer()) {
    // The tool reaches Ranged from the eyes; a snap target lies a little beyond what was hit.
    const float reach = std::max(tool.reach, 0.0f) + kPlacingSlack;
    // The server's copy glides behind the owner, so the distance is taken both from where it
    // stands and from the last position received, and the shorter one counts. With a tool reach of
    // 5 the limit is 5 + 4 = 9, so distances of 10 and 8.5 pass.
    const float fromPose = engine::math::Magnitude(position - transform().position());
    const float fromMessage = engine::math::Magnitude(position - positionSync);
    // Written as a negated <= because a comparison with NaN is false: a NaN on either side drops
    // the request, where a plain > would let it through.
    if (!(std::min(fromPose, fromMessage) <= reach)) {
      runtime().log().Info("Placing of " + itemID + " by " + gameObject().name() + " dropped: beyond the tool's reach");
      return;
    }
  }
  // Applies to every character, not only players. Exactly kMaxPlacedItemData bytes still pass.
  if (itemData.size() > kMaxPlacedItemData) {
    runtime().log().Info("Placing of " + itemID + " by " + gameObject().name() + " dropped: item data too long");
    return;
  }
  ServerSpawns* network = Borvek::Get().spawns.get();
  engine::GameObject* placed = network ? network->RequestSpawnObject(original, position, rotation) : nullptr;
  if (!placed) return;
  if (ObjectPlacing* placing = placed->GetComponent<ObjectPlacing>()) {
    // The id comes from the spawned instance, so it can only be set once the object exists.
    placing->SetItemUID(placing->GetUniqueID());
    placing->SetItemID(itemID);
    placing->SetItemData(itemData);
  }
}

// Follows the same path as placing, but the limit is on the force, with no reach test beyond the
// one in BoundSpawn.
void CharacterSystem::CmdRequestThrowObject(engine::Vector3 position, engine::Quaternion rotation, std::string itemID,
                                            engine::Vector3 force) {
  if (!SendCommand(&CharacterSystem::CmdRequestThrowObject, position, rotation, itemID, force)) return;
  if (!BoundSpawn("Throw", position, rotation)) return;
  const FPSItemEquipment::Makes tool = ThrowingToolFor(runtime(), itemID);
  const engine::GameObject* original = MadeBy(runtime(), tool);
  if (!original) {
    runtime().log().Info("Throw of " + itemID + " by " + gameObject().name() + " dropped: no thrown object");
    return;
  }
  // Tested before the strength limit, because a NaN magnitude would compare as not stronger and
  // slip past it. A player's throw is dropped, while any other character's goes ahead without a
  // push.
  if (!engine::math::IsFinite(force)) {
    if (IsPlayersOnServer()) {
      runtime().log().Info("Throw of " + itemID + " by " + gameObject().name() + " dropped: not a finite force");
      return;
    }
    force = engine::Vector3{0};
  }
  if (IsPlayersOnServer()) {
    const float strongest = tool.strength;
    const float strength = engine::math::Magnitude(force);
    if (strength > strongest) {
      runtime().log().Info("Throw of " + itemID + " by " + gameObject().name() + " cut to what the tool throws");
      // Scales the length and keeps the direction. With a tool strength of 10, a force of (0, 12,
      // 16) has length 20, is multiplied by 0.5 and becomes (0, 6, 8).
      force *= strongest / strength;
    }
  }
  ServerSpawns* network = Borvek::Get().spawns.get();
  engine::GameObject* thrown = network ? network->RequestSpawnObject(original, position, rotation) : nullptr;
  if (!thrown) return;
  if (DamageBase* damage = thrown->GetComponent<DamageBase>()) {
    // Owner and team are taken from this character on the executing copy, since the request
    // carries neither.
    damage->NetworkOwnerID(ID);
    damage->NetworkOwnerTeam(Team);
  }
  // An object without a Rigidbody is still spawned, but gets no push.
  if (engine::Rigidbody* body = thrown->GetComponent<engine::Rigidbody>()) body->AddForce(force, engine::ForceMode::Impulse);
}

}  // namespace borvek
