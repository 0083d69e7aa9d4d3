/*
 * Builds an animator from controller JSON and steps a runtime by fixed amounts, then checks the
 * current state and the messages that reached a component on the same object. Parameters and Play
 * choose the state, stepping spends time in it, and events and state ends come out as messages
 * which the listener records in order. Expected results therefore depend on the sum of the steps
 * so far, and a step added or resized shifts the checks after it. The last test needs no runtime
 * and gives the parser faulty entries directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Event times are fractions of the state's length, not seconds: 0.5 in Shoot, which lasts 0.4 s,
// falls at 0.2 s. The two conditions on the way from Idle to Closing must hold together. Closing
// names no next state, while Shoot and Reload lead back to Idle.
constexpr const char* kWeapon = R"({
  "format": 1, "defaultState": "Idle",
  "parameters": [{"name": "shoot", "type": "trigger"}, {"name": "shoot_type", "type": "int"},
                 {"name": "Open", "type": "bool"}],
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Shoot", "length": 0.4, "next": "Idle", "events": [{"time": 0.5, "message": "OnAction"}]},
    {"name": "Reload", "length": 1, "next": "Idle", "endMessage": "ReloadComplete"},
    {"name": "Spin", "length": 0.1, "loop": true, "events": [{"time": 0, "message": "Tick"}]},
    {"name": "Closing", "length": 0.5, "endMessage": "Closed", "events": [{"time": 0.2, "message": "Say", "text": "bye"}]}
  ],
  "transitions": [
    {"from": "Any", "to": "Shoot", "conditions": [{"parameter": "shoot", "mode": "trigger"}]},
    {"from": "Idle", "to": "Closing", "conditions": [{"parameter": "Open", "mode": "ifnot"}, {"parameter": "shoot_type", "mode": "equals", "value": 7}]}
  ]})";

// Handlers are bound to message names, and each appends to one list, so a test can check order and
// repeats as well as arrival.
class Listener : public Component {
 public:
  std::vector<std::string> heard;
  void Awake() override {
    Receive("OnAction", &Listener::OnAction);
    Receive("ReloadComplete", &Listener::ReloadComplete);
    Receive("Tick", &Listener::Tick);
    Receive("Closed", &Listener::Closed);
    Receive("Say", &Listener::Say);
  }
  void OnAction() { heard.push_back("OnAction"); }
  void ReloadComplete() { heard.push_back("ReloadComplete"); }
  void Tick() { heard.push_back("Tick"); }
  void Closed() { heard.push_back("Closed"); }
  // The argument is the event's "text" from the JSON; the prefix shows in the list which handler
  // it came through.
  void Say(const std::string& text) { heard.push_back("Say " + text); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // Capture is on before the parse, so the tests can later search the log with Count and
    // Contains.
    runtime.log().SetCapture(true);
    runtime.log().SetEcho(false);
    auto parsed = ParseAnimatorController(kWeapon, "weapon", runtime.log());
    EXPECT_TRUE(parsed);
    GameObject& object = runtime.CreateObject("gun");
    // Listener and animator sit on the same object, which is where the animator's messages are
    // received.
    listener = &object.AddComponent<Listener>();
    animator = &object.AddComponent<Animator>();
    animator->SetController(std::make_shared<const AnimatorController>(std::move(*parsed)));
  }
  Runtime runtime;
  Listener* listener = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysItsStateAndTheEventFiresAtItsTime) {
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->SetTrigger("shoot");
  // One step both takes the transition and spends its time in the new state: 0.1 s of 0.4 s is
  // already 0.25.
  runtime.Step(0.1f);
  EXPECT_EQ(animator->currentState(), "Shoot");
  EXPECT_FALSE(animator->IsTriggerSet("shoot"));  // taken by the transition
  EXPECT_TRUE(listener->heard.empty());           // 0.25 of the state
  runtime.Step(0.1f);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"OnAction"});
  runtime.Step(0.3f);  // past the end: back to Idle
  EXPECT_EQ(animator->currentState(), "Idle");
  // Still one entry: running past the end does not send the event again.
  EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(AnimatorTest, StateEndSendsItsMessageOnce) {
  animator->Play("Reload");
  // Six steps make 1.5 s, so Reload ends at 1 s and the rest runs in Idle, which has no messages
  // of its own.
  for (int i = 0; i < 6; ++i) runtime.Step(0.25f);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"ReloadComplete"});
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroStopsIt) {
  animator->speed = 0.5f;
  animator->Play("Reload");
  // One second at half speed covers 0.5 s of a state lasting 1 s.
  runtime.Step(1.f);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5);
  animator->speed = 0;
  runtime.Step(5.f);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5);
  EXPECT_TRUE(listener->heard.empty());
}

TEST_F(AnimatorTest, LoopingEventsFireEachRoundFromTheStart) {
  animator->Play("Spin");
  runtime.Step(0.05f);  // the event at time 0 of the first round
  runtime.Step(0.1f);   // 0.15: second round began
  runtime.Step(0.2f);   // 0.35: third and fourth
  // Rounds begin at 0, 0.1, 0.2 and 0.3 s, and the total is 0.35 s. The last step crosses two of
  // them, and neither tick may be lost.
  EXPECT_EQ(listener->heard, std::vector<std::string>(4, "Tick"));
}

TEST_F(AnimatorTest, ConditionsOnBoolAndIntAndEventsWithText) {
  animator->SetBool("Open", true);
  animator->SetInteger("shoot_type", 7);
  // The integer matches but Open is true, so "ifnot" fails and holds the state in Idle.
  runtime.Step(0.1f);
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->SetBool("Open", false);
  // 0.2 s of 0.5 s is 0.4, past the event at 0.2 but short of the end.
  runtime.Step(0.2f);
  EXPECT_EQ(animator->currentState(), "Closing");
  runtime.Step(0.5f);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Say bye", "Closed"}));
  // Unlike a trigger, an integer is not used up by the transition that tested it.
  EXPECT_EQ(animator->GetInteger("shoot_type"), 7);
}

TEST_F(AnimatorTest, UnknownNamesAreReportedAndChangeNothing) {
  animator->SetFloat("nope", 1);
  animator->SetFloat("nope", 2);
  animator->Play("Nowhere");
  EXPECT_EQ(animator->GetFloat("nope"), 0.f);
  EXPECT_EQ(animator->currentState(), "Idle");
  // Two writes and a read of the same unknown name leave a single line, so a call made every frame
  // would not flood the log.
  EXPECT_EQ(runtime.log().Count("parameter \"nope\" does not exist"), 1);
  EXPECT_TRUE(runtime.log().Contains("no state \"Nowhere\""));
}

TEST_F(AnimatorTest, AddedAtRunTimeWithTheSameControllerStartsAfresh) {
  animator->Play("Reload");
  runtime.Step(0.5f);
  auto controller = animator->runtimeAnimatorController();
  GameObject& page = runtime.CreateObject("page");
  auto& fresh = page.AddComponent<Animator>();
  fresh.SetController(controller);
  // The controller is shared, but state and time belong to each animator: the first one is halfway
  // through Reload here.
  EXPECT_EQ(fresh.currentState(), "Idle");
  EXPECT_EQ(fresh.normalizedTime(), 0.f);
}

TEST(AnimatorController, BadEntriesAreLeftOut) {
  Log log;
  log.SetCapture(true);
  log.SetEcho(false);
  auto controller = ParseAnimatorController(R"({
      "parameters": [{"name": "a", "type": "vector"}, {"name": "b", "type": "bool"}],
      "states": [{"name": "S", "length": -1, "events": [{"time": 0.5}]}, {"length": 1}],
      "transitions": [{"to": "Missing"}, {"to": "S", "conditions": [{"parameter": "a", "mode": "if"}]},
                      {"to": "S", "conditions": [{"parameter": "b", "mode": "if"}]}]})",
                                            "bad", log);
  ASSERT_TRUE(controller);
  // "a" goes because of its unknown type, and the transition testing it goes too, rather than
  // staying without its condition.
  EXPECT_EQ(controller->parameters.size(), 1u);
  ASSERT_EQ(controller->states.size(), 1u);
  // The negative length is replaced by 1 and the state is kept; the state without a name is
  // dropped.
  EXPECT_EQ(controller->states[0].length, 1.f);
  // The event has a time but no message to send.
  EXPECT_TRUE(controller->states[0].events.empty());
  EXPECT_EQ(controller->transitions.size(), 1u);
  // With no "defaultState" given, the first state kept is used.
  EXPECT_EQ(controller->defaultState, "S");
  // Only a text that is not a JSON object, or not valid JSON, fails as a whole.
  EXPECT_FALSE(ParseAnimatorController("[]", "x", log));
  EXPECT_FALSE(ParseAnimatorController("{", "x", log));
}

}  // namespace
}  // namespace engine
