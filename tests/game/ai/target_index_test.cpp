// The AI's index of targets by tag, the spawners' box and the obstacle jump, in one runtime.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/runtime/runtime.h"
#include "game/ai/ai_character_controller.h"
#include "game/ai/ai_manager.h"
#include "game/ai/target_collector.h"
#include "game/characters/character_system.h"
#include "game/characters/player_spawner.h"
#include "game/control/character_motor.h"
#include "game/shared/borvek.h"

namespace borvek {
namespace {

// Each test gets a world with one AIManager that has already been stepped once, so targets added
// by Tagged appear after the manager's first frame.
class TargetIndex : public ::testing::Test {
 protected:
  TargetIndex() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("World");
    manager_ = &runtime_.CreateObject("AI").AddComponent<AIManager>();
    runtime_.Step(0.01f);
  }
  engine::GameObject& Tagged(const std::string& name, const std::string& tag, engine::Vector3 at) {
    engine::GameObject& object = runtime_.CreateObject(name);
    object.SetTag(tag);
    object.transform().SetPosition(at);
    return object;
  }

  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
  AIManager* manager_ = nullptr;
};

// Follows one tag through its life: a first request that answers null and opens it, a second that
// gets the collector, a later pass that finds the newcomer, and a pass that skips the tag because
// nobody asked since the one before.
TEST_F(TargetIndex, ANewTagAnswersAfterTheNextPassAndOnlyWhileAskedFor) {
  Tagged("Deer", "Animal", {1, 0, 0});
  EXPECT_EQ(manager_->FindTargetTag("Animal"), nullptr) << "the first request only opens the tag";
  TargetCollector* animals = manager_->FindTargetTag("Animal");
  ASSERT_NE(animals, nullptr);
  EXPECT_EQ(animals->Targets.size(), 1u) << "gathered when it was opened";

  Tagged("Boar", "Animal", {2, 0, 0});
  runtime_.Step(0.05f);
  // Reading the collector through FindTargetTag is itself a request, so these checks also keep the
  // tag in use for the next pass.
  EXPECT_EQ(manager_->FindTargetTag("Animal")->Targets.size(), 1u) << "not searched again within 0.1 s";
  // 0.05 and 0.06 add up to 0.11 s, just past the 0.1 s between searches.
  runtime_.Step(0.06f);
  EXPECT_EQ(manager_->FindTargetTag("Animal")->Targets.size(), 2u);
  EXPECT_EQ(manager_->TargetTypeCount, 1);

  // Nobody asks: the next pass leaves the tag alone.
  runtime_.Step(0.11f);
  Tagged("Hare", "Animal", {3, 0, 0});
  runtime_.Step(0.11f);
  EXPECT_EQ(manager_->TargetTypeCount, 0);
  // The list is read directly, because FindTargetTag would count as a new request. It still holds
  // the deer and the boar but not the hare.
  EXPECT_EQ(manager_->TargetList.at("Animal").collector.Targets.size(), 2u);
}

TEST_F(TargetIndex, APlayerExactlyAtTheDistanceIsAround) {
  // (3, 0, 4) lies exactly 5 from the origin, so a radius of 5 includes the player and 4.99 does
  // not.
  Tagged("Hunter", "Player", {3, 0, 4});
  // Even a radius of 100 finds nobody here, as this first call only opens the Player tag.
  EXPECT_FALSE(manager_->IsPlayerAround({0, 0, 0}, 100)) << "a new collector knows nobody yet";
  EXPECT_TRUE(manager_->IsPlayerAround({0, 0, 0}, 5));
  EXPECT_FALSE(manager_->IsPlayerAround({0, 0, 0}, 4.99f));
  runtime_.Destroy(*runtime_.Find("Hunter"));
  runtime_.Step(0.2f);
  EXPECT_FALSE(manager_->IsPlayerAround({0, 0, 0}, 5)) << "a removed player is nobody";
}

TEST(SpawnBox, OffsetsAreWholeNumbersInsideTheBox) {
  engine::Random random(7);
  struct Case {
    engine::Vector3 scale;
    int halfX, halfZ;
  };
  // Half of each scale is cut to a whole number: 6 gives 3, 5.9 gives 2, and 1.9 and 1 give 0. A
  // half of 3 allows offsets from -3 to 2, with the upper end left out.
  for (const Case& c : {Case{{6, 1, 6}, 3, 3}, Case{{5.9f, 1, 1.9f}, 2, 0}, Case{{1, 1, 1}, 0, 0}}) {
    bool reachedLow = false;
    for (int i = 0; i < 400; ++i) {
      const engine::Vector3 o = SpawnBoxOffset(random, c.scale);
      EXPECT_EQ(o.x, std::floor(o.x));
      EXPECT_EQ(o.z, std::floor(o.z));
      EXPECT_EQ(o.y, 0);
      EXPECT_GE(o.x, -c.halfX);
      // With a half of 0 the only offset is 0, and a limit of 0 would reject it, so the upper
      // limit is raised to 1.
      EXPECT_LT(o.x, std::max(c.halfX, 1));
      EXPECT_GE(o.z, -c.halfZ);
      EXPECT_LT(o.z, std::max(c.halfZ, 1));
      if (c.halfZ == 0) {
        EXPECT_EQ(o.z, 0) << "below 2 the centre line";
      }
      reachedLow = reachedLow || o.x == -c.halfX;
    }
    // The lowest offset has to turn up among the 400 draws, which a range that is too narrow at
    // that end would fail. The fixed seed makes every run draw the same numbers.
    EXPECT_TRUE(reachedLow);
  }
}

TEST_F(TargetIndex, AnObstacleAheadMakesTheCreatureJumpWithPauses) {
  engine::GameObject& body = runtime_.CreateObject("Zombie");
  body.SetActive(false);  // its parts wake together, as a spawned copy's do
  body.AddComponent<engine::CharacterController>();
  auto& motor = body.AddComponent<CharacterMotor>();
  body.AddComponent<CharacterSystem>();
  auto& brain = body.AddComponent<AICharacterController>();
  body.SetActive(true);
  engine::GameObject& wall = runtime_.CreateObject("Wall");
  wall.transform().SetPosition({0, 1, 0.9f});  // its face 0.7 ahead
  wall.AddComponent<engine::BoxCollider>().size = {4, 2, 0.4f};
  // This frame comes before the brain is switched off, so that it has found its character, which
  // the next line requires.
  runtime_.Step(0.01f);
  ASSERT_TRUE(brain.character);
  brain.SetEnabled(false);  // only the checker, called by hand
  motor.IsServerControl = false;  // and the body stays where it is

  int jumps = 0;
  // 200 frames of 0.05 s cover 10 s of standing in front of the wall.
  for (int frame = 0; frame < 200; ++frame) {
    brain.FrontObstacleChecker();
    if (motor.inputJump) {
      ++jumps;
      // On the frame of a jump, jumpTime already holds the pause drawn for the next one, from 0 up
      // to but not including a tenth of JumpRate.
      EXPECT_GE(brain.jumpTime, 0);
      EXPECT_LT(brain.jumpTime, brain.JumpRate * 0.1f);
    }
    runtime_.Step(0.05f);
  }
  // More than 3 jumps show that the pause runs out again and again; fewer than one per frame show
  // that it is kept at all.
  EXPECT_GT(jumps, 3);
  EXPECT_LT(jumps, 200) << "pauses between the jumps";

  wall.SetActive(false);
  runtime_.Step(0.05f);
  brain.FrontObstacleChecker();
  EXPECT_FALSE(motor.inputJump) << "nothing ahead, no jump";
}

}  // namespace
}  // namespace borvek
