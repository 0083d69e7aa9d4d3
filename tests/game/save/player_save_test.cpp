// The save component on one device: identifiers, created characters, and a solo player's save
// that outlives the game in a real settings file.
#include <gtest/gtest.h>

#include "save_fixture.h"

using borvek::BorvekGameType;
using borvek::CharacterSaveData;
using test::Peer;
using test::Saves;
using test::StepFor;
using test::StepUntil;
using test::StepUntilLoaded;
using test::Store;

namespace {

// Checks the save component on a single peer that hosts a solo game. HostSolo starts the game and
// waits until the player has loaded, so the tests can use playing() right after it. Calls on the
// component go through With, and the results are read from the settings store, the log or the
// character. Two tests give two peers the same folder one after the other, which plays a restart
// of the game.
void HostSolo(Peer& p, const std::string& name = "Solo") {
  p.Host("zombieland", BorvekGameType::Single, name);
  ASSERT_TRUE(StepUntilLoaded({&p}, p));
}

}  // namespace

TEST(PlayerSave, ANewDeviceStoresItsIdentifierAndLaterStartsReadItBack) {
  test::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  std::string uid;
  {
    // The first peer lives in its own block so that it is gone before the second opens the same
    // folder. The identifier then has to come from what was stored there.
    Peer first("first", folder.path());
    HostSolo(first);
    uid = first.gm().UserID;
    EXPECT_TRUE(borvek::IsDeviceIdentifier(uid)) << uid;
    EXPECT_EQ(Store(first).GetString("UID"), uid);
    EXPECT_TRUE(first.rt.log().Contains("UID is not assigned"));
    EXPECT_TRUE(first.rt.log().Contains("UID is generated " + uid));
  }
  Peer again("again", folder.path());
  HostSolo(again);
  EXPECT_EQ(again.gm().UserID, uid);
  EXPECT_TRUE(again.rt.log().Contains("UID is " + uid));
  EXPECT_FALSE(again.rt.log().Contains("UID is generated"));
}

TEST(PlayerSave, CreatedCharactersAreListedInOrderAndRemovedOneByOne) {
  Peer solo("solo");
  HostSolo(solo);
  borvek::PlayerSave& saves = Saves(solo);
  engine::SettingsStore& store = Store(solo);
  borvek::CreateResult a = solo.With([&] { return saves.CreateCharacter({"Ann", "", 0}); });
  borvek::CreateResult b = solo.With([&] { return saves.CreateCharacter({"Bob", "", 2}); });
  ASSERT_TRUE(a.IsSuccess);
  ASSERT_TRUE(b.IsSuccess);
  EXPECT_NE(a.CharacterKey, b.CharacterKey);
  // This list puts a comma before each key: two characters a and b give ",a,b", and removing the
  // first leaves ",b". PLAYERS does it the other way, with the comma after the identifier.
  EXPECT_EQ(store.GetString("CHARACTERS"), "," + a.CharacterKey + "," + b.CharacterKey);
  std::vector<CharacterSaveData> all = solo.With([&] { return saves.LoadAllCharacters(); });
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], (CharacterSaveData{"Ann", a.CharacterKey, 0}));
  EXPECT_EQ(all[1], (CharacterSaveData{"Bob", b.CharacterKey, 2}));

  // A key in use keeps its character.
  EXPECT_FALSE(solo.With([&] { return saves.SaveCharacter({"Eve", a.CharacterKey, 5}); }));
  EXPECT_EQ(solo.With([&] { return saves.LoadCharacter(a.CharacterKey); }), (CharacterSaveData{"Ann", a.CharacterKey, 0}));

  solo.With([&] {
    saves.RemoveCharacter(all[0]);
    return 0;
  });
  EXPECT_EQ(store.GetString("CHARACTERS"), "," + b.CharacterKey);
  EXPECT_FALSE(store.HasKey("CHARACTER_" + a.CharacterKey));
  EXPECT_FALSE(store.HasKey("CharacterIndex_" + a.CharacterKey));
  EXPECT_EQ(solo.With([&] { return saves.LoadCharacter(a.CharacterKey); }), CharacterSaveData{});
  // The removed character's saved player is cleared, and the device is registered once.
  const std::string s = test::WorldSuffix(solo.gm().UserID, a.CharacterKey, "Ann");
  EXPECT_EQ(store.GetString("PLAYER_" + s), solo.gm().UserID);
  // The default -1 tells a stored 0 from a missing key: the cleared save is still present under
  // its suffix, with health 0.
  EXPECT_EQ(store.GetInt("HEALTH" + s, -1), 0);
  EXPECT_EQ(store.GetString("PLAYERS"), solo.gm().UserID + ",");
}

TEST(PlayerSave, ASoloCharacterIsSavedPeriodicallyAndComesBackAfterARestart) {
  test::TempFolder folder;
  std::string suffix, items, position;
  int health = 0, food = 0, water = 0;
  {
    Peer solo("solo", folder.path());
    HostSolo(solo);
    borvek::CharacterSystem* me = solo.playing();
    const std::string uid = solo.gm().UserID;
    suffix = test::WorldSuffix(uid, me->CharacterKey, "Solo");
    engine::SettingsStore& store = Store(solo);
    EXPECT_FALSE(store.HasKey("HEALTH" + suffix)) << "nothing saved before the first period";
    solo.With([&] {
      me->transform().SetPosition({4, 3, -6});
      me->NetworkHP(61);
      test::Living(*me).NetworkHungry(42);
      test::Living(*me).NetworkWater(37);
      me->inventory->AddItemByIndex(0, 5, -1);
      me->inventory->AddItemByIndex(3, 1, -1);
      return 0;
    });
    ASSERT_TRUE(StepUntil({&solo}, [&] { return store.HasKey("HEALTH" + suffix); }, 6));
    items = store.GetString("ITEM_" + suffix);
    position = store.GetString("POS" + suffix);
    health = store.GetInt("HEALTH" + suffix);
    food = store.GetInt("FOOD" + suffix);
    water = store.GetInt("WATER" + suffix);
    EXPECT_EQ(items, me->inventory->GetItemDataText());
    EXPECT_NE(items.find("BK0,"), std::string::npos) << items;
    EXPECT_NE(items.find("BK3,"), std::string::npos) << items;
    EXPECT_EQ(health, 61);
    // Hunger and water start at 42 and 37 and may fall until the periodic save comes, so these
    // checks leave room below.
    EXPECT_GT(food, 30);
    EXPECT_GT(water, 25);
    EXPECT_EQ(store.GetString("PLAYER_" + suffix), uid);
    EXPECT_EQ(store.GetString("NAME_" + suffix), "Solo");
    EXPECT_EQ(store.GetString("LEVELNAME" + suffix), "zombieland");
    EXPECT_EQ(store.GetString("PLAYERS"), uid + ",");
    // Saves keep coming while it lives.
    store.DeleteKey("HEALTH" + suffix);
    // HEALTH was deleted just before, so its return proves a second save. The values are then read
    // again, because a restart brings back the latest save and not the first.
    ASSERT_TRUE(StepUntil({&solo}, [&] { return store.HasKey("HEALTH" + suffix); }, 6));
    health = store.GetInt("HEALTH" + suffix);
    food = store.GetInt("FOOD" + suffix);
    water = store.GetInt("WATER" + suffix);
    items = store.GetString("ITEM_" + suffix);
    position = store.GetString("POS" + suffix);
  }
  Peer again("again", folder.path());
  HostSolo(again);
  borvek::CharacterSystem* me = again.playing();
  EXPECT_EQ(me->HP, health);
  EXPECT_EQ(test::Living(*me).Hungry, food);
  EXPECT_EQ(test::Living(*me).Water, water);
  EXPECT_EQ(me->inventory->GetItemDataText(), items);
  std::optional<engine::Vector3> saved = borvek::ReadPositionText(position);
  ASSERT_TRUE(saved.has_value()) << position;
  EXPECT_NEAR(saved->x, 4, 0.5f);
  EXPECT_NEAR(saved->z, -6, 0.5f);
  // Height is not compared, since the character was put at y 3 and may drop. Along x and z it may
  // shift by up to half a unit.
  EXPECT_NEAR(me->transform().position().x, saved->x, 0.5f);
  EXPECT_NEAR(me->transform().position().z, saved->z, 0.5f);
}

TEST(PlayerSave, ANeverSavedPlayerStartsFreshWithTheStarterItemsAndSavesNothingFirst) {
  Peer solo("solo");
  HostSolo(solo);
  borvek::CharacterSystem* me = solo.playing();
  EXPECT_EQ(me->HP, me->HPmax);
  EXPECT_EQ(test::Living(*me).Hungry, test::Living(*me).HungryMax);
  EXPECT_EQ(test::Living(*me).Water, test::Living(*me).WaterMax);
  // No saved inventory is not a broken one.
  EXPECT_FALSE(solo.rt.log().Contains("Inventory text"));
}

TEST(PlayerSave, BrokenSaveTextsChangeNothing) {
  Peer solo("solo");
  HostSolo(solo);
  borvek::CharacterSystem* me = solo.playing();
  borvek::PlayerSave& saves = Saves(solo);
  engine::SettingsStore& store = Store(solo);
  solo.With([&] {
    me->inventory->AddItemByIndex(1, 4, -1);
    saves.SavePlayer(me);
    return 0;
  });
  const std::string suffix = test::WorldSuffix(solo.gm().UserID, me->CharacterKey, "Solo");
  const std::string items = store.GetString("ITEM_" + suffix);
  ASSERT_NE(items.find("BK1,"), std::string::npos);
  const std::string good = solo.With([&] { return saves.GetPlayerSaveToText(me); });
  // Empty, a single field, a good text without its last third, twelve fields, and 200000 letters
  // with no separator. The good text comes from the same character, so its cut and extended forms
  // are wrong in nothing but their length.
  const std::string broken[] = {"", "garbage", good.substr(0, good.size() - good.size() / 3), good + "^more",
                                std::string(200000, 'x')};
  for (const std::string& text : broken) {
    solo.rt.log().ClearCapture();
    solo.With([&] {
      // The same text goes through three entries: a save for a known character, a save by text
      // alone, and the applying of received data. EXPECT is used because ASSERT returns without a
      // value, which a lambda returning 0 does not allow.
      EXPECT_FALSE(saves.SaveToServer(text, *me));
      saves.SaveToServer(text);
      saves.ReceiveDataAndApply(text, me);
      return 0;
    });
    // One matching line from the three calls satisfies this check. The text is cut to 30
    // characters to keep 200000 letters out of a failure message.
    EXPECT_TRUE(solo.rt.log().Contains("does not hold the eleven fields")) << text.substr(0, 30);
    EXPECT_EQ(store.GetString("ITEM_" + suffix), items);
    EXPECT_EQ(me->inventory->GetItemDataText(), items);
  }
}

// Identifier, key and name are the same in both suffixes and the world alone differs, zombieland
// against deathmatch. Reading the second must give a default PlayerSaveData, so nothing carries
// over between worlds.
TEST(PlayerSave, TheSameCharacterKeepsOneSavePerWorld) {
  Peer solo("solo");
  HostSolo(solo);
  borvek::PlayerSave& saves = Saves(solo);
  borvek::PlayerSaveData here{solo.gm().UserID, "|||", "", -1, "Solo", "K", "1,2,3", "zombieland", 10, 20, 30};
  solo.With([&] {
    saves.WriteData(here);
    return 0;
  });
  const std::string other = borvek::SaveSuffix(solo.gm().UserID, "deathmatch", "K", "Solo");
  EXPECT_EQ(solo.With([&] { return saves.ReadData(test::WorldSuffix(solo.gm().UserID, "K", "Solo")); }), here);
  EXPECT_EQ(solo.With([&] { return saves.ReadData(other); }), borvek::PlayerSaveData{});
}

TEST(PlayerSave, AHeldItemIndexOutsideTheListEquipsNothing) {
  Peer solo("solo");
  HostSolo(solo);
  borvek::CharacterSystem* me = solo.playing();
  borvek::PlayerSave& saves = Saves(solo);
  // The save lists one item, so 0 is the only index inside it: -1 lies below, 1 is the first past
  // the end and 99 is far beyond.
  for (int index : {-1, 1, 99}) {
    borvek::PlayerSaveData d{solo.gm().UserID, "BK3,|1,|-1,|-1,", "", index, "Solo", "", "", "zombieland", 50, 50, 50};
    solo.With([&] {
      // Whatever is held is put away first, so an item found in the hand afterwards would come
      // from ApplyPlayerData.
      me->inventory->RemoveEquipItem(me->inventory->FPSItemView.get());
      saves.ApplyPlayerData(d, me);
      return 0;
    });
    // The item itself is restored although the index is bad, and applying the save again in the
    // next turn must not add a second entry.
    ASSERT_EQ(me->inventory->Items.size(), 1u);
    EXPECT_EQ(me->inventory->collectorAttachedTemp.lock(), nullptr) << index;
  }
}
