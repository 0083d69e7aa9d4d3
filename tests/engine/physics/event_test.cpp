/*
 * Checks which trigger and collision events objects hear, and in what order. A Recorder on an
 * object writes each callback down as text, and Phases folds runs of equal entries, so that a
 * sequence does not depend on how many steps an overlap lasted. The tests move, drop, disable,
 * destroy or parent objects, step the world and compare the phases, often on both sides of a pair.
 */
#include <string>
#include <vector>

#include "world_fixture.h"

namespace engine::testing {
namespace {

// Writes every event it hears as "trigger enter Other", "contact stay Other" …
class Recorder : public Component, public TriggerListener, public CollisionListener {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter(Collider& other) override { Add("trigger enter", other.gameObject().name()); }
  void OnTriggerStay(Collider& other) override { Add("trigger stay", other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { Add("trigger exit", other.gameObject().name()); }
  void OnCollisionEnter(const Collision& c) override {
    Add("contact enter", c.gameObject->name());
    // The contact list may be empty; the normal is then the zero vector.
    lastNormal = c.contacts.empty() ? Vector3(0) : c.contacts[0].normal;
  }
  void OnCollisionStay(const Collision& c) override { Add("contact stay", c.gameObject->name()); }
  void OnCollisionExit(const Collision& c) override { Add("contact exit", c.gameObject->name()); }
  // Collapses repeated stays so sequences read as phases.
  std::vector<std::string> Phases() const {
    // Only neighbours are compared: stays with two objects that alternate are all kept, and a
    // second enter after an exit shows as a phase of its own.
    std::vector<std::string> out;
    for (const auto& e : events)
      if (out.empty() || out.back() != e) out.push_back(e);
    return out;
  }
  Vector3 lastNormal{0};

 private:
  void Add(const char* what, const std::string& other) { events.push_back(std::string(what) + " " + other); }
};

using Phases = std::vector<std::string>;

class EventTest : public PhysicsTest {};

TEST_F(EventTest, TriggerWithoutBodyMovedByItsTransformMeetsAStaticCollider) {
  GameObject& wall = Box("Wall", {0, 1, 0});
  Recorder& wallLog = wall.AddComponent<Recorder>();
  GameObject& zone = Box("Zone", {-3, 1, 0});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  Recorder& zoneLog = zone.AddComponent<Recorder>();

  // The 1 m boxes overlap while the zone is between about x = -1 and x = 1, some twenty steps, so
  // many stays fold into one. Neither object has a body; the transform alone moves the zone.
  for (int i = 0; i < 60; ++i) {  // from x = -3 to x = 3, through the wall
    zone.transform().SetPosition({-3 + 0.1f * static_cast<float>(i), 1, 0});
    Steps(1);
  }
  EXPECT_EQ(zoneLog.Phases(), (Phases{"trigger enter Wall", "trigger stay Wall", "trigger exit Wall"}));
  EXPECT_EQ(wallLog.Phases(), (Phases{"trigger enter Zone", "trigger stay Zone", "trigger exit Zone"}));
}

TEST_F(EventTest, ContactSequenceOfAFallingBody) {
  GameObject& floor = Floor();
  Recorder& floorLog = floor.AddComponent<Recorder>();
  GameObject& crate = Box("Crate", {0, 2, 0});
  crate.AddComponent<Rigidbody>();
  Recorder& crateLog = crate.AddComponent<Recorder>();

  // 1.2 seconds, enough to fall 1.5 m and lie still.
  Steps(60);
  EXPECT_EQ(crateLog.Phases(), (Phases{"contact enter Floor", "contact stay Floor"}));
  EXPECT_EQ(floorLog.Phases(), (Phases{"contact enter Crate", "contact stay Crate"}));
  EXPECT_NEAR(crateLog.lastNormal.y, 1, 0.05f) << "the normal points from the floor toward the crate";
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);

  crate.transform().SetPosition({0, 5, 0});  // teleport away
  // One step is enough for both sides to hear the exit.
  Steps(1);
  EXPECT_EQ(crateLog.Phases().back(), "contact exit Floor");
  EXPECT_EQ(floorLog.Phases().back(), "contact exit Crate");
}

TEST_F(EventTest, DisabledOrDestroyedCollidersEndTheirPairs) {
  struct Case {
    const char* name;
    bool destroy;
  };
  for (const Case& c : {Case{"disabled", false}, Case{"destroyed", true}}) {
    // Each case gets a runtime of its own. Zone and visitor are left where they are created, so
    // they overlap from the start, and objects kept from the first case would add events to the
    // second.
    Runtime rt;
    Runtime::Scope scope(rt);
    rt.CreateScene("s");
    GameObject& zone = rt.CreateObject("Zone");
    zone.AddComponent<BoxCollider>().isTrigger = true;
    Recorder& zoneLog = zone.AddComponent<Recorder>();
    GameObject& visitor = rt.CreateObject("Visitor");
    visitor.AddComponent<SphereCollider>();
    Recorder& visitorLog = visitor.AddComponent<Recorder>();
    for (int i = 0; i < 3; ++i) rt.Step(0.02f);
    ASSERT_EQ(zoneLog.Phases(), (Phases{"trigger enter Visitor", "trigger stay Visitor"})) << c.name;

    // The visitor's log is looked at again only in the disabled case, because the reference must
    // not be used once its object is destroyed.
    size_t heard = visitorLog.events.size();
    if (c.destroy) rt.Destroy(visitor);
    else visitor.GetComponent<SphereCollider>()->SetEnabled(false);
    for (int i = 0; i < 3; ++i) rt.Step(0.02f);
    EXPECT_EQ(zoneLog.Phases().back(), "trigger exit Visitor") << c.name;
    EXPECT_EQ(zoneLog.Phases().size(), 3u) << c.name << ": nothing after the exit";
    if (!c.destroy) {
      EXPECT_EQ(visitorLog.events.size(), heard) << "the removed side hears nothing";
      visitor.GetComponent<SphereCollider>()->SetEnabled(true);
      rt.Step(0.02f);
      EXPECT_EQ(zoneLog.events.back(), "trigger enter Visitor") << "enabled again, it enters again";
    }
  }
}

TEST_F(EventTest, BodyObjectHearsItsChildrenAndNotItself) {
  Floor();
  GameObject& car = runtime.CreateObject("Car");
  car.transform().SetPosition({0, 1, 0});
  // The car has a body but no collider of its own, so what it hears comes from its children. The
  // hull's underside starts 0.5 above the floor, the bumper's 0.75 and the seat's 1.0, so the hull
  // alone lands.
  car.AddComponent<Rigidbody>();
  Recorder& carLog = car.AddComponent<Recorder>();
  GameObject& hull = Box("Hull", {0, 1, 0}, {2, 1, 4}, &car.transform());
  Recorder& hullLog = hull.AddComponent<Recorder>();
  GameObject& bumper = Box("Bumper", {0, 1, 2.2f}, {2, 0.5f, 0.4f}, &car.transform());
  bumper.GetComponent<BoxCollider>()->isTrigger = true;  // overlaps the hull: same body, no events
  GameObject& seat = Box("Seat", {0, 1.5f, 0}, {1, 1, 1}, &car.transform());
  seat.GetComponent<BoxCollider>()->isTrigger = true;
  Recorder& seatLog = seat.AddComponent<Recorder>();
  // The driver's capsule is inside the seat's trigger, an overlap that would be reported if the
  // driver were not its child.
  GameObject& driver = runtime.CreateObject("Driver", &seat.transform());
  driver.transform().SetPosition({0, 1.5f, 0});
  CharacterController& cc = driver.AddComponent<CharacterController>();
  cc.height = 1;
  cc.radius = 0.3f;
  Recorder& driverLog = driver.AddComponent<Recorder>();

  Steps(40);
  EXPECT_EQ(hullLog.Phases(), (Phases{"contact enter Floor", "contact stay Floor"}));
  EXPECT_EQ(carLog.Phases(), (Phases{"contact enter Floor", "contact stay Floor"})) << "the body's object hears too";
  EXPECT_TRUE(seatLog.events.empty()) << "no events with the driver parented to the seat, nor within the body";
  EXPECT_TRUE(driverLog.events.empty());
}

TEST_F(EventTest, LayerMatrixStopsContactsAndEvents) {
  GameObject& floor = Floor();
  GameObject& ghost = Box("Ghost", {0, 2, 0});
  ghost.SetLayer(9);
  ghost.AddComponent<Rigidbody>();
  Recorder& log = ghost.AddComponent<Recorder>();
  // Set before the first step, so the pair never gets to touch. The query swaps the two layers to
  // show that their order does not matter.
  world().IgnoreLayerCollision(0, 9);
  EXPECT_TRUE(world().GetIgnoreLayerCollision(9, 0));
  // One second of falling from y = 2; a crate that met the floor would stop at 0.5.
  Steps(50);
  EXPECT_LT(ghost.transform().position().y, -1) << "falls through the floor";
  EXPECT_TRUE(log.events.empty());
  (void)floor;
}

}  // namespace
}  // namespace engine::testing
