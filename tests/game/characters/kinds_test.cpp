// The kinds of character in the shipped world, over real sockets: what each death counts and
// drops, the player's fall, the boar's bite, and a player who walks off the world.
#include <gtest/gtest.h>

#include <cmath>

#include "../motion/player_world.h"
#include "../save/save_fixture.h"
#include "engine/net/network_system.h"
#include "game/ai/ai_character_controller.h"
#include "game/characters/character_kinds.h"
#include "game/core/score_manager.h"
#include "game/items/item_manager.h"
#include "game/items/spawnable_templates.h"
#include "game/shared/player_save_data.h"
#include "game/ui/gui_kill_badge_manager.h"

using borvek::BorvekGameType;
using borvek::CharacterSystem;
using test::CountIn;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

int Count(Peer& p, const std::string& name) { return CountIn(p.rt, name); }

// A host (with its own player, or a headless one serving others) and Ann, who joined it.
class KindsMatch : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    dedicated = GetParam();
    host.With([&] {
      host.net().dedicatedServer = dedicated;
      return 0;
    });
    host.Host("zombieland", BorvekGameType::HostLan, "Host");
    if (!dedicated) {
      ASSERT_TRUE(test::StepUntilLoaded({&host}, host));
    } else {
      StepFor({&host}, 0.5f);
    }
    ann.Join(host.net().listeningPort(), "Ann");
    ASSERT_TRUE(test::StepUntilLoaded({&host, &ann}, ann));
    feed = host.With([&] { return host.rt.FindObjectOfType<borvek::GUIKillBadgeManager>(); });
    ASSERT_NE(feed, nullptr) << "the world has a kill feed";
  }
  std::vector<Peer*> all() { return {&host, &ann}; }
  CharacterSystem* AnnOnHost() { return test::CharacterNamed(host, "Ann"); }
  std::string AnnSuffix() { return test::WorldSuffix(ann.gm().UserID, ann.playing()->CharacterKey, "Ann"); }
  borvek::PlayerData Row(const std::string& id) { return host.table()->GetPlayerData(id); }

  // The server makes a character of the shipped world, as its spawners do.
  CharacterSystem* Spawn(const std::string& name, const engine::Vector3& at) {
    return host.With([&]() -> CharacterSystem* {
      engine::GameObject* original = host.rt.FindTemplate(name);
      if (!original) return nullptr;
      borvek::MakeSpawnable(*original);
      engine::GameObject* made = host.net().RequestSpawnObject(original, at, engine::math::kIdentity);
      return made ? made->GetComponent<CharacterSystem>() : nullptr;
    });
  }
  void Hit(CharacterSystem* target, int damage, const std::string& attacker) {
    host.With([&] {
      target->ApplyDamage(damage, {0, 0, 1}, attacker, "");
      return 0;
    });
  }

  bool dedicated = false;
  Peer host{"host"}, ann{"ann"};
  borvek::GUIKillBadgeManager* feed = nullptr;
};

INSTANTIATE_TEST_SUITE_P(HostKinds, KindsMatch, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Headless" : "WithPlayer"; });

struct DeathCase {
  const char* what;
  const char* victim;  // "player", "Raider", "Boar"
  const char* killer;  // "host", "itself", "nobody", "AI"
  std::string victimID;  // given to an AI victim
  int dead;              // added to the victim's row
  int score;             // added to the host's row
  int badges;
  int backpacks;
  int meat;
};

TEST_P(KindsMatch, EachDeathCountsWhatItsKindCountsAndDropsWhatItCarries) {
  if (dedicated) GTEST_SKIP() << "the killer of this table is the host's own player";
  const std::string hostId = host.playing()->ID;
  const std::string annId = ann.playing()->ID;
  const DeathCase cases[] = {
      {"player by a player: a kill text", "player", "host", "", 1, 1, 1, 1, 0},
      {"player by itself (starving)", "player", "itself", "", 1, 0, 0, 1, 0},
      {"player by nobody (a fall)", "player", "nobody", "", 1, 0, 0, 1, 0},
      {"player by an AI (no attacker id)", "player", "AI", "", 1, 0, 0, 1, 0},
      {"raider by a player", "Raider", "host", "", 0, 1, 0, 1, 0},
      {"raider by itself", "Raider", "itself", "", 0, 0, 0, 1, 0},
      {"raider by nobody", "Raider", "nobody", "", 0, 0, 0, 1, 0},
      {"raider by an AI", "Raider", "AI", "", 0, 0, 0, 1, 0},
      {"named raider by a player: a kill text", "Raider", "host", "77", 0, 1, 1, 1, 0},
      {"boar by a player", "Boar", "host", "", 0, 1, 0, 0, 1},
      {"boar by itself", "Boar", "itself", "", 0, 0, 0, 0, 1},
      {"boar by nobody", "Boar", "nobody", "", 0, 0, 0, 0, 1},
      {"boar by an AI", "Boar", "AI", "", 0, 0, 0, 0, 1},
  };
  engine::SettingsStore& store = test::Store(host);
  for (const DeathCase& c : cases) {
    SCOPED_TRACE(c.what);
    const bool player = std::string(c.victim) == "player";
    CharacterSystem* victim = nullptr;
    if (player) {
      // Alive again (the world revives a dead player), carrying something, and saved.
      ASSERT_TRUE(StepUntil(all(), [&] { return AnnOnHost()->HP > 0 && ann.playing()->HP > 0; }, 8));
      ann.With([&] {
        ann.playing()->inventory->AddItemByIndex(1, 3, -1);
        ann.playing()->SaveCharacterData();
        return 0;
      });
      const std::string carried = ann.With([&] { return ann.playing()->inventory->GetItemDataText(); });
      ASSERT_TRUE(StepUntil(all(), [&] { return store.GetString("ITEM_" + AnnSuffix()) == carried; }));
      victim = AnnOnHost();
    } else {
      victim = Spawn(c.victim, {60, 0, 60});
      ASSERT_NE(victim, nullptr);
      StepFor(all(), 0.2f);
      // After its brain has started, which makes it the server's own.
      host.With([&] {
        victim->NetworkID(c.victimID);
        return 0;
      });
    }
    const std::string killer = std::string(c.killer) == "host"     ? hostId
                               : std::string(c.killer) == "itself" ? victim->ID
                                                                   : std::string();
    const int deadBefore = Row(annId).Dead, scoreBefore = Row(hostId).Score;
    const size_t badgesBefore = feed->badgeList.size();
    const int packsBefore = Count(host, "ItemBackpack(Clone)"), meatBefore = Count(host, "ItemRawMeat(Clone)");

    Hit(victim, 1000, killer);
    StepFor(all(), 0.5f);

    EXPECT_EQ(Row(annId).Dead - deadBefore, c.dead);
    EXPECT_EQ(Row(hostId).Score - scoreBefore, c.score);
    EXPECT_EQ(feed->badgeList.size() - badgesBefore, static_cast<size_t>(c.badges));
    if (c.badges && !feed->badgeList.empty()) {
      EXPECT_EQ(feed->badgeList.back()->KillText->text,
                std::string("Host <color='#FF9900'>Kill</color> ") + (player ? "Ann" : "N/A"));
    }
    EXPECT_EQ(Count(host, "ItemBackpack(Clone)") - packsBefore, c.backpacks);
    EXPECT_EQ(Count(host, "ItemRawMeat(Clone)") - meatBefore, c.meat);
    if (player) {
      const auto emptied = [&] {
        const std::string items = store.GetString("ITEM_" + AnnSuffix());
        return items.empty() || items == "|||";
      };
      EXPECT_TRUE(emptied()) << "the dead player's save is emptied: " << store.GetString("ITEM_" + AnnSuffix());
      EXPECT_EQ(ann.playing()->inventory->GetItemDataText(), "|||") << "what it carried lies in the backpack";
      // A save the dead client sent late must not bring the items back.
      ann.With([&] {
        ann.playing()->CmdSaveCharacterData(test::Saves(ann).GetPlayerSaveToText(ann.playing()));
        return 0;
      });
      StepFor(all(), 0.2f);
      EXPECT_TRUE(emptied());
    }
  }
  // Each row counted on the server reached the client's table too.
  ASSERT_TRUE(StepUntil(all(), [&] { return ann.table()->GetPlayerData(annId).Dead == 4; }));
  EXPECT_EQ(ann.table()->GetPlayerData(hostId).Score, 4);
}

TEST_P(KindsMatch, ARaiderStartsWithItsStarterItemsAndGetsThemBackWhenRevived) {
  CharacterSystem* raider = Spawn("Raider", {60, 0, 60});
  ASSERT_NE(raider, nullptr);
  StepFor(all(), 0.2f);
  const std::string starter = raider->inventory->GetItemDataText();
  const auto id = [&](const char* name) {
    return host.With([&] { return borvek::Borvek::Get().itemManager->GetItemDataByName(name)->ItemID; });
  };
  EXPECT_EQ(starter.substr(0, starter.find('|')), id("Knife") + "," + id("Apple") + ",") << starter;
  host.With([&] {
    raider->DestroyOnDead = false;
    raider->inventory->RemoveAllItem();
    raider->ApplyDamage(1000, {0, 0, 1}, "", "");
    return 0;
  });
  StepFor(all(), 0.2f);
  host.With([&] {
    raider->ReSpawn(-1);
    return 0;
  });
  StepFor(all(), 0.2f);
  EXPECT_GT(raider->HP, 0);
  EXPECT_EQ(raider->inventory->GetItemDataText(), starter);
}

TEST_P(KindsMatch, ABoarBitesAPlayerInFrontOfItAndStandsForHalfASecond) {
  CharacterSystem* annHere = ann.playing();
  // The host's own player keeps out of the boar's way.
  if (!dedicated)
    host.With([&] {
      host.playing()->transform().SetPosition({40, 10, 40});
      return 0;
    });
  StepFor(all(), 0.5f);
  const engine::Vector3 at = AnnOnHost()->transform().position();
  auto* boar = dynamic_cast<borvek::AnimalCharacter*>(Spawn("Boar", at + engine::Vector3(0, 0.5f, 3)));
  ASSERT_NE(boar, nullptr);
  // In its own moods a boar bites in one of four, each lasting up to two seconds: ten seconds
  // without that mood came up under load. This one bites whenever Ann is in reach.
  host.With([&] {
    if (auto* brain = boar->GetComponent<borvek::AICharacterController>()) brain->BrutalMode = true;
    return 0;
  });
  const int full = AnnOnHost()->HP;
  ASSERT_TRUE(StepUntil(all(), [&] { return AnnOnHost()->HP < full; }, 10)) << "the boar never bit";
  EXPECT_GE(full - AnnOnHost()->HP, boar->Damage) << "at least its damage, by the zones it reached";
  EXPECT_EQ(boar->spdMovAtkMult, 0);
  const float bitten = boar->timeTmp;
  const engine::Vector3 standing = boar->transform().position();
  borvek::AnimalCharacter* boarOnAnn = ann.With([&]() -> borvek::AnimalCharacter* {
    engine::GameObject* copy = engine::NetworkSystem::Of(ann.rt).FindGameObject(boar->netId());
    return copy ? copy->GetComponent<borvek::AnimalCharacter>() : nullptr;
  });
  ASSERT_TRUE(StepUntil(all(), [&] { return boarOnAnn && boarOnAnn->spdMovAtkMult == 0; }, 1))
      << "every copy shows the bite";
  // Standing still until half a second has passed since the bite.
  while (host.rt.time().time() < bitten + 0.45f) {
    StepFor(all(), 1.0f / 60);
    ASSERT_EQ(boar->spdMovAtkMult, 0);
  }
  engine::Vector3 moved = boar->transform().position() - standing;
  moved.y = 0;  // its obstacle jumps go on
  EXPECT_LT(engine::math::Magnitude(moved), 0.05f);
  StepFor(all(), 0.1f);
  EXPECT_EQ(boar->spdMovAtkMult, 1);
  EXPECT_EQ(annHere->HP, AnnOnHost()->HP) << "the bite reached Ann's own copy";
}

TEST_P(KindsMatch, APlayerWhoWalksOffTheWorldDiesByTheFallAndComesBackAtASpawnPoint) {
  const std::string annId = ann.playing()->ID;
  engine::SettingsStore& store = test::Store(host);
  const std::string suffix = AnnSuffix();
  // Past the terrain's eastern edge (put there by the test, as the server would).
  host.With([&] {
    AnnOnHost()->ExpectMoveTo({103, 2, 0});
    return 0;
  });
  ann.With([&] {
    ann.playing()->transform().SetPosition({103, 2, 0});
    return 0;
  });
  bool lowSave = false;
  ASSERT_TRUE(StepUntil(all(), [&] {
    std::optional<engine::Vector3> saved = borvek::ReadPositionText(store.GetString("POS" + suffix));
    lowSave = lowSave || (saved && borvek::BelowWorldFloor(*saved));
    return AnnOnHost()->HP <= 0;
  }, 15)) << "still falling";
  EXPECT_EQ(AnnOnHost()->LastHitByID, "") << "the fall rule kills";
  EXPECT_EQ(host.rt.log().Count("fell off the world"), 1);
  ASSERT_TRUE(StepUntil(all(), [&] { return host.table()->GetPlayerData(annId).Dead == 1; }));
  // The world revives it at a spawn point, on every copy.
  ASSERT_TRUE(StepUntil(all(), [&] { return ann.playing()->HP > 0 && AnnOnHost()->HP > 0; }, 8));
  StepFor(all(), 0.1f);
  // The host's copy is at the same spawn point at once, with no movement from there needed
  // (movement travels unreliably: under load several in a row may be lost).
  const engine::Vector3 spawned = ann.playing()->transform().position();
  const engine::Vector3 onHost = AnnOnHost()->transform().position();
  EXPECT_LT(std::hypot(onHost.x - spawned.x, onHost.z - spawned.z), 1.0f) << "not where it fell";
  StepFor(all(), 1);
  const engine::Vector3 back = ann.playing()->transform().position();
  EXPECT_LT(std::abs(back.x), 40.0f);
  EXPECT_GT(back.y, -5.0f);
  // Its drop onto the ground reaches the host with the next movement that gets through.
  EXPECT_TRUE(StepUntil(all(), [&] {
    return engine::math::Magnitude(AnnOnHost()->transform().position() - ann.playing()->transform().position()) < 1.0f;
  }));
  EXPECT_FALSE(lowSave) << "no position below the world is ever saved";
  EXPECT_EQ(host.table()->GetPlayerData(annId).Dead, 1) << "one death";
}

TEST(WorldFloor, ASaveFromBelowTheWorldLoadsAtASpawnPoint) {
  Peer host("host");
  host.Host("zombieland", BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(test::StepUntilLoaded({&host}, host));
  std::string uid, suffix;
  {
    Peer ann("ann");
    ann.Join(host.net().listeningPort(), "Ann");
    ASSERT_TRUE(test::StepUntilLoaded({&host, &ann}, ann));
    uid = ann.gm().UserID;
    suffix = test::WorldSuffix(uid, ann.playing()->CharacterKey, "Ann");
    ann.With([&] {
      ann.gm().QuitGame();
      return 0;
    });
    StepFor({&host, &ann}, 0.5f);
  }
  // As an older build saved a survivor who had walked off the edge.
  test::Store(host).SetString("POS" + suffix, borvek::WritePositionText({120, -300, 4}));
  Peer back("back");
  back.gm().UserID = uid;
  back.Join(host.net().listeningPort(), "Ann");
  ASSERT_TRUE(test::StepUntilLoaded({&host, &back}, back));
  StepFor({&host, &back}, 1);
  const engine::Vector3 at = back.playing()->transform().position();
  EXPECT_LT(std::abs(at.x), 40.0f);
  EXPECT_GT(at.y, -5.0f);
  EXPECT_GT(back.playing()->HP, 0) << "no fall for it";
}

// ---- the fall rule on one device ----

struct FallCase {
  float fallSpeed;
  bool dies;
};

class Fall : public ::testing::TestWithParam<FallCase> {};

TEST_P(Fall, FasterThanTwentyKillsOnce) {
  borvek::test::PlayerWorld world({0, 64, 0});
  // Steps of a power of two keep the fall's velocity exact.
  world.runtime.time().SetFixedDeltaTime(1.0f / 64);
  world.motor->maxFallSpeed = GetParam().fallSpeed;
  world.Frames(64 * 5, 1.0f / 64);
  CharacterSystem& c = *world.character;
  const int bodies = CountIn(world.runtime, "PlayerDeadBody(Clone)");
  if (GetParam().dies) {
    EXPECT_EQ(c.HP, 100 - 10000) << "one lethal fall";
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(c.LastHitByID, "");
  } else {
    EXPECT_EQ(c.HP, 100);
    EXPECT_EQ(bodies, 0);
    EXPECT_LT(c.transform().position().y, 1.0f) << "it landed";
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, Fall, ::testing::Values(FallCase{20.1f, true}, FallCase{20, false}),
                         [](const auto& info) { return info.param.dies ? "Deadly" : "Survived"; });

}  // namespace
