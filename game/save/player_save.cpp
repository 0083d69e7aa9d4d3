// PlayerSave. Sections: start and identifiers · stored players · players of characters ·
// the server's side of the save commands · applying a save · created characters.
#include "game/save/player_save.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/characters/character_kinds.h"
#include "game/characters/character_living.h"
#include "game/characters/character_system.h"
#include "game/core/game_manager.h"
#include "game/items/character_inventory.h"
#include "game/items/inventory_text.h"
#include "game/save/device_id.h"
#include "game/shared/borvek.h"
#include "game/shared/player_data.h"
#include "game/shared/user_id.h"

namespace borvek {

namespace {

// Null when there is no game manager; callers test for it before use.
GameManager* Manager() { return Borvek::Get().gameManager.get(); }

// Both tests hold for a character that is not networked, so offline one call applies the whole
// save. Online they can differ: the server's copy of a remote player passes the first, and that
// player's own copy passes the second.
bool IsServerCopy(const CharacterSystem& c) { return c.isServer() || !c.isNetworked(); }
bool IsOwnedHere(const CharacterSystem& c) { return !c.isNetworked() || c.hasAuthority(); }

// The entries of `now` beyond those of `before`.
std::vector<InventoryTextEntry> GainedSince(const std::string& before, const std::string& now) {
  // Counts are compared per item id, across stacks. With 3 of an item before and two stacks of 2
  // now, the first stack uses up 2 of the 3 and drops out, the second uses up the last one and
  // stays with 1: one item gained. An unusable `now` counts as no gain.
  const InventoryTextRead was = ReadInventoryText(before);
  InventoryTextRead is = ReadInventoryText(now);
  std::vector<InventoryTextEntry> gained;
  if (!is.usable) return gained;
  std::map<std::string, int> held;
  for (const InventoryTextEntry& e : was.entries) held[e.itemid] += std::max(e.num, 0);
  for (InventoryTextEntry& e : is.entries) {
    int& left = held[e.itemid];
    const int kept = std::min(left, e.num);
    left -= kept;
    e.num -= kept;
    if (e.num > 0) gained.push_back(e);
  }
  return gained;
}

// The entries as an inventory text; a quick-bar slot that `inventory` already uses is dropped.
std::string GainedText(const std::vector<InventoryTextEntry>& gained, const CharacterInventory& inventory) {
  std::set<int> used;
  for (const auto& e : inventory.Items)
    if (e) used.insert(e->Shortcut);
  std::string ids, counts, tags, slots;
  for (const InventoryTextEntry& e : gained) {
    AppendTextValue(ids, e.itemid);
    AppendTextValue(counts, e.num);
    AppendTextValue(tags, e.numtag);
    // The insert also fails for a slot that an earlier gained entry took, so two gained entries
    // never claim the same slot; the later one gets -1.
    const bool free = e.shortcut >= 0 && used.insert(e.shortcut).second;
    AppendTextValue(slots, free ? e.shortcut : -1);
  }
  // Four parallel lists: the n-th value of each belongs to the n-th gained entry, which is why a
  // dropped slot is written as -1 and not left out.
  return ids + "|" + counts + "|" + tags + "|" + slots;
}

}  // namespace

engine::SettingsStore& PlayerSave::store() { return engine::Settings(runtime()); }

std::string PlayerSave::SceneName() const { return runtime().activeSceneName(); }

// ---- start and identifiers ----

void PlayerSave::Start() {
  GameManager* gm = Manager();
  // An identifier that is already set wins, and the stored one is then neither read nor changed.
  if (!gm || !gm->UserID.empty()) return;
  runtime().log().Info("UID is not assigned");
  gm->UserID = store().GetString("UID");
  // The new identifier is stored at once so that the next start reads it back; a different one
  // would lead to different save keys.
  if (gm->UserID.empty()) {
    gm->UserID = GetUniqueID();
    store().SetString("UID", gm->UserID);
    runtime().log().Info("UID is generated " + gm->UserID);
  } else {
    runtime().log().Info("UID is " + gm->UserID);
  }
}

// Serves both as the player's identifier and, in CreateCharacter, as the key of a new character.
std::string PlayerSave::GetUniqueID() {
  return MakeDeviceIdentifier(runtime().time().utcNow(), runtime().time().realtimeSinceStartup());
}

bool PlayerSave::PlayersRegister(const std::string& uid) {
  if (uid.empty()) return false;  // an empty entry would only grow the register
  const std::string players = store().GetString("PLAYERS");
  // Whole entries are compared, so an identifier that is merely part of a longer one does not
  // count as registered.
  for (const std::string& entry : SplitText(players, ','))
    if (entry == uid) return false;
  // Here the comma follows each entry: "A," and B give "A,B,". The CHARACTERS list puts it in
  // front instead.
  store().SetString("PLAYERS", players + uid + ",");
  return true;
}

// ---- stored players ----

void PlayerSave::WriteData(const PlayerSaveData& d) {
  // The suffix uses the active scene and not d.LevelName, while the other three parts come from
  // the record. Whoever reads the record back must build the suffix from the same four values.
  const std::string s = SaveSuffix(d.UID, SceneName(), d.CharacterKey, d.PlayerName);
  engine::SettingsStore& st = store();
  // Eleven keys of one player: all of them land or none.
  engine::SettingsStore::Transaction transaction(st);
  // Some key names end in an underscore and others do not. ReadData repeats them letter by letter;
  // a name changed in one place only would lose that field, and saves already stored use these
  // names.
  st.SetString("PLAYER_" + s, d.UID);
  st.SetString("NAME_" + s, d.PlayerName);
  st.SetString("CHARACTERKEY_" + s, d.CharacterKey);
  st.SetString("ITEM_" + s, d.ItemData);
  st.SetString("EQUIP_" + s, d.EquipData);
  st.SetInt("FPSINDEX" + s, d.FPSItemIndex);
  st.SetString("POS" + s, d.Position);
  st.SetString("LEVELNAME" + s, d.LevelName);
  st.SetInt("FOOD" + s, d.Food);
  st.SetInt("WATER" + s, d.Water);
  st.SetInt("HEALTH" + s, d.Health);
  if (!transaction.Commit()) runtime().log().Error("The save of " + d.PlayerName + " could not be written");
}

// Takes a finished suffix, so the caller decides whose save is read.
PlayerSaveData PlayerSave::ReadData(const std::string& s) {
  engine::SettingsStore& st = store();
  PlayerSaveData d;
  d.UID = st.GetString("PLAYER_" + s);
  d.PlayerName = st.GetString("NAME_" + s);
  d.CharacterKey = st.GetString("CHARACTERKEY_" + s);
  d.ItemData = st.GetString("ITEM_" + s);
  d.EquipData = st.GetString("EQUIP_" + s);
  d.FPSItemIndex = st.GetInt("FPSINDEX" + s);
  d.Position = st.GetString("POS" + s);
  d.LevelName = st.GetString("LEVELNAME" + s);
  d.Food = st.GetInt("FOOD" + s);
  d.Water = st.GetInt("WATER" + s);
  d.Health = st.GetInt("HEALTH" + s);
  return d;
}

// Unreadable text gives a default record here. Code that must tell a broken text from an empty
// save calls ReadSaveText itself.
PlayerSaveData PlayerSave::GetSaveDataFromText(const std::string& dataText) const {
  return ReadSaveText(dataText).value_or(PlayerSaveData{});
}

// Clears a save by overwriting it: the keys stay and keep the identity. When such a record is
// applied, ApplyNeeds fills up health, food and water, and ApplyInventory leaves the starter
// items.
void PlayerSave::WriteEmptySave(const std::string& userID, const std::string& characterKey,
                                const std::string& userName) {
  PlayerSaveData empty;
  empty.UID = userID;
  empty.PlayerName = userName;
  empty.CharacterKey = characterKey;
  WriteData(empty);
}

void PlayerSave::DeleteSave() {
  if (GameManager* gm = Manager()) DeleteSave(gm->UserID, gm->CharacterKey, gm->UserName);
}

void PlayerSave::DeleteSave(const std::string& userID, const std::string& characterKey,
                            const std::string& userName) {
  if (userID.empty()) return;
  // The register entry and the emptied record belong together; WriteData opens its own transaction
  // inside this one.
  engine::SettingsStore::Transaction transaction(store());
  PlayersRegister(userID);
  WriteEmptySave(userID, characterKey, userName);
  transaction.Commit();
}

// ---- players of characters ----

PlayerSaveData PlayerSave::BuildRecord(CharacterSystem& character) const {
  // Identifier and name come from this device's game manager, not from the character, so the
  // record describes the local player. SavePlayer and GetPlayerSaveToText turn back without a
  // manager before they get here.
  GameManager* gm = Manager();
  PlayerSaveData d;
  d.UID = gm ? gm->UserID : "";
  d.PlayerName = gm ? gm->UserName : "";
  d.CharacterKey = character.CharacterKey;
  if (CharacterInventory* inventory = character.inventory.get()) {
    d.ItemData = inventory->GetItemDataText();
    d.EquipData = inventory->GenStickerTextData();
    // The held item's list position; -1 when nothing from the list is held.
    d.FPSItemIndex = inventory->Items.PositionOf(inventory->collectorAttachedTemp.lock().get());
  }
  d.Position = WritePositionText(character.transform().position());
  d.LevelName = SceneName();
  d.Health = character.HP;
  if (const CharacterLiving* living = character.GetComponent<CharacterLiving>()) {
    d.Food = living->Hungry;
    d.Water = living->Water;
  }
  return d;
}

void PlayerSave::SavePlayer(CharacterSystem* character) {
  GameManager* gm = Manager();
  if (!gm || !character) return;
  engine::SettingsStore::Transaction transaction(store());
  PlayersRegister(gm->UserID);
  WriteData(BuildRecord(*character));
  transaction.Commit();
}

// The same record that SavePlayer stores, but only as text: nothing is written on this device.
std::string PlayerSave::GetPlayerSaveToText(CharacterSystem* character) {
  if (!Manager() || !character) return "";
  return WriteSaveText(BuildRecord(*character));
}

void PlayerSave::LoadPlayer(CharacterSystem* character) {
  GameManager* gm = Manager();
  if (!gm || !character) return;
  // These are the four values from which SavePlayer's record got its suffix. After a change of
  // user name or character key, another save is looked up.
  ApplyPlayerData(ReadData(SaveSuffix(gm->UserID, SceneName(), character->CharacterKey, gm->UserName)), character);
}

// ---- the server's side of the save commands ----

void PlayerSave::SaveToServer(const std::string& dataText) {
  std::optional<PlayerSaveData> data = ReadSaveText(dataText);
  if (!data) {
    runtime().log().Error("Save text dropped: it does not hold the eleven fields of a save");
    return;
  }
  WriteData(*data);
}

// An empty result means that no save may be read or written for this character, so callers must
// test it before using it as a suffix. The parts come from the server's copy, not from a message.
std::string PlayerSave::ServerSaveSuffix(const CharacterSystem& serverCopy) const {
  if (!IsDeviceIdentifier(serverCopy.serverUserID)) return "";
  return SaveSuffix(serverCopy.serverUserID, SceneName(), serverCopy.CharacterKey, serverCopy.UserName);
}

bool PlayerSave::IsSendersOwn(const std::string& uid, const std::string& name, const std::string& key,
                              const CharacterSystem& sender) const {
  // The owner may send its device identifier or the public form of it. The test for an empty text
  // comes first because serverUserID can be empty too, and two empty texts would otherwise match.
  const bool ownUid = !uid.empty() && (uid == sender.serverUserID || uid == PublicUserID(sender.serverUserID));
  return ownUid && name == sender.UserName && key == sender.CharacterKey;
}

bool PlayerSave::SaveToServer(const std::string& dataText, const CharacterSystem& sender) {
  const std::string who = sender.gameObject().name() + " (" + sender.ID + ")";
  // The checks run in order: readable text, known device identifier, matching owner, living
  // character. After them the name and key are known to equal the server's, and the items,
  // stickers and held index are what is kept from the text.
  std::optional<PlayerSaveData> data = ReadSaveText(dataText);
  if (!data) {
    runtime().log().Error("Save of " + who + " dropped: the text does not hold the eleven fields of a save");
    return false;
  }
  if (ServerSaveSuffix(sender).empty()) {
    runtime().log().Error("Save of " + who + " dropped: the server holds no device identifier for it");
    return false;
  }
  if (!IsSendersOwn(data->UID, data->PlayerName, data->CharacterKey, sender)) {
    runtime().log().Error("Save of " + who + " refused: it names another player's save");
    return false;
  }
  // The death emptied the save and the items lie in the backpack: a save sent before the
  // death and arriving after it must not bring them back.
  if (sender.HP < 1) {
    runtime().log().Info("Save of " + who + " refused: the character is dead");
    return false;
  }
  // What the server decides is taken from its own copy, never from the text.
  data->UID = sender.serverUserID;
  data->LevelName = SceneName();
  // A character below the world is falling to its death: it comes back at a spawn point.
  const engine::Vector3 at = sender.transform().position();
  data->Position = BelowWorldFloor(at) ? "" : WritePositionText(at);
  data->Health = sender.HP;
  if (const CharacterLiving* living = sender.GetComponent<CharacterLiving>()) {
    data->Food = living->Hungry;
    data->Water = living->Water;
  }
  engine::SettingsStore::Transaction transaction(store());
  PlayersRegister(data->UID);
  WriteData(*data);
  // True is returned only once the register entry and the record are committed; WriteData has
  // already logged a failure of its own.
  if (!transaction.Commit()) return false;
  if (runtime().application().isVerbose())
    runtime().log().Info("Saved " + data->PlayerName + " (" + sender.ID + "): health " + std::to_string(data->Health) +
                         " food " + std::to_string(data->Food) + " water " + std::to_string(data->Water) + " at " +
                         data->Position);
  return true;
}

std::string PlayerSave::GetDataFromServer(const std::string& hasKey) { return WriteSaveText(ReadData(hasKey)); }

std::string PlayerSave::GetDataFromServer(const std::string& hasKey, CharacterSystem& asking) {
  const std::string who = asking.gameObject().name() + " (" + asking.ID + ")";
  const std::string own = ServerSaveSuffix(asking);
  if (own.empty()) {
    runtime().log().Error("Save request of " + who + " dropped: the server holds no device identifier for it");
    return "";
  }
  // The owner may name its save by its own identifier or by the digest its character shows.
  const std::string shown = SaveSuffix(asking.UserID, SceneName(), asking.CharacterKey, asking.UserName);
  if (hasKey != own && hasKey != shown) {
    runtime().log().Error("Save request of " + who + " refused: it names another player's save");
    return "";
  }
  // Read under the server's own suffix even if the request used the shown one, because the checked
  // SaveToServer stores under the device identifier.
  PlayerSaveData data = ReadData(own);
  // Health, food and water are the server's; the owner takes the rest from the answer.
  if (asking.inventory && asking.HP >= 1) {
    // Guarded by the same two conditions as ApplyPlayerData: an inventory and a living character.
    // Position and items are left to the owner, which applies them when the answer arrives.
    ApplyNeeds(data, asking);
    // The owner jumps to the saved place when the answer comes: the server's move check must
    // measure from there, or it puts the character back at its spawn point.
    std::optional<engine::Vector3> position = ReadPositionText(data.Position);
    // The same floor test as in ApplyPlayerData, so a move is announced only if the owner will
    // make it.
    if (position && !BelowWorldFloor(*position)) asking.ExpectMoveTo(*position);
  }
  return WriteSaveText(data);
}

// ---- applying a save ----

void PlayerSave::ReceiveDataAndApply(const std::string& datatext, CharacterSystem* character) {
  std::optional<PlayerSaveData> data = ReadSaveText(datatext);
  if (!data) {
    // Keeping what the character holds beats replacing it by starter items.
    runtime().log().Error("Save answer dropped: the text does not hold the eleven fields of a save");
    return;
  }
  ApplyPlayerData(*data, character);
}

// One routine for three situations. An offline character gets position, needs and items; an owner
// on a client gets position and items; the server's copy of a remote player gets only the needs.
// The owner's branches end in MarkApplied, also when the character is dead.
void PlayerSave::ApplyPlayerData(const PlayerSaveData& d, CharacterSystem* character) {
  if (!character || !character->inventory) return;
  if (character->HP < 1) {
    // A save that comes back late never revives a character or refills what it dropped;
    // its later saves start from the revived character.
    runtime().log().Info("Save not applied to " + character->gameObject().name() + ": it is dead");
    // The answer counts as handled although nothing was applied: the expectation is removed and
    // HasAppliedSave turns true.
    if (IsOwnedHere(*character)) MarkApplied(*character);
    return;
  }
  if (IsOwnedHere(*character)) {
    // An empty or broken position keeps the spawn point, and so does one below the world
    // (an older save of a character that walked off its edge).
    std::optional<engine::Vector3> position = ReadPositionText(d.Position);
    if (position && BelowWorldFloor(*position)) {
      runtime().log().Info("Saved position of " + character->gameObject().name() + " lies below the world: spawn point kept");
      position.reset();
    }
    if (position) character->transform().SetPosition(*position);
  }
  if (IsServerCopy(*character)) ApplyNeeds(d, *character);
  if (IsOwnedHere(*character)) ApplyInventory(d, *character);
}

void PlayerSave::ApplyNeeds(const PlayerSaveData& d, CharacterSystem& character) {
  CharacterLiving* living = character.GetComponent<CharacterLiving>();
  // All three must be at or below zero. Food 0 with health 80 is a starving character and keeps
  // its saved values.
  if (d.Food <= 0 && d.Water <= 0 && d.Health <= 0) {
    // Never saved, or cleared: a fresh character.
    character.NetworkHP(character.HPmax);
    if (living) {
      living->NetworkHungry(living->HungryMax);
      living->NetworkWater(living->WaterMax);
    }
    return;
  }
  // Saved values are capped by the character's present maxima: health 120 with an HPmax of 100
  // gives 100.
  character.NetworkHP(std::min(d.Health, character.HPmax));
  if (living) {
    living->NetworkHungry(std::min(d.Food, living->HungryMax));
    living->NetworkWater(std::min(d.Water, living->WaterMax));
  }
}

void PlayerSave::ApplyInventory(const PlayerSaveData& d, CharacterSystem& character) {
  CharacterInventory& inventory = *character.inventory;
  // What was picked up since ExpectSave has to be worked out before the calls below change the
  // inventory; afterwards it could not be told from saved items. Without an expectation for this
  // character nothing counts as gained.
  std::vector<InventoryTextEntry> gained;
  for (const Expected& e : expected_)
    if (e.character.get() == &character) gained = GainedSince(e.inventoryText, inventory.GetItemDataText());
  inventory.SetupStarterItem();
  // A player who was never saved has no inventory text: the starter items are the inventory.
  if (!d.ItemData.empty()) inventory.SetItemsFromText(d.ItemData);
  // Comes after the saved items because GainedText looks at the quick-bar slots they occupy: a
  // saved item keeps its slot and a gained one gives way.
  if (!gained.empty()) inventory.AddItemFromText(GainedText(gained, inventory));
  inventory.UpdateSticker(d.EquipData);
  // Skips -1, which BuildRecord stores when nothing is held, and an index past the end of a list
  // that turned out shorter than the saved one.
  if (d.FPSItemIndex >= 0 && d.FPSItemIndex < static_cast<int>(inventory.Items.size()))
    inventory.EquipItemByCollector(inventory.Items[static_cast<size_t>(d.FPSItemIndex)]);
  MarkApplied(character);
}

void PlayerSave::MarkApplied(CharacterSystem& character) {
  // Removing the expectation keeps a second answer from adding the same gained items again.
  // Entries whose character no longer exists go with it, which keeps both lists from growing.
  std::erase_if(expected_, [&](const Expected& e) { return !e.character || e.character.get() == &character; });
  std::erase_if(applied_, [](const engine::Ref<CharacterSystem>& c) { return !c; });
  if (!HasAppliedSave(&character)) applied_.emplace_back(&character);
}

bool PlayerSave::HasAppliedSave(const CharacterSystem* character) const {
  if (!character) return false;
  return std::any_of(applied_.begin(), applied_.end(),
                     [character](const engine::Ref<CharacterSystem>& c) { return c.get() == character; });
}

// Takes the snapshot against which ApplyInventory measures gains, so it must run before the answer
// arrives. With 2 of an item now, 3 when the answer comes and 5 in the save, one is gained and is
// added to the 5. A second call replaces the snapshot, and earlier gains then no longer count.
void PlayerSave::ExpectSave(CharacterSystem& character) {
  if (!character.inventory) return;
  std::erase_if(expected_, [&](const Expected& e) { return !e.character || e.character.get() == &character; });
  expected_.push_back({engine::Ref<CharacterSystem>(&character), character.inventory->GetItemDataText()});
}

// ---- created characters ----

CreateResult PlayerSave::CreateCharacter(const CharacterSaveData& character) {
  CharacterSaveData made = character;
  // The key passed in is ignored. The caller learns the new one from the result, which carries it
  // even on failure, so IsSuccess has to be checked first.
  made.CharacterKey = GetUniqueID();
  engine::SettingsStore& st = store();
  engine::SettingsStore::Transaction transaction(st);
  CreateResult result;
  result.CharacterKey = made.CharacterKey;
  // The key joins the list only if the character itself was stored; otherwise the rollback keeps
  // the list free of a key without a character. The leading comma makes an empty first entry,
  // which the readers skip.
  if (SaveCharacter(made)) st.SetString("CHARACTERS", st.GetString("CHARACTERS") + "," + made.CharacterKey);
  else transaction.Rollback();
  result.IsSuccess = transaction.Commit();
  return result;
}

bool PlayerSave::SaveCharacter(const CharacterSaveData& character) {
  engine::SettingsStore& st = store();
  const std::string& key = character.CharacterKey;
  // An existing character is never overwritten: this creates but does not update.
  if (st.HasKey("CHARACTER_" + key)) return false;
  engine::SettingsStore::Transaction transaction(st);
  st.SetString("CHARACTER_" + key, character.PlayerName);
  st.SetInt("CharacterIndex_" + key, character.CharacterIndex);
  return transaction.Commit();
}

CharacterSaveData PlayerSave::LoadCharacter(const std::string& key) {
  engine::SettingsStore& st = store();
  // An unknown key gives an empty record, and LoadAllCharacters passes such a record on for a
  // listed key that has no stored name.
  if (!st.HasKey("CHARACTER_" + key)) return {};
  // Filled by position: name, key, index. Reordering the fields of CharacterSaveData would mix
  // them up.
  return {st.GetString("CHARACTER_" + key), key, st.GetInt("CharacterIndex_" + key)};
}

std::vector<CharacterSaveData> PlayerSave::LoadAllCharacters() {
  std::vector<CharacterSaveData> out;
  for (const std::string& key : SplitText(store().GetString("CHARACTERS"), ','))
    if (!key.empty()) out.push_back(LoadCharacter(key));
  return out;
}

void PlayerSave::RemoveCharacter(const CharacterSaveData& character) {
  engine::SettingsStore& st = store();
  const std::string& key = character.CharacterKey;
  // Rebuilt in the form CreateCharacter writes: ",a,b,c" without b becomes ",a,c".
  std::string kept;
  for (const std::string& entry : SplitText(st.GetString("CHARACTERS"), ','))
    if (!entry.empty() && entry != key) kept += "," + entry;
  engine::SettingsStore::Transaction transaction(st);
  st.SetString("CHARACTERS", kept);
  st.DeleteKey("CHARACTER_" + key);
  st.DeleteKey("CharacterIndex_" + key);
  // The save is keyed by the player's identifier as well, so without one there is no save to name.
  // DeleteSave empties it inside this transaction, together with the list and the character's two
  // keys.
  if (GameManager* gm = Manager(); gm && !gm->UserID.empty()) DeleteSave(gm->UserID, key, character.PlayerName);
  transaction.Commit();
}

}  // namespace borvek
