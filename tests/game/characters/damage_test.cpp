// Damage on a local (never networked) object, which decides like a server copy: the team
// rule, hits that deal nothing, damage bands and the per-frame clamps.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/characters/player_spawner.h"
#include "game/characters/damage_manager.h"

namespace borvek {
namespace {

class LocalWorld : public ::testing::Test {
 protected:
  LocalWorld() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("World");
  }
  template <class T>
  T& Make(const std::string& name = "Thing") {
    // Each call makes a new object, so cases in a loop do not share health or a last attacker.
    return runtime_.CreateObject(name).AddComponent<T>();
  }
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
};

struct TeamCase {
  const char* attackerTeam;
  const char* targetTeam;
  bool hurts;
};

// A target starts with 100 health, so a hit of 30 leaves 70. A spared one keeps 100 but still
// records who hit it and from where.
TEST_F(LocalWorld, TeamRuleSparesOnlyTheSameNonEmptyTeamAndAlwaysRecordsTheAttacker) {
  const TeamCase cases[] = {
      {"red", "red", false}, {"", "red", true}, {"red", "", true},
      {"red", "blue", true}, {"", "", true},
  };
  for (const TeamCase& c : cases) {
    auto& target = Make<DamageManager>();
    target.Team = c.targetTeam;
    target.ApplyDamage(30, {0, 0, 1}, "attacker", c.attackerTeam);
    SCOPED_TRACE(std::string("attacker '") + c.attackerTeam + "' target '" + c.targetTeam + "'");
    EXPECT_EQ(target.HP, c.hurts ? 70 : 100);
    EXPECT_EQ(target.LastHitByID, "attacker");
    EXPECT_EQ(target.directionHit, engine::Vector3(0, 0, 1));
  }
}

TEST_F(LocalWorld, HitsThatDealNothingNeitherHealNorCount) {
  // Zero and negative damage must neither raise the 40 health nor name an attacker, unlike a hit
  // spared by the team rule. The last value is close to the lowest an int can hold.
  for (int damage : {0, -5, -2147483647}) {
    auto& target = Make<DamageManager>();
    target.HP = 40;
    target.ApplyDamage(damage, {1, 0, 0}, "attacker", "");
    EXPECT_EQ(target.HP, 40) << damage;
    EXPECT_EQ(target.LastHitByID, "") << damage;
  }
}

TEST_F(LocalWorld, DeadObjectsIgnoreFurtherDamage) {
  auto& target = Make<DamageManager>();
  // Keeps the object after its death, so that a second hit can reach it.
  target.DestroyOnDead = false;
  target.HP = 10;
  target.ApplyDamage(25, {}, "a", "");
  // 10 less 25 gives -15: health is not cut off at 0, and the second hit leaves it there.
  EXPECT_EQ(target.HP, -15);
  EXPECT_FALSE(target.IsAlive);
  target.ApplyDamage(25, {}, "b", "");
  EXPECT_EQ(target.HP, -15);
  // A hit on a dead object changes no health but still replaces the recorded attacker.
  EXPECT_EQ(target.LastHitByID, "b");
}

TEST_F(LocalWorld, DirectDamageMessageHitsLikeApplyDamage) {
  auto& target = Make<DamageManager>();
  DamagePackage pack;
  pack.Damage = 15;
  pack.ID = "car";
  // The damage travels as a message and must end like a direct call: 100 less 15 leaves 85, with
  // the sender's ID recorded.
  target.gameObject().SendMessage("DirectDamage", pack, true);
  EXPECT_EQ(target.HP, 85);
  EXPECT_EQ(target.LastHitByID, "car");
  EXPECT_TRUE(runtime_.log().Contains("Hit "));
}

// One health value, the band flag it should set and how far the object should have sunk after all
// the frames of the case.
struct BandCase {
  int hp;
  bool band1, band2, band3, band4;
  float sinking;
};

// Both ends of a band are left out: 79 is in the first, while 80 and 60 are in none. The same
// holds at 40, 20 and 0, so these values trigger no sound, no new scale and no sinking.
TEST_F(LocalWorld, BandsUseStrictLimitsAndActOncePerBand) {
  auto recorder = std::make_unique<engine::RecordingAudioOutput>();
  // The reference is taken before the recorder is moved into the audio system, which owns it from
  // then on; it stays usable as long as that system lives.
  engine::RecordingAudioOutput& played = *recorder;
  runtime_.AddSystem<engine::AudioSystem>(runtime_, std::move(recorder));
  const BandCase cases[] = {
      {100, false, false, false, false, 0}, {80, false, false, false, false, 0},
      {79, true, false, false, false, 0.04f}, {60, false, false, false, false, 0},
      {59, false, true, false, false, 0.1f}, {40, false, false, false, false, 0},
      {39, false, false, true, false, 0.2f}, {20, false, false, false, false, 0},
      {19, false, false, false, true, 0}, {0, false, false, false, false, 0},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE("HP " + std::to_string(c.hp));
    // All cases share one recorder, so it is emptied to count only this object's sounds.
    played.Clear();
    auto& object = Make<DamageManager>();
    // With playOnAwake off, any sound recorded must be the pain sound.
    object.gameObject().AddComponent<engine::AudioSource>().playOnAwake = false;
    object.DestroyOnDead = false;
    object.soundmix = object.ChangePosition = object.ScaleFactor = true;
    object.SoundPain = {engine::AudioClip::Tone("ouch", 440, 0.1f)};
    object.Scale1 = {1, 1, 1};
    object.Scale2 = {2, 2, 2};
    object.Scale3 = {3, 3, 3};
    object.Scale4 = {4, 4, 4};
    // 9 matches none of the four band scales, so finding it unchanged proves that no band was
    // applied.
    object.transform().SetLocalScale({9, 9, 9});
    object.HP = c.hp;
    // Three frames give a band the chance to act three times. One sound and a single drop, 0.04 in
    // total at 79 health, show that it acted once.
    for (int frame = 0; frame < 3; ++frame) runtime_.Step(1.0f / 60.0f);
    EXPECT_EQ(object.loadsound, c.band1);
    EXPECT_EQ(object.loadsound2, c.band2);
    EXPECT_EQ(object.loadsound3, c.band3);
    EXPECT_EQ(object.loadsound4, c.band4);
    const bool inBand = c.band1 || c.band2 || c.band3 || c.band4;
    EXPECT_EQ(played.played().size(), inBand ? 1u : 0u);
    EXPECT_NEAR(object.transform().position().y, -c.sinking, 1e-5f);
    // Works out the expected scale from the flags. The fourth band sets its scale and plays its
    // sound but does not sink the object.
    const float scale = c.band1 ? 1 : c.band2 ? 2 : c.band3 ? 3 : c.band4 ? 4 : 9;
    EXPECT_EQ(object.transform().localScale(), engine::Vector3(scale));
    runtime_.Destroy(object.gameObject());
  }
}

// Checked on a plain DamageManager and on a CharacterSystem, since the derived class has to keep
// the limits too. The health ceiling is the default 100; the armour ceiling is set to 50, so 130
// becomes 50.
TEST_F(LocalWorld, HealthAndArmourAboveTheirCeilingsAreCutBackNextFrame) {
  auto& box = Make<DamageManager>("Box");
  auto& character = Make<CharacterSystem>("Character");
  for (DamageManager* d : {static_cast<DamageManager*>(&box), static_cast<DamageManager*>(&character)}) {
    d->HP = 250;
    d->Armor = 130;
    d->Armormax = 50;
  }
  runtime_.Step(1.0f / 60.0f);
  for (DamageManager* d : {static_cast<DamageManager*>(&box), static_cast<DamageManager*>(&character)}) {
    EXPECT_EQ(d->HP, 100) << d->gameObject().name();
    EXPECT_EQ(d->Armor, 50) << d->gameObject().name();
  }
}

TEST_F(LocalWorld, SetEnableHidesChildrenRenderersAndControl) {
  auto& character = Make<CharacterSystem>();
  auto& motor = character.gameObject().AddComponent<CharacterMotor>();
  engine::GameObject& model = runtime_.CreateObject("Model", &character.transform());
  runtime_.Step(1.0f / 60.0f);
  // A movement is set first, so the zero found after SetEnable(false) shows that the character's
  // control was really cleared.
  motor.inputMoveDirection = {1, 0, 0};
  character.SetEnable(false);
  EXPECT_FALSE(character.IsAlive);
  EXPECT_FALSE(model.activeSelf());
  EXPECT_FALSE(motor.enabled());
  EXPECT_EQ(motor.inputMoveDirection, engine::Vector3(0));
  character.SetEnable(true);
  EXPECT_TRUE(character.IsAlive);
  EXPECT_TRUE(model.activeSelf());
  EXPECT_TRUE(motor.enabled());
}

// The direction has length 1, so the motor's input is the speed itself: 0.7 walking and 5
// sprinting.
TEST_F(LocalWorld, MoveToUsesTheSprintSpeedWhenSprinting) {
  auto& motor = Make<CharacterMotor>();
  auto& character = motor.gameObject().AddComponent<CharacterSystem>();
  runtime_.Step(1.0f / 60.0f);
  character.MoveTo({1, 0, 0});
  EXPECT_FLOAT_EQ(motor.inputMoveDirection.x, 0.7f);
  character.Sprint = true;
  character.MoveTo({1, 0, 0});
  EXPECT_FLOAT_EQ(motor.inputMoveDirection.x, 5.0f);
}

TEST_F(LocalWorld, SpawnPointsLieOnTheGroundBelowPlusTheOffset) {
  auto& spawner = Make<PlayerSpawner>("Spawn");
  spawner.transform().SetPosition({3, 20, 4});
  // Scale below 2 on an axis: always on the centre line of that axis.
  EXPECT_EQ(spawner.SpawnPoint(), engine::Vector3(3, 20, 4));  // nothing below: unchanged
  engine::GameObject& ground = runtime_.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  // The box is 1 high with its centre at -0.5, so its top lies at 0 and the point found at height
  // 1 is the ground plus an offset of 1.
  ground.AddComponent<engine::BoxCollider>().size = {50, 1, 50};
  // A frame passes between adding the ground and asking for a point on it.
  runtime_.Step(1.0f / 60.0f);
  const engine::Vector3 point = spawner.SpawnPoint();
  EXPECT_NEAR(point.x, 3, 1e-4f);
  EXPECT_NEAR(point.y, 1, 1e-3f);
  EXPECT_NEAR(point.z, 4, 1e-4f);
  // A scale of 6 gives offsets from -3 to 2. Around (3, 4) that makes x run from 0 to 5 and z from
  // 1 to 6, whole numbers because the spawner itself stands on them.
  spawner.transform().SetLocalScale({6, 1, 6});
  for (int i = 0; i < 20; ++i) {
    const engine::Vector3 p = spawner.SpawnPoint();
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_GE(p.x, 0);
    EXPECT_LT(p.x, 6);
    EXPECT_GE(p.z, 1);
    EXPECT_LT(p.z, 7);
  }
}

}  // namespace
}  // namespace borvek
