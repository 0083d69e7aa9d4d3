/*
 * Checks delayed calls, routines that wait on game time, real time or points in the frame, and the
 * random number helper. The fixture attaches a waiter whose routines write to the journal each
 * time they resume, so the journal shows when each wait ended. Routines and calls belong to the
 * component that started them and end when its object is destroyed.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using engine::GameObject;
using engine::Runtime;
using test::Journal;

namespace {

class Waiter : public engine::Component {
 public:
  engine::Routine GameWait() {
    co_await engine::WaitForSeconds{0.25f};
    Journal().push_back("game");
  }
  engine::Routine RealWait() {
    co_await engine::WaitForRealSeconds{0.25f};
    Journal().push_back("real");
  }
  // Passes through each kind of frame wait in turn and leaves a mark after each, so the last mark
  // shows how far it has come.
  engine::Routine Frames() {
    Journal().push_back("f0");
    co_await engine::NextFrame{};
    Journal().push_back("f1");
    co_await engine::EndOfFrame{};
    Journal().push_back("end");
    co_await engine::NextPhysicsStep{};
    Journal().push_back("step");
  }
};

class Fixture : public ::testing::Test {
 protected:
  Runtime rt;
  Runtime::Scope scope{rt};
  GameObject& object = rt.CreateObject("w");
  // Built last because it needs the object, which in turn needs the runtime and its scope.
  Waiter& waiter = object.AddComponent<Waiter>();
};
using Scheduling = Fixture;

}  // namespace

TEST_F(Scheduling, TimeScaleZeroStopsGameWaitsButNotRealOnes) {
  rt.time().SetTimeScale(0);
  waiter.StartRoutine(waiter.GameWait());
  waiter.StartRoutine(waiter.RealWait());
  int calls = 0;
  waiter.Invoke([&] { ++calls; }, 0.1f);
  // Half a second of real time passes but no game time, so only the 0.25 s real wait can end.
  for (int i = 0; i < 5; ++i) rt.Step(0.1f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"real"}));
  EXPECT_EQ(calls, 0);
  rt.time().SetTimeScale(1);
  // Now 0.3 s of game time pass, enough for both the 0.25 s wait and the 0.1 s call.
  for (int i = 0; i < 3; ++i) rt.Step(0.1f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"real", "game"}));
  EXPECT_EQ(calls, 1);
}

TEST_F(Scheduling, RoutineStepsThroughFramesEndOfFrameAndPhysics) {
  waiter.StartRoutine(waiter.Frames());
  // Starting a routine runs it at once up to its first wait, before any frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"f0"}));
  rt.Step(0.01f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"f0", "f1", "end"}));
  rt.Step(0.01f);  // clock reaches the first physics step
  EXPECT_EQ(Journal().back(), "step");
}

TEST_F(Scheduling, DestroyCancelsCallsAndRoutinesDisableOnlyWhenAsked) {
  int kept = 0, cancelled = 0;
  waiter.InvokeRepeating([&] { ++kept; }, 0.1f, 0.1f);
  // The final true ties the call to the component being enabled, so it never fires after the
  // SetEnabled below.
  waiter.InvokeRepeating([&] { ++cancelled; }, 0.1f, 0.1f, true);
  waiter.StartRoutine(waiter.GameWait());
  waiter.SetEnabled(false);
  for (int i = 0; i < 4; ++i) rt.Step(0.1f);
  EXPECT_EQ(kept, 4);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"game"})) << "a routine goes on while disabled";

  waiter.StartRoutine(waiter.GameWait());
  EXPECT_EQ(rt.scheduler().routineCount(), 1u);
  rt.Destroy(object);
  rt.Step(0.1f);
  // The count is read only after the frame that carries out the destruction, since the call may
  // still fire during it.
  int before = kept;
  for (int i = 0; i < 5; ++i) rt.Step(0.1f);
  EXPECT_EQ(kept, before);
  EXPECT_EQ(rt.scheduler().routineCount(), 0u);
  // The second wait had at most 0.1 s of its 0.25 s, so "game" was not written again.
  EXPECT_EQ(Journal().size(), 1u);
}

TEST(Random, RangesAndPicks) {
  engine::Random r(7);
  for (int i = 0; i < 200; ++i) {
    // The integer range leaves out its upper end, while the float range may return it. An empty or
    // reversed integer range gives back the first argument.
    int v = r.Range(2, 5);
    EXPECT_GE(v, 2);
    EXPECT_LT(v, 5);
    float f = r.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(6, 2), 6);
  // Pick returns a pointer into the list, and null when there is nothing to pick.
  EXPECT_EQ(r.Pick(std::vector<int>{}), nullptr);
  std::vector<int> one{4};
  EXPECT_EQ(*r.Pick(one), 4);
  engine::Random a(11), b(11);
  EXPECT_EQ(a.Next(), b.Next());
}
