// Saves in a match: they live on the host, keyed by what the host holds of each player, and a
// client reaches only its own.
#include <gtest/gtest.h>

#include "save_fixture.h"

using borvek::BorvekGameType;
using test::Peer;
using test::Saves;
using test::StepFor;
using test::StepUntil;
using test::StepUntilLoaded;
using test::Store;

namespace {

// Plays a host against a client, mostly named Ann, and checks whose save lands in the host's
// settings store. Saves are found there by a suffix made from device identifier, character key and
// name, so a client that returns with the same values meets its old save. Match starts both peers
// and waits until they have loaded. The tests change characters inside With on one peer, then step
// both peers until a stored key or a log line appears.
struct Match {
  Peer host{"host"}, ann{"ann"};

  void Start(const std::string& annUid = "") {
    host.Host("zombieland", BorvekGameType::HostLan, "Host");
    ASSERT_TRUE(StepUntilLoaded({&host}, host));
    if (!annUid.empty()) ann.gm().UserID = annUid;  // the same device as before
    ann.Join(host.net().listeningPort(), "Ann");
    ASSERT_TRUE(StepUntilLoaded({&host, &ann}, ann));
  }
  // Ann's character as the server has it.
  borvek::CharacterSystem* AnnOnHost() { return test::CharacterNamed(host, "Ann"); }
  std::string AnnSuffix() { return test::WorldSuffix(ann.gm().UserID, ann.playing()->CharacterKey, "Ann"); }
  std::string HostSuffix() { return test::WorldSuffix(host.gm().UserID, host.playing()->CharacterKey, "Host"); }
};

}  // namespace

TEST(MatchSave, AClientsSaveLivesOnTheHostAndComesBackWhenItJoinsAgain) {
  std::string annUid, items;
  int health = 0;
  Peer host("host");
  host.Host("zombieland", BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(StepUntilLoaded({&host}, host));
  engine::SettingsStore& store = Store(host);
  {
    Peer ann("ann");
    ann.Join(host.net().listeningPort(), "Ann");
    ASSERT_TRUE(StepUntilLoaded({&host, &ann}, ann));
    annUid = ann.gm().UserID;
    ASSERT_TRUE(borvek::IsDeviceIdentifier(annUid));
    EXPECT_NE(annUid, host.gm().UserID);
    borvek::CharacterSystem* mine = ann.playing();
    ann.With([&] {
      mine->inventory->AddItemByIndex(2, 3, -1);
      mine->inventory->AddItemByIndex(3, 1, -1);
      return 0;
    });
    borvek::CharacterSystem* onHost = test::CharacterNamed(host, "Ann");
    ASSERT_NE(onHost, nullptr);
    host.With([&] {
      onHost->NetworkHP(47);
      return 0;
    });
    const std::string suffix = test::WorldSuffix(annUid, mine->CharacterKey, "Ann");
    // The wait is for the value 47 and not just for the key, because a periodic save from before
    // the change may have stored the old health.
    ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return store.GetInt("HEALTH" + suffix) == 47; }, 7));
    items = store.GetString("ITEM_" + suffix);
    health = store.GetInt("HEALTH" + suffix);
    EXPECT_EQ(items, mine->inventory->GetItemDataText());
    EXPECT_NE(items.find("BK2,"), std::string::npos) << items;
    EXPECT_EQ(store.GetString("PLAYER_" + suffix), annUid);
    EXPECT_FALSE(Store(ann).HasKey("ITEM_" + suffix)) << "the client keeps no copy";
    ann.With([&] {
      ann.gm().QuitGame();
      return 0;
    });
    // Half a second of steps lets the host notice the departure before the same identifier joins
    // again.
    StepFor({&host, &ann}, 0.5f);
  }
  Peer back("back");
  // Set before Join, so that the host meets the identifier of the first visit and, with the name
  // Ann, finds the same save. Another identifier would lead to another suffix.
  back.gm().UserID = annUid;
  back.Join(host.net().listeningPort(), "Ann");
  ASSERT_TRUE(StepUntilLoaded({&host, &back}, back));
  borvek::CharacterSystem* mine = back.playing();
  EXPECT_EQ(mine->inventory->GetItemDataText(), items);
  // Health is set on the host and has to travel to the client, so it gets up to 2 seconds, while
  // the inventory is compared at once.
  ASSERT_TRUE(StepUntil({&host, &back}, [&] { return mine->HP == health; }, 2)) << mine->HP;
}

TEST(MatchSave, AClientCannotLoadOrOverwriteAnotherPlayersSave) {
  Match m;
  m.Start();
  engine::SettingsStore& store = Store(m.host);
  borvek::CharacterSystem* hostMe = m.host.playing();
  borvek::PlayerSave& hostSaves = Saves(m.host);
  m.host.With([&] {
    hostMe->inventory->AddItemByIndex(0, 9, -1);
    hostSaves.SaveToServer(hostSaves.GetPlayerSaveToText(hostMe), *hostMe);
    return 0;
  });
  const std::string hostItems = store.GetString("ITEM_" + m.HostSuffix());
  ASSERT_NE(hostItems.find("BK0,"), std::string::npos) << hostItems;
  borvek::CharacterSystem* ann = m.ann.playing();
  StepFor({&m.host, &m.ann}, 0.5f);  // the held rifle has written its magazine into its entry
  const std::string annItems = ann->inventory->GetItemDataText();

  // Asking by the host's key: by its identifier, and by the digest every client sees.
  const std::string asked[] = {m.HostSuffix(), test::WorldSuffix(hostMe->UserID, hostMe->CharacterKey, "Host"),
                               "", "../" + m.HostSuffix()};
  for (const std::string& key : asked) {
    // The capture is emptied before every request, so a "refused" found below belongs to this key
    // and not to the one before.
    m.host.rt.log().ClearCapture();
    m.ann.With([&] {
      ann->CmdGetSaveData(key);
      return 0;
    });
    ASSERT_TRUE(StepUntil({&m.host, &m.ann}, [&] { return m.host.rt.log().Contains("refused"); }, 2)) << key;
    StepFor({&m.host, &m.ann}, 0.2f);
    EXPECT_EQ(ann->inventory->GetItemDataText(), annItems) << key;
  }

  // A save naming the host, or made up by Ann's client, never reaches the host's keys.
  borvek::PlayerSaveData forged{m.host.gm().UserID, "BK3,|50,|-1,|-1,", "", -1, "Host", hostMe->CharacterKey,
                                "0,0,0", "zombieland", 100, 100, 100};
  borvek::PlayerSaveData digest = forged;
  digest.UID = hostMe->UserID;
  // The three variants differ in the identifier alone: the host's own, the one its character
  // carries, and Ann's. The last joins a true sender identifier to the host's key and name, which
  // is why the store is also searched for that mixed suffix at the end.
  borvek::PlayerSaveData renamed = forged;
  renamed.UID = m.ann.gm().UserID;  // Ann's own identifier under the host's name
  for (const borvek::PlayerSaveData& d : {forged, digest, renamed}) {
    m.host.rt.log().ClearCapture();
    m.ann.With([&] {
      ann->CmdSaveCharacterData(borvek::WriteSaveText(d));
      return 0;
    });
    ASSERT_TRUE(StepUntil({&m.host, &m.ann}, [&] { return m.host.rt.log().Contains("refused"); }, 2));
  }
  EXPECT_EQ(store.GetString("ITEM_" + m.HostSuffix()), hostItems);
  EXPECT_FALSE(store.HasKey("ITEM_" + test::WorldSuffix(m.ann.gm().UserID, hostMe->CharacterKey, "Host")));
}

// Two sources disagree on purpose: the host's copy has health 33 and hunger 21, while the text
// claims 100 for both and a position at 9999. What lands in the store tells which source was used.
TEST(MatchSave, TheHostTakesHealthFoodAndWaterFromItsOwnCopyNotFromTheText) {
  Match m;
  m.Start();
  borvek::CharacterSystem* onHost = m.AnnOnHost();
  ASSERT_NE(onHost, nullptr);
  m.host.With([&] {
    onHost->NetworkHP(33);
    test::Living(*onHost).NetworkHungry(21);
    return 0;
  });
  StepFor({&m.host, &m.ann}, 0.3f);
  borvek::CharacterSystem* ann = m.ann.playing();
  borvek::PlayerSave& annSaves = Saves(m.ann);
  std::string text = m.ann.With([&] { return annSaves.GetPlayerSaveToText(ann); });
  // Starts from a text the client itself produced and changes three fields, so the form and the
  // names stay right and the outcome depends on the changed values.
  borvek::PlayerSaveData d = *borvek::ReadSaveText(text);
  d.Health = 100;
  d.Food = 100;
  d.Position = "9999,0,9999";
  m.ann.With([&] {
    ann->CmdSaveCharacterData(borvek::WriteSaveText(d));
    return 0;
  });
  engine::SettingsStore& store = Store(m.host);
  ASSERT_TRUE(StepUntil({&m.host, &m.ann}, [&] { return store.HasKey("HEALTH" + m.AnnSuffix()); }, 2));
  EXPECT_EQ(store.GetInt("HEALTH" + m.AnnSuffix()), 33);
  // Food may run down between the setting of 21 and the save, so the check is an upper bound; the
  // 100 from the text would fail it.
  EXPECT_LE(store.GetInt("FOOD" + m.AnnSuffix()), 21);
  std::optional<engine::Vector3> at = borvek::ReadPositionText(store.GetString("POS" + m.AnnSuffix()));
  ASSERT_TRUE(at.has_value());
  EXPECT_LT(std::abs(at->x), 1000.0f);
}

TEST(MatchSave, BrokenSaveTextsFromAClientAreDroppedAndTheSaveKept) {
  Match m;
  m.Start();
  engine::SettingsStore& store = Store(m.host);
  borvek::CharacterSystem* ann = m.ann.playing();
  m.ann.With([&] {
    ann->inventory->AddItemByIndex(1, 2, -1);
    ann->SaveCharacterData();
    return 0;
  });
  ASSERT_TRUE(StepUntil({&m.host, &m.ann}, [&] { return store.HasKey("ITEM_" + m.AnnSuffix()); }, 2));
  const std::string items = store.GetString("ITEM_" + m.AnnSuffix());
  borvek::PlayerSave& annSaves = Saves(m.ann);
  const std::string good = m.ann.With([&] { return annSaves.GetPlayerSaveToText(ann); });
  // The texts miss the eleven fields in both directions: "x^y" has two, the half text is cut
  // short, "^^" adds two to a full one, and the last is empty.
  for (const std::string& text : {std::string("x^y"), good.substr(0, good.size() / 2), good + "^^", std::string()}) {
    m.host.rt.log().ClearCapture();
    m.ann.With([&] {
      ann->CmdSaveCharacterData(text);
      return 0;
    });
    ASSERT_TRUE(StepUntil({&m.host, &m.ann}, [&] { return m.host.rt.log().Contains("eleven fields"); }, 2));
    EXPECT_EQ(store.GetString("ITEM_" + m.AnnSuffix()), items);
  }
  EXPECT_NE(m.AnnOnHost(), nullptr) << "still in the match";
}

// The host's store holds three berries for Ann before she joins. A knife and a berry are added
// before that save arrives, so the merge must give 3 + 1 = 4 of index 2 and 1 of index 3.
// Replacing the inventory would give 3 and 0.
TEST(MatchSave, WhatACharacterGainsBeforeItsSaveComesBackIsKeptOnTopOfIt) {
  Peer host("host");
  host.Host("zombieland", BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(StepUntilLoaded({&host}, host));
  // Ann's device saved three berries in this world before.
  Peer ann("ann");
  borvek::PlayerSave& hostSaves = Saves(host);
  const std::string annUid = host.With([&] { return hostSaves.GetUniqueID(); });
  ann.gm().UserID = annUid;
  host.With([&] {
    hostSaves.WriteData({annUid, "BK2,|3,|-1,|0,", "", -1, "Ann", "", "", "zombieland", 50, 50, 50});
    return 0;
  });
  ann.Join(host.net().listeningPort(), "Ann");
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return ann.playing() != nullptr; }));
  borvek::CharacterSystem* mine = ann.playing();
  borvek::PlayerSave& annSaves = Saves(ann);
  // Guards the premise: had the save been applied already, the pickups would simply come after it
  // and the merge would go untested.
  ASSERT_FALSE(annSaves.HasAppliedSave(mine)) << "the answer takes a round trip";
  ann.With([&] {
    mine->inventory->AddItemByIndex(3, 1, -1);  // a knife picked up meanwhile
    mine->inventory->AddItemByIndex(2, 1, -1);  // and a berry
    return 0;
  });
  ASSERT_TRUE(StepUntilLoaded({&host, &ann}, ann));
  EXPECT_EQ(ann.With([&] { return mine->inventory->GetItemNumByIndex(2); }), 4);
  EXPECT_EQ(ann.With([&] { return mine->inventory->GetItemNumByIndex(3); }), 1);
}

// The character dies on the host between joining and the return of its save. Loading must still
// finish, as StepUntilLoaded has to succeed, but both copies keep health 0. The extra 0.3 seconds
// give a wrongly restored value time to show on either side.
TEST(MatchSave, ASaveThatComesBackAfterTheCharacterDiedDoesNotReviveIt) {
  Peer host("host"), ann("ann");
  host.Host("zombieland", BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(StepUntilLoaded({&host}, host));
  ann.Join(host.net().listeningPort(), "Ann");
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return ann.playing() != nullptr; }));
  borvek::CharacterSystem* mine = ann.playing();
  borvek::PlayerSave& annSaves = Saves(ann);
  ASSERT_FALSE(annSaves.HasAppliedSave(mine));
  borvek::CharacterSystem* onHost = test::CharacterNamed(host, "Ann");
  ASSERT_NE(onHost, nullptr);
  host.With([&] {
    onHost->NetworkHP(0);
    return 0;
  });
  ASSERT_TRUE(StepUntilLoaded({&host, &ann}, ann));
  StepFor({&host, &ann}, 0.3f);
  EXPECT_EQ(onHost->HP, 0);
  EXPECT_EQ(mine->HP, 0);
}
