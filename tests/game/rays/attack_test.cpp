// A character's attacks on a local (never networked) object, where commands and calls run in
// place: the bare attack's ray, the byte of penetration, the sweep and the hit sounds.
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/characters/fps_ray_active.h"
#include "hit_probe.h"

namespace borvek::test {
namespace {

using engine::Vector3;

// Drives the attack calls of one character in a local world and reads the outcome from three
// recorders: the journal of messages that probes received, the list of clips played, and the
// attack kinds passed to the animation hook. The fixture makes the attacker and steps the runtime
// once, then each test adds its own targets. The hook records only calls with `attacking` true, so
// the ends of attacks leave no entry.
class Attacker : public CharacterSystem {
 public:
  std::vector<int> animations;
  void PlayAttackAnimation(bool attacking, int attacktype) override {
    if (attacking) animations.push_back(attacktype);
  }
};

class LocalAttack : public ::testing::Test {
 protected:
  LocalAttack() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    auto recorder = std::make_unique<engine::RecordingAudioOutput>();
    // Taken before the move below hands the recorder over to the audio system; afterwards this raw
    // pointer is the tests' only way to it.
    played_ = recorder.get();
    runtime_.AddSystem<engine::AudioSystem>(runtime_, std::move(recorder));
    runtime_.CreateScene("World");
    engine::GameObject& self = runtime_.CreateObject("Wolf");
    self.AddComponent<engine::AudioSource>().playOnAwake = false;
    self.AddComponent<FPSRayActive>();
    attacker_ = &self.AddComponent<Attacker>();
    attacker_->ID = "wolf";
    attacker_->Team = "pack";
    attacker_->DamageSound = {engine::AudioClip::Tone("bite", 300, 0.1f)};
    runtime_.Step(1.0f / 60);  // starts: the sound source is found
  }

  // The default box reaches 0.1 from its centre, so a ray along Z meets it 0.1 before `at`. All
  // probes write to one journal, which shows the order of hits across targets.
  HitProbe& Target(const std::string& name, Vector3 at, Vector3 size = {0.2f, 0.2f, 0.2f}) {
    engine::GameObject& object = runtime_.CreateObject(name);
    object.transform().SetPosition(at);
    object.AddComponent<engine::BoxCollider>().size = size;
    HitProbe& probe = object.AddComponent<HitProbe>();
    probe.journal = &journal_;
    return probe;
  }

  // Must stay declared before `scope_`, which is constructed from it and has to be destroyed
  // first.
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
  engine::RecordingAudioOutput* played_ = nullptr;
  Attacker* attacker_ = nullptr;
  std::vector<std::string> journal_;
};

// The ray starts at (4, 1, 4). Leg's near face is at z 4.7 - 0.1 = 4.6, the expected hit position.
// Behind starts at 4.8, within reach, so only the count of one spares it; Low lies beside and
// below the line, and Out starts 1.5 away.
TEST_F(LocalAttack, BareAttackIsOneShortRayAlongTheFacingFromOneUnitUp) {
  attacker_->transform().SetPosition({4, 0, 4});
  attacker_->transform().SetRotation(engine::math::LookRotation({0, 0, 1}));
  HitProbe& bitten = Target("Leg", {4, 1, 4.7f});
  Target("Behind", {4, 1, 4.9f});   // the bite pierces one
  Target("Low", {4.5f, 0.2f, 4.5f});
  Target("Out", {4, 1, 5.6f});       // beyond the reach of 1
  attacker_->DoDamage();
  EXPECT_EQ(journal_, (std::vector<std::string>{"Leg:OnHit"}));
  ASSERT_EQ(bitten.got.size(), 1u);
  EXPECT_EQ(bitten.got[0].pack.Damage, 2);
  EXPECT_EQ(bitten.got[0].pack.ID, "wolf");
  EXPECT_EQ(bitten.got[0].pack.Team, "pack");
  EXPECT_EQ(bitten.got[0].pack.Direction, Vector3(0, 0, 1));
  EXPECT_NEAR(bitten.got[0].pack.Position.y, 1, 1e-4f);
  EXPECT_NEAR(bitten.got[0].pack.Position.z, 4.6f, 1e-3f);
}

TEST_F(LocalAttack, PenetrationTravelsAsItsLowByte) {
  Target("A", {0, 1, 2});
  Target("B", {0, 1, 3});
  Target("C", {0, 1, 4});
  // 258 is 0x102, whose low byte is 2: A and B are hit. Passed whole, the count would let the shot
  // reach C as well.
  attacker_->DoDamage({0, 1, 0}, {{0, 0, 1}}, 5, 10, 256 + 2, "wolf", "");
  EXPECT_EQ(journal_, (std::vector<std::string>{"A:OnHit", "B:OnHit"}));
}

TEST_F(LocalAttack, AHitSoundsAndAMissIsSilent) {
  Target("A", {0, 1, 2});
  attacker_->DoDamage({0, 1, 0}, {{0, 0, 1}}, 5, 10, 1, "wolf", "");
  EXPECT_EQ(played_->played().size(), 1u);
  played_->Clear();
  attacker_->DoDamage({0, 1, 0}, {{0, 0, -1}}, 5, 10, 1, "wolf", "");
  EXPECT_TRUE(played_->played().empty());
  // The next shot repeats the first one, which did sound, so the silence can only come from the
  // null clip.
  attacker_->DamageSound = {nullptr};
  attacker_->DoDamage({0, 1, 0}, {{0, 0, 1}}, 5, 10, 1, "wolf", "");
  EXPECT_TRUE(played_->played().empty()) << "an unset clip plays nothing";
}

TEST_F(LocalAttack, TheSweepSoundsOnceForTheAttackerAndOnceWhenItLands) {
  HitProbe& a = Target("A", {0, 1, 1.5f});
  attacker_->DoOverlapDamage({0, 1, 0}, {0, 0, 1}, 6, 2, 0.5f, "wolf", "pack");
  EXPECT_EQ(a.Count("OnHit"), 1);
  EXPECT_EQ(a.got[0].pack.Damage, 6);
  EXPECT_EQ(played_->played().size(), 2u) << "the local test, then the cast";
  played_->Clear();
  // A now lies directly behind the sweep, at a cosine of -1 against the required 0.5, so neither
  // of the two sounds is due.
  attacker_->DoOverlapDamage({0, 1, 0}, {0, 0, -1}, 6, 2, 0.5f, "wolf", "pack");
  EXPECT_TRUE(played_->played().empty());
}

TEST_F(LocalAttack, AttackAnimationsKeepTheirKind) {
  attacker_->AttackAnimation(3);
  EXPECT_EQ(attacker_->AttackType, 3);
  // Without an argument the stored kind 3 is played again, while AttackTo below hands 5 to the
  // hook without storing it.
  attacker_->AttackAnimation();
  attacker_->AttackTo({1, 0, 0}, 5);
  EXPECT_EQ(attacker_->animations, (std::vector<int>{3, 3, 5}));
  EXPECT_EQ(attacker_->AttackType, 3) << "attacking toward a point leaves the kind";
}

TEST_F(LocalAttack, WithoutRaysNothingIsCastOrHeard) {
  engine::GameObject& bare = runtime_.CreateObject("Bare");
  bare.AddComponent<engine::AudioSource>().playOnAwake = false;
  auto& character = bare.AddComponent<CharacterSystem>();
  // Given a real clip and a target ahead, so that the lack of an FPSRayActive is what keeps the
  // character silent and harmless.
  character.DamageSound = attacker_->DamageSound;
  Target("A", {0, 1, 1});
  runtime_.Step(1.0f / 60);
  character.DoDamage({0, 1, 0}, {{0, 0, 1}}, 5, 10, 1, "", "");
  character.DoOverlapDamage({0, 1, 0}, {0, 0, 1}, 5, 10, -1, "", "");
  EXPECT_TRUE(journal_.empty());
  EXPECT_TRUE(played_->played().empty());
}

}  // namespace
}  // namespace borvek::test
