// The one-job scene components, in a runtime of their own.
#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/core/link_active.h"
#include "game/core/scene_utilities.h"

namespace borvek {
namespace {

// Counts the copies that woke, across runtimes of this test.
int wokenSmoke = 0;
// The count lives outside the component so that it can still be read after Shutdown has taken the
// runtime's objects away.
class Smoke : public engine::Component {
 public:
  void Awake() override { ++wokenSmoke; }
};

class Utilities : public ::testing::Test {
 protected:
  Utilities() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("World");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_.Step(0.1f);
  }
  int Count(const std::string& name) const {
    int n = 0;
    // Looks through every loaded scene and leaves out objects whose destruction has been
    // requested, since these can still be listed in their scene.
    for (engine::Scene* scene : runtime_.loadedScenes())
      for (const auto& object : scene->objects()) n += !object->destroyRequested() && object->name() == name;
    return n;
  }

  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
};

// Frames last 0.1 s and the checks stay clear of the exact deadlines: Once, due at 0.5 s, is there
// after 5 frames and gone after 7; After, due at 1 s, is there after 7 and gone after 11.
TEST_F(Utilities, TimedDestructionTakesTheFirstSchedule) {
  engine::GameObject& once = runtime_.CreateObject("Once");
  once.AddComponent<DestThis>().time = 0.5f;
  engine::GameObject& after = runtime_.CreateObject("After");
  after.AddComponent<GameObjectDieAfter>().dieAfterSeconds = 1;
  engine::GameObject& now = runtime_.CreateObject("Now");
  now.AddComponent<DestThis>();
  Frames(1);
  EXPECT_EQ(Count("Now"), 0) << "no time: gone at the end of its first frame";
  Frames(4);
  EXPECT_EQ(Count("Once"), 1);
  EXPECT_EQ(Count("After"), 1);
  Frames(2);
  EXPECT_EQ(Count("Once"), 0);
  EXPECT_EQ(Count("After"), 1) << "scheduled again every frame, yet the first schedule ends it";
  Frames(4);
  EXPECT_EQ(Count("After"), 0);
}

TEST_F(Utilities, AnEffectIsLeftOnlyByARealDestruction) {
  runtime_.CreateTemplate("Smoke").AddComponent<Smoke>();
  // Reset after the template is made, so that only copies of it can add to the count.
  wokenSmoke = 0;
  auto make = [&](engine::Vector3 at) -> engine::GameObject& {
    engine::GameObject& crate = runtime_.CreateObject("Crate");
    // The crate is turned by 90 degrees, so the smoke's identity rotation shows that it takes the
    // crate's position but not its rotation.
    crate.transform().SetPositionAndRotation(at, engine::math::Euler(0, 90, 0));
    crate.AddComponent<OnDestroyObject>().DestroyPrefab = engine::TemplateRef<engine::GameObject>("Smoke");
    return crate;
  };
  runtime_.Destroy(make({3, 1, 2}));
  Frames(1);
  engine::GameObject* smoke = runtime_.Find("Smoke(Clone)");
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->transform().position(), engine::Vector3(3, 1, 2));
  EXPECT_EQ(smoke->transform().rotation(), engine::math::kIdentity) << "with no rotation";

  EXPECT_EQ(wokenSmoke, 1);

  // This crate is still alive at Shutdown. Its end there must not make smoke, so the count stays
  // at the 1 left by the first crate.
  make({0, 0, 0});
  runtime_.Shutdown();
  EXPECT_EQ(wokenSmoke, 1) << "quitting leaves nothing behind";
}

// The two panels start in opposite states, the cover hidden and the hud visible, so the first
// frame has to change both.
TEST_F(Utilities, PanelsShowAndHide) {
  engine::GameObject& cover = runtime_.CreateObject("Cover");
  cover.SetActive(false);
  auto& loader = runtime_.CreateObject("Loader").AddComponent<Loader>();
  loader.loader = &cover;
  engine::GameObject& hud = runtime_.CreateObject("Hud");
  auto& panel = runtime_.CreateObject("Panel").AddComponent<ActiveDisable>();
  panel.hud = &hud;
  Frames(1);
  EXPECT_TRUE(cover.activeSelf()) << "shown when the loader starts";
  EXPECT_FALSE(hud.activeSelf());
  // EnterLog and Openhud act at once: the checks that follow run without a frame between.
  loader.EnterLog();
  panel.Openhud();
  EXPECT_FALSE(cover.activeSelf());
  EXPECT_TRUE(hud.activeSelf());
  Frames(1);
  EXPECT_FALSE(hud.activeSelf()) << "shown only until the next frame";
}

TEST_F(Utilities, ALinkOpensForThePlayerWhoPicksItHere) {
  std::vector<std::string> opened;
  // The opener is replaced by one that records the address, so the test sees what would be opened
  // without starting a browser.
  runtime_.application().SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  engine::GameObject& sign = runtime_.CreateObject("Sign");
  auto& link = sign.AddComponent<LinkActive>();
  link.Link = "https://example.org/borvek";
  auto& player = runtime_.CreateObject("Player").AddComponent<CharacterSystem>();
  Frames(1);
  // The cast makes the message carry a CharacterLink pointer rather than a CharacterSystem
  // pointer; the null below is typed the same way, so both calls differ only in whether somebody
  // picked.
  sign.SendMessage("Pickup", static_cast<CharacterLink*>(&player));
  sign.SendMessage("Pickup", static_cast<CharacterLink*>(nullptr));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/borvek"})) << "nobody picked: nothing opens";
  EXPECT_EQ(Count("Sign"), 1) << "without an inventory the item stays, as any item does";
}

}  // namespace
}  // namespace borvek
