// Food, water and healing of the shipped survivor in the real world, host and client over
// 127.0.0.1.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/network_system.h"
#include "game/characters/character_living.h"
#include "game/core/player_manager.h"
#include "../core/match_peer.h"

using borvek::BorvekGameType;
using borvek::CharacterLiving;
using borvek::CharacterSystem;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

CharacterLiving* Needs(CharacterSystem* c) { return c ? c->GetComponent<CharacterLiving>() : nullptr; }

// A host and one client in the shipped world, each playing its survivor.
class NeedsMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Host("zombieland", BorvekGameType::HostLan, "Host");
    ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
    ann.Join(host.net().listeningPort(), "Ann");
    ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return ann.playing() != nullptr && AnnOnHost() != nullptr; }));
    // Nobody comes back by themselves while a test watches the dead.
    host.With([] { return borvek::Borvek::Get().playerManager.get(); })->AutoRespawn = false;
    StepFor(all(), 0.2f);
    ASSERT_NE(Needs(ann.playing()), nullptr) << "the survivor carries its needs";
  }

  std::vector<Peer*> all() { return {&host, &ann}; }
  // The server's copy of Ann's character.
  CharacterSystem* AnnOnHost() {
    CharacterSystem* mine = ann.playing();
    if (!mine) return nullptr;
    engine::GameObject* object = engine::NetworkSystem::Of(host.rt).FindGameObject(mine->netId());
    return object ? object->GetComponent<CharacterSystem>() : nullptr;
  }
  // Sets Ann's needs and health on the server and waits until her client has them.
  void ServerSets(int hungry, int water, int hp) {
    host.With([&] {
      CharacterSystem* c = AnnOnHost();
      Needs(c)->NetworkHungry(hungry);
      Needs(c)->NetworkWater(water);
      c->NetworkHP(hp);
      return 0;
    });
    ASSERT_TRUE(StepUntil(all(), [&] {
      CharacterLiving* n = Needs(ann.playing());
      return n->Hungry == hungry && n->Water == water && ann.playing()->HP == hp;
    }));
  }
  // Waits for a stomach step, seen as health lost while thirsty, so that the next steps come
  // at whole seconds from now.
  void LockOntoTheStomach() {
    ServerSets(50, 0, 100);
    ASSERT_TRUE(StepUntil(all(), [&] { return AnnOnHost()->HP < 100; }, 1.5f));
  }

  Peer host{"host"}, ann{"ann"};
};

TEST_F(NeedsMatch, FoodAndWaterRunDownOnTheServerAndEveryCopyFollows) {
  struct Case {
    const char* name;
    int CharacterLiving::*need;
    float period;
  };
  const Case cases[] = {{"water", &CharacterLiving::Water, 13}, {"food", &CharacterLiving::Hungry, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerSets(100, 100, 100);
    auto onHost = [&] { return Needs(AnnOnHost())->*c.need; };
    ASSERT_TRUE(StepUntil(all(), [&] { return onHost() == 99; }, c.period + 0.5f));
    StepFor(all(), c.period - 0.1f);
    EXPECT_EQ(onHost(), 99) << "a point lasts " << c.period << " seconds";
    StepFor(all(), 0.2f);
    EXPECT_EQ(onHost(), 98);
    StepFor(all(), 0.2f);
    EXPECT_EQ(Needs(ann.playing())->*c.need, 98) << "the client's copy follows";
    EXPECT_EQ(ann.playing()->HP, 100) << "no harm while neither is empty";
  }
}

TEST_F(NeedsMatch, EmptyNeedsHurtTwoAPointEachSecond) {
  struct Case {
    const char* name;
    int hungry, water;
    int damagePerSecond;
  };
  const Case cases[] = {
      {"thirsty", 5, 0, 2},
      {"starving", 0, 5, 2},
      {"starving and thirsty", 0, 0, 4},
      {"fed and watered", 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LockOntoTheStomach();
    ServerSets(c.hungry, c.water, 100);
    StepFor(all(), 2.5f);  // two stomach steps
    EXPECT_EQ(AnnOnHost()->HP, 100 - 2 * c.damagePerSecond);
    EXPECT_EQ(ann.playing()->HP, 100 - 2 * c.damagePerSecond);
  }
}

TEST_F(NeedsMatch, CreativeNeedsStayButAnEmptyOneStillHurts) {
  host.With([&] { return Needs(AnnOnHost()); })->CreativeMode = true;
  ServerSets(60, 0, 100);
  StepFor(all(), 18.2f);  // past a food step and a water step
  EXPECT_EQ(Needs(AnnOnHost())->Hungry, 60);
  EXPECT_EQ(Needs(AnnOnHost())->Water, 0);
  EXPECT_EQ(AnnOnHost()->HP, 100 - 2 * 18);
}

TEST_F(NeedsMatch, StarvationKillsInTheCharactersOwnNameAndSparesTheDead) {
  const std::string annId = ann.playing()->ID;
  LockOntoTheStomach();
  ServerSets(0, 0, 3);
  ASSERT_TRUE(StepUntil(all(), [&] { return !ann.playing()->IsAlive; }, 1.5f));
  CharacterSystem* dead = AnnOnHost();
  EXPECT_EQ(dead->LastHitByID, annId) << "the starving character is its own killer";
  const int hpAtDeath = dead->HP;
  EXPECT_LE(hpAtDeath, 0);
  StepFor(all(), 3.0f);
  EXPECT_EQ(dead->HP, hpAtDeath) << "the dead take no starvation damage";

  // Reviving refills both needs on every copy.
  ann.With([&] {
    ann.playing()->ReSpawn(0);
    return 0;
  });
  ASSERT_TRUE(StepUntil(all(), [&] { return ann.playing()->IsAlive; }));
  StepFor(all(), 0.3f);
  for (CharacterSystem* c : {AnnOnHost(), ann.playing()}) {
    EXPECT_EQ(Needs(c)->Hungry, Needs(c)->HungryMax);
    EXPECT_EQ(Needs(c)->Water, Needs(c)->WaterMax);
  }
}

// What the owner asks for, what the server makes of it, and the most the client ever sees.
TEST_F(NeedsMatch, EatingDrinkingAndHealingAreAddedOnTheServerAndClamped) {
  enum class Ask { Eat, Drink, Heal };
  struct Case {
    const char* name;
    Ask ask;
    int start;  // the need asked about (health for healing)
    int num;
    int expected;
  };
  const Case cases[] = {
      {"eating within the ceiling", Ask::Eat, 50, 10, 60},
      {"eating past the ceiling", Ask::Eat, 90, 30, 100},
      {"drinking past the ceiling", Ask::Drink, 70, 40, 100},
      {"drinking from empty", Ask::Drink, 0, 25, 25},
      {"healing", Ask::Heal, 50, 10, 60},
      {"healing past full health", Ask::Heal, 95, 10, 100},
      {"a huge meal does not wrap round", Ask::Eat, 90, INT_MAX, 100},
      {"a huge cure does not wrap round", Ask::Heal, 90, INT_MAX, 100},
      {"a spoiled meal takes food away", Ask::Eat, 50, -20, 30},
      {"a spoiled meal empties no further than nothing", Ask::Eat, 10, -20, 0},
      {"a salty drink takes water away", Ask::Drink, 50, -20, 30},
      {"a negative cure is refused, it would kill", Ask::Heal, 50, -500, 50},
      {"a meal of nothing changes nothing", Ask::Eat, 50, 0, 50},
  };
  // Food and water hold still while the table runs; eating works the same.
  host.With([&] { return Needs(AnnOnHost()); })->CreativeMode = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int hungry = c.ask == Ask::Eat ? c.start : 50;
    const int water = c.ask == Ask::Drink ? c.start : 50;
    ServerSets(hungry, water, c.ask == Ask::Heal ? c.start : 100);
    ann.With([&] {
      CharacterLiving* mine = Needs(ann.playing());
      if (c.ask == Ask::Eat) mine->Eating(c.num);
      if (c.ask == Ask::Drink) mine->Drinking(c.num);
      if (c.ask == Ask::Heal) mine->Healing(c.num);
      return 0;
    });
    auto asked = [&](CharacterSystem* ch) {
      if (c.ask == Ask::Eat) return Needs(ch)->Hungry;
      if (c.ask == Ask::Drink) return Needs(ch)->Water;
      return ch->HP;
    };
    int mostSeen = asked(ann.playing()), leastSeen = mostSeen;
    for (int frame = 0; frame < 30; ++frame) {
      StepFor(all(), 1.0f / 60);
      mostSeen = std::max(mostSeen, asked(ann.playing()));
      leastSeen = std::min(leastSeen, asked(ann.playing()));
    }
    EXPECT_EQ(asked(AnnOnHost()), c.expected);
    EXPECT_EQ(asked(ann.playing()), c.expected);
    EXPECT_LE(mostSeen, 100) << "the client never shows more than the ceiling";
    EXPECT_GE(leastSeen, 0) << "nor less than empty";
  }
}

TEST_F(NeedsMatch, TheDeadAreNotHealedBackToLife) {
  ServerSets(50, 50, 0);
  ASSERT_TRUE(StepUntil(all(), [&] { return !ann.playing()->IsAlive; }));
  ann.With([&] {
    Needs(ann.playing())->Healing(100);
    return 0;
  });
  StepFor(all(), 0.5f);
  EXPECT_FALSE(AnnOnHost()->IsAlive);
  EXPECT_FALSE(ann.playing()->IsAlive);
  EXPECT_EQ(AnnOnHost()->HP, 0);
  EXPECT_GE(host.rt.log().Count("Healing of "), 1);
}

TEST_F(NeedsMatch, NobodyFeedsAnotherPlayersCharacter) {
  host.With([&] {
    Needs(host.playing())->CreativeMode = true;  // holds still while we look
    Needs(host.playing())->NetworkHungry(40);
    return 0;
  });
  // Ann's runtime holds a copy of the host's character; asking through it reaches nobody.
  CharacterSystem* hostOnAnn = nullptr;
  for (CharacterSystem* c : ann.characters())
    if (c != ann.playing()) hostOnAnn = c;
  ASSERT_NE(hostOnAnn, nullptr);
  ann.With([&] {
    Needs(hostOnAnn)->Eating(50);
    Needs(hostOnAnn)->Healing(50);
    return 0;
  });
  StepFor(all(), 0.5f);
  EXPECT_EQ(Needs(host.playing())->Hungry, 40);
  EXPECT_EQ(host.playing()->HP, 100);
}

}  // namespace
