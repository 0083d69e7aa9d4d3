// The shipped character template dies into the shipped dead-body template.
#include <gtest/gtest.h>

#include "engine/data/content_loader.h"
#include "engine/platform/platform.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/register_game.h"

namespace borvek {
namespace {

// Runs on the real content files instead of templates built in the test, so a renamed template or
// a missing Corpse child shows up here.
TEST(CharacterContent, SurvivorLeavesAPlayerDeadBody) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.application().SetContentFolder(BORVEK_CONTENT_DIR);
  runtime.log().SetCapture(true);
  runtime.log().SetEcho(false);
  // Both sets of components are registered before any template is looked up, because the copy must
  // carry the game's own parts.
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  engine::data::UseContentFiles(runtime);
  runtime.CreateScene("World");
  engine::GameObject* original = runtime.FindTemplate("Hero_Survivor");
  ASSERT_NE(original, nullptr);
  // A place away from the origin, so the body's position can only have come from the survivor.
  engine::GameObject* survivor = runtime.Instantiate(*original, {2, 0, 2}, engine::math::kIdentity);
  ASSERT_NE(survivor, nullptr);
  CharacterSystem* character = survivor->GetComponent<CharacterSystem>();
  ASSERT_NE(character, nullptr);
  EXPECT_NE(survivor->GetComponent<CharacterMotor>(), nullptr);
  runtime.Step(1.0f / 60.0f);
  // No frame follows the hit: the death and the body must both be there when ApplyDamage returns.
  character->ApplyDamage(1000, {0, 0, 1}, "", "");
  EXPECT_FALSE(character->IsAlive);
  engine::GameObject* body = runtime.Find("PlayerDeadBody(Clone)");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->transform().position(), engine::Vector3(2, 0, 2));
  EXPECT_NE(body->transform().Find("Corpse"), nullptr);
  // Any error logged on the way fails the test, even if every object was found.
  for (const engine::LogLine& line : runtime.log().captured())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace borvek
