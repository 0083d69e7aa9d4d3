// The world's one-time introduction and the piece placed once the survivor is there.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/ai/ai_first_play.h"

namespace borvek {
namespace {

// The runtime lives for the whole test, and settings are kept in its memory store, so a value
// saved by a first introduction is still there when the same test builds a second one.
class Introduction : public ::testing::Test {
 protected:
  Introduction() : scope_(runtime_) {
    runtime_.application().SetUseMemoryStore(true);
    runtime_.application().SetHeadless(true);
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("World");
  }
  void Seconds(float seconds) {
    // Time moves in steps of 0.1 s and the count is cut to a whole number: 19.5 gives 195 steps,
    // and anything under 0.1 gives none.
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) runtime_.Step(0.1f);
  }
  FirstPlay& MakeIntroduction() {
    engine::GameObject& ui = runtime_.CreateObject("Hud");
    hud_ = &ui.AddComponent<engine::Animator>();
    // Both animators start switched off, so finding one enabled later can only be the work of the
    // introduction.
    hud_->SetEnabled(false);
    engine::GameObject& start = runtime_.CreateObject("AnimatorStart");
    camera_ = &start.AddComponent<engine::Animator>();
    camera_->SetEnabled(false);
    auto& intro = runtime_.CreateObject("Intro").AddComponent<FirstPlay>();
    // Only hud is handed over. Nothing here links the component to the animator on AnimatorStart,
    // yet the test expects that one to be switched on and off as well.
    intro.hud = hud_;
    return intro;
  }

  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
  engine::Animator* hud_ = nullptr;
  engine::Animator* camera_ = nullptr;
};

TEST_F(Introduction, PlaysOncePerInstallationWhileTheSurvivorIsThere) {
  FirstPlay& intro = MakeIntroduction();
  Seconds(1);
  EXPECT_FALSE(hud_->enabled()) << "no survivor yet";
  EXPECT_EQ(intro.timer, 0);

  runtime_.CreateObject("Hero_Survivor(Clone)");
  Seconds(1);
  EXPECT_TRUE(hud_->enabled());
  EXPECT_TRUE(camera_->enabled());
  EXPECT_EQ(engine::Settings(runtime_).GetFloat("FirstPlayAnim", 0), 1);
  EXPECT_EQ(runtime_.log().Count("First"), 1) << "said once";
  // With the second already played this makes 20.5 s since the survivor appeared.
  Seconds(19.5f);
  EXPECT_FALSE(hud_->enabled());
  EXPECT_FALSE(camera_->enabled());
  EXPECT_EQ(runtime_.FindObjectOfType<FirstPlay>(), nullptr) << "it removes itself";

  // The next world of the same installation does not play it again.
  MakeIntroduction();
  // The survivor is still in the scene and hud_ and camera_ now point to the new pair of
  // animators, so only the stored FirstPlayAnim value can hold this introduction back.
  Seconds(1);
  EXPECT_FALSE(hud_->enabled());
  EXPECT_FALSE(camera_->enabled());
}

TEST_F(Introduction, APieceIsPlacedOnceAfterThreeSecondsWithACharacter) {
  runtime_.CreateTemplate("Sign");
  engine::GameObject& holder = runtime_.CreateObject("Holder");
  holder.transform().SetPosition({4, 0, 2});
  auto& element = holder.AddComponent<Element>();
  element.ElementS = engine::TemplateRef<engine::GameObject>("Sign");
  runtime_.CreateObject("Hero_Creative(Clone)");
  // 25 steps stop at 2.5 s, short of the three seconds; the next ten reach 3.5 s.
  Seconds(2.5f);
  EXPECT_FALSE(element.port);
  Seconds(1);
  ASSERT_TRUE(element.port);
  EXPECT_EQ(element.port->transform().parent(), &holder.transform());
  EXPECT_EQ(element.port->transform().position(), engine::Vector3(4, 0, 2));
  Seconds(5);
  EXPECT_EQ(holder.transform().children().size(), 1u) << "only once";
}

}  // namespace
}  // namespace borvek
