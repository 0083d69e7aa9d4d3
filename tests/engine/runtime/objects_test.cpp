/*
 * Covers the life of game objects: destruction, copying from templates, messages and lookups.
 * Small health components serve as message receivers, as holders of references that a copy must
 * remap, and as a base type for lookups by inheritance. Destruction waits for the end of a frame,
 * so those tests step the runtime before checking handles, whereas messages and lookups answer at
 * once. A single fixture supplies a fresh runtime under four suite names.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;
using test::Journal;
using test::Recorder;

namespace {

struct Hit {
  int damage = 0;
};

class Health : public engine::Component {
 public:
  int hp = 100;
  Ref<GameObject> eyes;          // inside the hierarchy: follows the copy
  Ref<GameObject> world;         // outside: stays
  Ref<Health> self;
  std::vector<Ref<engine::Component>> parts;
  // Registers the handler under the name that senders use; the handler's parameter type decides
  // which arguments are accepted.
  Health() { Receive("OnHit", &Health::OnHit); }
  void OnHit(const Hit& hit) { hp -= hit.damage; }
};

// Inherits the constructor and with it the OnHit registration, so it receives messages without
// code of its own. Lookups for Health find it too.
class Armour : public Health {};

class Fixture : public ::testing::Test {
 protected:
  Runtime rt;
  Runtime::Scope scope{rt};
};

using Destroy = Fixture;
using Instantiate = Fixture;
using Messages = Fixture;
using Find = Fixture;

}  // namespace

TEST_F(Destroy, IsDeferredToTheEndOfTheFrameAndIdempotent) {
  GameObject& o = rt.CreateObject("o");
  GameObject& child = rt.CreateObject("child", &o.transform());
  child.AddComponent<Recorder>();
  // A Ref turns false once its object is destroyed, so it can be tested afterwards where a plain
  // reference would dangle.
  Ref<GameObject> handle(o);
  Ref<Recorder> childHandle(child.GetComponent<Recorder>());
  // Lets Start happen before the journal is cleared, so the list at the end holds only the hooks
  // of the last frame.
  rt.Step(0.01f);
  Journal().clear();

  rt.Destroy(o);
  // The second request changes nothing: OnDisable and OnDestroy each appear once in the journal.
  rt.Destroy(o);
  EXPECT_TRUE(handle);  // still there until the frame ends
  rt.Step(0.01f);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(rt.Find("child"), nullptr);
  EXPECT_EQ(test::FrameHooks(), (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(Destroy, DelayedDestroyEarliestWins) {
  struct Case {
    float first, second;
    int framesAlive;  // 0.1 s frames
  };
  // A later call can bring destruction forward but not put it off: 1.0 then 0.3 and 0.3 then 1.0
  // both end at 0.3 s. A delay of 0 means the end of the very next frame.
  for (Case c : {Case{1.0f, 0.3f, 2}, Case{0.3f, 1.0f, 2}, Case{0.5f, 0.0f, 0}}) {
    GameObject& o = rt.CreateObject("o");
    Ref<GameObject> h(o);
    rt.Destroy(o, c.first);
    rt.Destroy(o, c.second);
    int frames = 0;
    // Counts the frame in which the object dies as well, hence the - 1 below. For 0.3 s three
    // frames run and the object outlives two. The limit of 20 ends the loop if it never dies.
    for (; frames < 20 && h; ++frames) rt.Step(0.1f);
    EXPECT_EQ(frames - 1, c.framesAlive) << c.first << " " << c.second;
  }
}

TEST_F(Destroy, ComponentAloneLeavesItsObject) {
  GameObject& o = rt.CreateObject("o");
  auto& r = o.AddComponent<Recorder>();
  Ref<Recorder> h(r);
  rt.Destroy(r);
  rt.Step(0.01f);
  EXPECT_FALSE(h);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(rt.Find("o"), nullptr);
}

TEST_F(Instantiate, DeepCopiesWithCloneNamesAndRemappedReferences) {
  GameObject& outside = rt.CreateObject("outside");
  GameObject& tmpl = rt.CreateTemplate("Zombie");
  // The head is created in the template scene, like its parent, so its components stay asleep too.
  GameObject& head = rt.CreateObjectIn(rt.templateScene(), "Head", &tmpl.transform());
  head.transform().SetLocalPosition({0, 1.7f, 0});
  auto& health = tmpl.AddComponent<Health>();
  health.hp = 40;
  health.eyes = &head;
  health.world = &outside;
  health.self = &health;
  health.parts.push_back(Ref<engine::Component>(&health));
  tmpl.AddComponent<Recorder>();
  rt.Step(0.01f);
  EXPECT_TRUE(Journal().empty()) << "template components never run";

  // Only the root takes the given position. The head keeps its local offset of 1.7, which puts it
  // at (5, 1.7, 0).
  GameObject* a = rt.Instantiate(tmpl, {5, 0, 0}, engine::math::kIdentity);
  GameObject* b = rt.Instantiate(tmpl, {9, 0, 0}, engine::math::kIdentity);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "Zombie(Clone)");
  auto* ha = a->GetComponent<Health>();
  ASSERT_NE(ha, nullptr);
  EXPECT_EQ(ha->hp, 40);
  // References to objects or components inside the template now point at their counterparts in the
  // copy, also within the vector. The reference to the outside object is unchanged.
  EXPECT_EQ(ha->eyes.get(), &a->transform().Find("Head")->gameObject());
  EXPECT_EQ(ha->world.get(), &outside);
  EXPECT_EQ(ha->self.get(), ha);
  EXPECT_EQ(ha->parts.at(0).get(), ha);
  EXPECT_FLOAT_EQ(ha->eyes->transform().position().x, 5.0f);
  EXPECT_FLOAT_EQ(ha->eyes->transform().position().y, 1.7f);

  // Copies are independent of each other and of the template; template edits reach later copies.
  ha->hp = 1;
  EXPECT_EQ(b->GetComponent<Health>()->hp, 40);
  health.hp = 77;
  EXPECT_EQ(rt.Instantiate(tmpl)->GetComponent<Health>()->hp, 77);
  // Three copies were made, each with one recorder; the template's own recorder never woke.
  EXPECT_EQ(test::Filter(Journal(), ":Awake").size(), 3u);
}

TEST_F(Messages, ReachEveryReceiverOnTheObjectOnly) {
  GameObject& o = rt.CreateObject("o");
  GameObject& child = rt.CreateObject("c", &o.transform());
  auto& h = o.AddComponent<Health>();
  auto& arm = o.AddComponent<Armour>();
  auto& ch = child.AddComponent<Health>();
  rt.log().SetCapture(true);
  rt.log().SetEcho(false);

  // The return value counts the handlers that ran: Health and Armour on the same object, but not
  // the child.
  EXPECT_EQ(o.SendMessage("OnHit", Hit{10}), 2);
  EXPECT_EQ(h.hp, 90);
  EXPECT_EQ(arm.hp, 90);
  EXPECT_EQ(ch.hp, 100);
  EXPECT_EQ(o.BroadcastMessage("OnHit", Hit{1}), 3);
  EXPECT_EQ(ch.hp, 99);
  // Going up starts at the child itself and then reaches both components on the parent, which
  // makes three.
  EXPECT_EQ(child.SendMessageUpwards("OnHit", Hit{1}), 3);

  EXPECT_EQ(o.SendMessage("Nobody", Hit{1}), 0);
  EXPECT_TRUE(rt.log().captured().empty()) << "no receiver is fine unless required";
  // The last argument demands a receiver; the result is still 0, but now the log mentions the
  // name.
  EXPECT_EQ(o.SendMessage("Nobody", Hit{1}, true), 0);
  EXPECT_TRUE(rt.log().Contains("Nobody"));
  EXPECT_EQ(o.SendMessage("OnHit", 5), 0) << "wrong argument type is refused";
  // 100 - 10 - 1 - 1 = 88: one hit from each way of sending, and nothing from the refused integer.
  EXPECT_EQ(h.hp, 88);
}

TEST_F(Find, LooksUpByTypeNameTagAndPathWithInheritance) {
  GameObject& a = rt.CreateObject("a");
  GameObject& b = rt.CreateObject("b", &a.transform());
  GameObject& c = rt.CreateObject("c", &b.transform());
  c.SetTag("Player");
  auto& armour = c.AddComponent<Armour>();
  auto& health = a.AddComponent<Health>();
  GameObject& hidden = rt.CreateObject("hidden");
  hidden.AddComponent<Health>();
  hidden.SetActive(false);

  EXPECT_EQ(rt.Find("a/b/c"), &c);
  // The runtime finds a bare name at any depth, while a transform's Find follows a path from its
  // direct children, so "c" alone fails from a.
  EXPECT_EQ(rt.Find("c"), &c);
  EXPECT_EQ(a.transform().Find("b/c"), &c.transform());
  EXPECT_EQ(a.transform().Find("c"), nullptr);
  EXPECT_EQ(rt.FindWithTag("Player"), &c);
  EXPECT_EQ(rt.FindObjectOfType<Armour>(), &armour);
  EXPECT_EQ(rt.FindObjectOfType<Health>(), &health);
  EXPECT_EQ(rt.FindObjectsOfType<Health>().size(), 2u);
  // Passing true includes inactive objects, which adds the hidden one.
  EXPECT_EQ(rt.FindObjectsOfType<Health>(true).size(), 3u);
  EXPECT_EQ(a.GetComponentInChildren<Armour>(), &armour);
  // The search begins at the object itself, so c answers with its own Armour; b has no match and
  // goes on to a.
  EXPECT_EQ(c.GetComponentInParent<Health>(), &armour);
  EXPECT_EQ(b.GetComponentInParent<Health>(), &health);
  EXPECT_EQ(a.GetComponentsInChildren<Health>().size(), 2u);
}
