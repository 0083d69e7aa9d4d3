/*
 * Checks tweens by stepping a runtime by hand in frames of 0.1 s and reading the target between
 * steps. The fixture installs the tween system in its own runtime and creates one object, so no
 * test sees another's tweens. A test starts a tween, runs frames to stop inside it or past its
 * end, and compares the value with one worked out from the elapsed time. The easing curves are
 * checked alone, without a runtime.
 */
#include <gtest/gtest.h>

#include "engine/anim/tween.h"
#include "engine/gui/graphic.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : tweens(TweenSystem::Install(runtime)), object(runtime.CreateObject("bubble")) {}
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) runtime.Step(dt);
  }
  // Stays first: members are built in declaration order, and both references below are obtained
  // from it.
  Runtime runtime;
  TweenSystem& tweens;
  GameObject& object;
};

TEST_F(TweenTest, MoveReachesItsEndAndCallsCompletionOnce) {
  object.transform().SetLocalPosition({0, 0, 0});
  int completed = 0;
  tweens.MoveLocal(object, {0, 60, 0}, 1.f).OnComplete([&] { ++completed; });
  Run(5);
  EXPECT_NEAR(object.transform().localPosition().y, 30, 1e-3);
  EXPECT_EQ(completed, 0);
  // Eleven frames in all, one more than 1 s needs, so rounding in the summed steps cannot leave
  // the tween short of its end.
  Run(6);
  EXPECT_EQ(object.transform().localPosition(), Vector3(0, 60, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tweens.IsTweening(object));
}

struct TimeScaleCase {
  const char* name;
  bool ignoreTimeScale;
  float expectedScale;
};

class TweenTimeScaleTest : public TweenTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TweenTimeScaleTest, PausedGameStopsOnlyScaledTweens) {
  runtime.time().SetTimeScale(0);
  tweens.Scale(object, {2, 2, 2}, 0.5f).SetIgnoreTimeScale(GetParam().ignoreTimeScale).SetEase(Ease::OutElastic);
  Run(10);
  EXPECT_NEAR(object.transform().localScale().x, GetParam().expectedScale, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Clock, TweenTimeScaleTest,
                         ::testing::Values(TimeScaleCase{"Scaled", false, 1.f}, TimeScaleCase{"Unscaled", true, 2.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DelayPostponesTheStartValue) {
  object.transform().SetPosition({0, 0, 0});
  tweens.Move(object, {10, 0, 0}, 1.f).SetDelay(0.5f);
  Run(3);
  object.transform().SetPosition({5, 0, 0});  // moved before the tween begins: it starts here
  // Ten frames make 1 s; less the 0.5 s delay the tween is half done, so x is 5 + (10 - 5) / 2 =
  // 7.5.
  Run(7);
  EXPECT_NEAR(object.transform().position().x, 7.5f, 1e-3);
}

TEST_F(TweenTest, FadeChangesEveryGraphicBelow) {
  auto& image = object.AddComponent<InterfaceImage>();
  auto& text = runtime.CreateObject("label", &object.transform()).AddComponent<Text>();
  text.color.a = 0.5f;
  tweens.Fade(object, 0, 1.f);
  // Each graphic fades from its own alpha, so halfway the image goes from 1 to 0.5 and the text
  // from 0.5 to 0.25.
  Run(5);
  EXPECT_NEAR(image.color.a, 0.5f, 1e-3);
  EXPECT_NEAR(text.color.a, 0.25f, 1e-3);
  Run(6);
  EXPECT_EQ(image.color.a, 0.f);
  EXPECT_EQ(text.color.a, 0.f);
}

TEST_F(TweenTest, CancelStopsWithOrWithoutFinishing) {
  float value = -1;
  int completed = 0;
  TweenId a = tweens.Value(0, 10, 1.f, [&](float v) { value = v; }).OnComplete([&] { ++completed; }).id();
  Run(2);
  tweens.Cancel(a);
  Run(10);
  EXPECT_NEAR(value, 2, 1e-3);
  EXPECT_EQ(completed, 0);

  tweens.Value(object, 0, 10, 1.f, [&](float v) { value = v; }).OnComplete([&] { ++completed; });
  Run(1);
  // With true the last value is delivered and completion called inside Cancel itself; no frame
  // runs before the checks.
  tweens.Cancel(object, true);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  int completed = 0;
  tweens.MoveLocal(object, {1, 1, 1}, 1.f).OnComplete([&] { ++completed; });
  runtime.Destroy(object);
  Run(20);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, CompletionMayChainTheNextTween) {
  int chained = 0;
  tweens.Value(0, 1, 0.2f, {}).OnComplete([&] {
    tweens.Value(0, 1, 0.2f, {}).OnComplete([&] { ++chained; });
  });
  // Two tweens of 0.2 s need four frames; the other two leave room for the second to start late.
  Run(6);
  EXPECT_EQ(chained, 1);
}

TEST(Easing, EndsAreFixedAndNamesResolve) {
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutElastic, Ease::OutBack, Ease::OutBounce}) {
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5);
    EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5);
  }
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.f);  // overshoots
  EXPECT_EQ(EaseFromName("easeOutElastic"), Ease::OutElastic);
  EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
  EXPECT_FALSE(EaseFromName("wobbly"));
}

}  // namespace
}  // namespace engine
