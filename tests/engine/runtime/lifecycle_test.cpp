/*
 * Pins down the order and timing of component hooks, scene loads and destruction. Recorder
 * components write each hook into a journal that belongs to the runtime in scope, and tests
 * compare that journal with an expected list after stepping frames. A test often clears the
 * journal after a first frame, so that wake-up and start hooks do not mix with what it examines.
 * Scenes come from functions stored by name, which the runtime calls when it loads a scene.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using engine::GameObject;
using engine::Runtime;
using test::EarlyRecorder;
using test::Journal;
using test::Recorder;

namespace {

// Builds a source with one scene, "level", holding A, its child B and a separate Registry. Tests
// may add further scenes before handing the source to the runtime.
std::unique_ptr<test::CodeScenes> TwoObjectScene() {
  auto scenes = std::make_unique<test::CodeScenes>();
  scenes->scenes["level"] = [](Runtime& rt, engine::Scene& scene) {
    GameObject& a = rt.CreateObjectIn(scene, "A");
    // Setting the label after AddComponent is early enough here: objects of a loading scene wake
    // only once the whole scene is built, so even Awake is recorded as "a".
    a.AddComponent<Recorder>().label = "a";
    GameObject& b = rt.CreateObjectIn(scene, "B", &a.transform());
    b.AddComponent<Recorder>().label = "b";
    // Made last, wakes first.
    rt.CreateObjectIn(scene, "Registry").AddComponent<EarlyRecorder>().label = "reg";
  };
  return scenes;
}

}  // namespace

TEST(Lifecycle, LoadWakesEveryObjectBeforeAnyStart) {
  Runtime rt;
  Runtime::Scope scope(rt);
  rt.SetContentSource(TwoObjectScene());
  ASSERT_TRUE(rt.LoadScene("level"));
  // A frame of 0.01 s is shorter than a physics step, which keeps FixedUpdate out of the expected
  // list.
  rt.Step(0.01f);
  // Awake and OnEnable run as a pair for each object, then each later hook runs for all objects
  // before the next begins. The registry leads every phase because of its execution order of -100.
  std::vector<std::string> expected = {
      "reg:Awake", "reg:OnEnable", "a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable",
      "reg:Start", "a:Start", "b:Start", "reg:Update", "a:Update", "b:Update",
      "reg:LateUpdate", "a:LateUpdate", "b:LateUpdate"};
  EXPECT_EQ(Journal(), expected);
}

TEST(Lifecycle, PhysicsStepsFollowTheClock) {
  struct Case {
    float frame;
    int steps;
  };
  // Physics advances in steps of 0.02 s and only whole steps run: 0.05 s holds two and leaves 0.01
  // s over. Each case makes its own runtime, so neither leftover time nor journal lines reach the
  // next.
  for (Case c : {Case{0.01f, 0}, Case{0.02f, 1}, Case{0.05f, 2}, Case{0.1f, 5}}) {
    Runtime rt;
    Runtime::Scope scope(rt);
    rt.CreateObject("x").AddComponent<Recorder>();
    rt.Step(c.frame);
    EXPECT_EQ(static_cast<int>(test::Filter(Journal(), ":FixedUpdate").size()), c.steps) << c.frame;
  }
}

TEST(Lifecycle, TimeScaleZeroStopsPhysicsButNotFrames) {
  Runtime rt;
  Runtime::Scope scope(rt);
  rt.CreateObject("x").AddComponent<Recorder>();
  rt.time().SetTimeScale(0);
  for (int i = 0; i < 5; ++i) rt.Step(0.1f);
  EXPECT_TRUE(test::Filter(Journal(), ":FixedUpdate").empty());
  EXPECT_EQ(test::Filter(Journal(), ":Update").size(), 5u);
  EXPECT_DOUBLE_EQ(rt.time().time(), 0.0);
  // Five frames of 0.1 s count in full as real time, while game time above has not moved.
  EXPECT_NEAR(rt.time().realtimeSinceStartup(), 0.5, 1e-6);
}

TEST(Lifecycle, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdate) {
  class Spawner : public engine::Component {
   public:
    // Without this flag the second frame would spawn another object and add its hooks to the
    // journal.
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      runtime().CreateObject("late").AddComponent<Recorder>().label = "late";
      Journal().push_back("spawned");
    }
  };
  Runtime rt;
  Runtime::Scope scope(rt);
  rt.CreateObject("s").AddComponent<Spawner>();
  rt.Step(0.01f);
  // Two frames run but the late object updates once, so it sits out the rest of the updates in the
  // frame that made it.
  rt.Step(0.01f);
  // The label is set after AddComponent returns, so the first hook is recorded with the default.
  std::vector<std::string> expected = {"r:Awake", "r:OnEnable", "spawned",
                                       "late:Start", "late:Update", "late:LateUpdate"};
  EXPECT_EQ(test::FrameHooks(), expected);
}

TEST(Lifecycle, DisableAndDeactivateStopHooksAndResumeWithoutSecondStart) {
  Runtime rt;
  Runtime::Scope scope(rt);
  GameObject& parent = rt.CreateObject("p");
  GameObject& child = rt.CreateObject("c", &parent.transform());
  auto& rec = child.AddComponent<Recorder>();
  rt.Step(0.01f);
  Journal().clear();

  // Disabling the component and deactivating its parent each give one OnDisable, and undoing them
  // one OnEnable. The frames stepped in between add nothing.
  rec.SetEnabled(false);
  rt.Step(0.01f);
  rec.SetEnabled(true);
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  rt.Step(0.01f);
  parent.SetActive(true);
  rt.Step(0.01f);
  std::vector<std::string> expected = {"r:OnDisable", "r:OnEnable", "r:OnDisable", "r:OnEnable",
                                       "r:Update", "r:LateUpdate"};
  EXPECT_EQ(test::FrameHooks(), expected);
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
  Runtime rt;
  Runtime::Scope scope(rt);
  GameObject& o = rt.CreateObject("o");
  // Deactivation has to come before AddComponent, because on an active object Awake would run
  // inside that call.
  o.SetActive(false);
  o.AddComponent<Recorder>();
  rt.Step(0.01f);
  EXPECT_TRUE(Journal().empty());
  o.SetActive(true);
  // No frame is stepped after activation: Awake and OnEnable run within SetActive itself.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST(Lifecycle, SceneLoadDestroysTheOldSceneButKeepsPersistentObjects) {
  Runtime rt;
  Runtime::Scope scope(rt);
  auto scenes = TwoObjectScene();
  scenes->scenes["other"] = [](Runtime& r, engine::Scene& s) { r.CreateObjectIn(s, "O"); };
  rt.SetContentSource(std::move(scenes));
  ASSERT_TRUE(rt.LoadScene("level"));
  class Keeper : public engine::Component {
   public:
    // This text does not end in ":OnDestroy", so the filter below counts only the recorders of the
    // old scene.
    void OnDestroy() override { Journal().push_back("keeper destroyed"); }
  };
  GameObject& kept = rt.CreateObject("kept");
  kept.AddComponent<Keeper>();
  rt.DontDestroyOnLoad(kept);
  rt.Step(0.01f);
  Journal().clear();

  ASSERT_TRUE(rt.LoadScene("other"));
  EXPECT_EQ(rt.activeSceneName(), "other");
  // The three are a, b and reg. They are gone without a frame being stepped, since a load made
  // between frames takes effect at once.
  EXPECT_EQ(test::Filter(Journal(), ":OnDestroy").size(), 3u);
  EXPECT_EQ(rt.Find("A"), nullptr);
  EXPECT_NE(rt.Find("kept"), nullptr);
  EXPECT_NE(rt.Find("O"), nullptr);
  EXPECT_NE(rt.FindObjectOfType<Keeper>(), nullptr);
  // A failed load returns false and leaves the current scene active.
  EXPECT_FALSE(rt.LoadScene("missing"));
  EXPECT_EQ(rt.activeSceneName(), "other");
}

TEST(Lifecycle, SceneLoadDuringAFrameHappensAtItsEnd) {
  Runtime rt;
  Runtime::Scope scope(rt);
  auto scenes = TwoObjectScene();
  scenes->scenes["other"] = [](Runtime& r, engine::Scene& s) { r.CreateObjectIn(s, "O"); };
  rt.SetContentSource(std::move(scenes));
  ASSERT_TRUE(rt.LoadScene("level"));
  auto load = rt.LoadSceneAsync("other");
  EXPECT_FALSE(load->isDone);
  rt.Step(0.01f);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(rt.activeSceneName(), "other");
  // The build order lists the keys of a sorted map, so "level" has index 0 and "other" index 1.
  // Adding a scene whose name sorts earlier would shift them.
  EXPECT_EQ(rt.activeScene()->buildIndex(), 1);
}

TEST(Lifecycle, DestroyHookTellsUnloadAndQuitFromDestroy) {
  class Cause : public engine::Component {
   public:
    void OnDestroy() override { Journal().push_back(std::to_string(static_cast<int>(destroyCause()))); }
  };
  Runtime rt;
  {
    Runtime::Scope scope(rt);
    auto scenes = std::make_unique<test::CodeScenes>();
    scenes->scenes["a"] = [](Runtime& r, engine::Scene& s) { r.CreateObjectIn(s, "x").AddComponent<Cause>(); };
    rt.SetContentSource(std::move(scenes));
    // Each step below yields one cause: y goes by Destroy at the end of the frame, the first x by
    // loading "a" again, and the second x by the shutdown.
    rt.LoadScene("a");
    GameObject& y = rt.CreateObject("y");
    y.AddComponent<Cause>();
    rt.Destroy(y);
    rt.Step(0.01f);
    rt.LoadScene("a");
    // Shutdown is called while the scope is open, so that OnDestroy and the check after it reach
    // the same journal.
    rt.Shutdown();
    std::vector<std::string> expected = {std::to_string(int(engine::DestroyCause::Destroy)),
                                         std::to_string(int(engine::DestroyCause::SceneUnload)),
                                         std::to_string(int(engine::DestroyCause::Quit))};
    EXPECT_EQ(Journal(), expected);
  }
}

TEST(Lifecycle, TwoRuntimesKeepSeparateLocalsAndScenes) {
  // One static object holds a separate value for each runtime. Get without an argument uses the
  // runtime in scope; passing a runtime works outside any scope, as at the end.
  static engine::RuntimeLocal<int> counter;
  Runtime a, b;
  {
    Runtime::Scope scope(a);
    counter.Get() = 1;
    a.CreateObject("only-in-a");
  }
  {
    Runtime::Scope scope(b);
    EXPECT_EQ(counter.Get(), 0);
    counter.Get() = 2;
    EXPECT_EQ(b.Find("only-in-a"), nullptr);
  }
  EXPECT_EQ(counter.Get(a), 1);
  EXPECT_EQ(counter.Get(b), 2);
  EXPECT_NE(a.Find("only-in-a"), nullptr);
}
