// The rays and the sweep on small local worlds: what each touches, in which order, and what
// stops or skips it.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/characters/fps_ray_active.h"
#include "hit_probe.h"

namespace borvek::test {
namespace {

using engine::Vector3;

// Fires rays and sweeps from (0, 1, 0) at unit boxes and compares the messages their probes
// received with an expected list. Each target appends to one shared journal, so a comparison
// covers both what was hit and, for rays, in which order. Tests that shoot repeatedly clear the
// journal in between, or earlier hits would count again. A box reaches half a unit from its
// centre, so a ray along an axis meets it 0.5 before the position given.
class RayWorld : public ::testing::Test {
 protected:
  RayWorld() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("World");
    engine::GameObject& shooter = runtime_.CreateObject("Shooter");
    // The same tag is given to another object in the ignored-tags test, where it is skipped until
    // IgnoreTag is emptied.
    shooter.SetTag("Player");
    rays_ = &shooter.AddComponent<FPSRayActive>();
    character_ = &shooter.AddComponent<CharacterSystem>();
  }

  // A 1-unit box with a receiver, centred at `at`.
  HitProbe& Target(const std::string& name, Vector3 at, engine::Transform* parent = nullptr) {
    engine::GameObject& object = runtime_.CreateObject(name, parent);
    object.transform().SetPosition(at);
    object.AddComponent<engine::BoxCollider>();
    HitProbe& probe = object.AddComponent<HitProbe>();
    probe.journal = &journal_;
    return probe;
  }

  // Fixes the origin, a damage of 7 and the attacker's names, leaving the reach and the
  // penetration count to the test. The result tells whether anything was hit.
  bool Shoot(std::vector<Vector3> directions, float size, int hitmax) {
    return rays_->ShootRay({0, 1, 0}, directions, 7, size, hitmax, "shooter", "red");
  }

  // Must stay declared before `scope_`, which is constructed from it and has to be destroyed
  // first.
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
  FPSRayActive* rays_ = nullptr;
  CharacterSystem* character_ = nullptr;
  std::vector<std::string> journal_;
};

// `hit` is the exact journal expected, in order; an empty one also means that the shot must return
// false.
struct ShotCase {
  const char* name;
  float size;
  int hitmax;
  std::vector<std::string> hit;
};

// The near faces are at 2.5, 5.5 and 8.5. A reach of 5.6 therefore just touches B and leaves out
// C, and a reach of 2 ends before A. Counts of zero and below act as one.
TEST_F(RayWorld, PenetratingShotTakesTheNearestUpToItsCount) {
  // Made far to near, so the physics order is not the creation order.
  Target("C", {9, 1, 0});
  Target("B", {6, 1, 0});
  Target("A", {3, 1, 0});
  const ShotCase cases[] = {
      {"two of three", 100, 2, {"A:OnHit", "B:OnHit"}},
      {"all three", 100, 5, {"A:OnHit", "B:OnHit", "C:OnHit"}},
      {"one", 100, 1, {"A:OnHit"}},
      {"no count still hits one", 100, 0, {"A:OnHit"}},
      {"negative count still hits one", 100, -4, {"A:OnHit"}},
      {"short ray", 5.6f, 5, {"A:OnHit", "B:OnHit"}},
      {"too short", 2, 5, {}},
  };
  for (const ShotCase& c : cases) {
    journal_.clear();
    EXPECT_EQ(Shoot({{1, 0, 0}}, c.size, c.hitmax), !c.hit.empty()) << c.name;
    EXPECT_EQ(journal_, c.hit) << c.name;
  }
}

TEST_F(RayWorld, EveryHitCarriesItsPointNormalAndTheAttacker) {
  HitProbe& a = Target("A", {3, 1, 0});
  // The direction has length 2 on purpose: the hit point is still the near face at 3 - 0.5 = 2.5,
  // and the package must carry the vector without normalising it.
  ASSERT_TRUE(Shoot({{2, 0, 0}}, 100, 1));
  ASSERT_EQ(a.got.size(), 1u);
  const DamagePackage& pack = a.got[0].pack;
  EXPECT_NEAR(pack.Position.x, 2.5f, 1e-3f);
  EXPECT_NEAR(pack.Position.y, 1, 1e-3f);
  EXPECT_NEAR(pack.Normal.x, -1, 1e-3f);
  EXPECT_EQ(pack.Direction, Vector3(2, 0, 0)) << "the direction as it was given";
  EXPECT_EQ(pack.Damage, 7);
  EXPECT_EQ(pack.ID, "shooter");
  EXPECT_EQ(pack.Team, "red");
  EXPECT_EQ(pack.DamageType, 0);
}

TEST_F(RayWorld, SceneObjectsStopTheShotAfterTakingTheirHit) {
  Target("A", {3, 1, 0});
  Target("Wall", {6, 1, 0}).gameObject().SetTag("scene");
  Target("C", {9, 1, 0});
  // The count of 10 would allow all three, so it is the wall's tag that keeps C from being hit.
  EXPECT_TRUE(Shoot({{1, 0, 0}}, 100, 10));
  EXPECT_EQ(journal_, (std::vector<std::string>{"A:OnHit", "Wall:OnHit"}));

  journal_.clear();
  Target("Rock", {1.5f, 1, 0}).gameObject().SetTag("scene");
  EXPECT_TRUE(Shoot({{1, 0, 0}}, 100, 10));
  EXPECT_EQ(journal_, (std::vector<std::string>{"Rock:OnHit"})) << "a scene object first on the ray: nothing behind";

  journal_.clear();
  // With no stopping tags the same boxes no longer end the ray, and all four are hit by distance:
  // 1.5, 3, 6, 9.
  rays_->DestroyerTag = {};
  EXPECT_TRUE(Shoot({{1, 0, 0}}, 100, 10));
  EXPECT_EQ(journal_, (std::vector<std::string>{"Rock:OnHit", "A:OnHit", "Wall:OnHit", "C:OnHit"}));
}

TEST_F(RayWorld, IgnoredTagsAndTheShootersOwnCollidersAreNeitherHitNorCounted) {
  engine::Transform& self = character_->transform();
  Target("Gun", {1.5f, 1, 0}, &self);                           // a part of the shooter
  Target("Other", {2.5f, 1, 0}).gameObject().SetTag("Player");  // a capsule of another player
  Target("A", {4, 1, 0});
  // With a count of one, A is reached only if the two skipped boxes in front of it use up none of
  // the count.
  EXPECT_TRUE(Shoot({{1, 0, 0}}, 100, 1));
  EXPECT_EQ(journal_, (std::vector<std::string>{"A:OnHit"}));

  journal_.clear();
  EXPECT_FALSE(Shoot({{1, 0, 0}}, 2, 5)) << "only its own gun within reach";
  EXPECT_TRUE(journal_.empty());

  journal_.clear();
  // Emptying the tag list brings in the other player but not the gun: the shooter's own colliders
  // are left out by a separate rule that does not depend on tags.
  rays_->IgnoreTag = {};
  EXPECT_TRUE(Shoot({{1, 0, 0}}, 100, 5));
  EXPECT_EQ(journal_, (std::vector<std::string>{"Other:OnHit", "A:OnHit"})) << "its own gun stays out";
}

TEST_F(RayWorld, ASeatedShooterDoesNotHitItsVehicle) {
  engine::GameObject& car = runtime_.CreateObject("Car");
  // Hull becomes a sibling of the shooter under the car, not its child, so the exclusion has to
  // look above the shooter in the hierarchy as well as below it.
  character_->transform().SetParent(&car.transform());
  Target("Hull", {1.5f, 1, 0}, &car.transform());
  Target("A", {4, 1, 0});
  EXPECT_TRUE(Shoot({{1, 0, 0}}, 100, 1));
  EXPECT_EQ(journal_, (std::vector<std::string>{"A:OnHit"}));
}

TEST_F(RayWorld, TriggersCountAsTheWorldSaysAndTheIgnoreRaycastLayerNever) {
  Target("Zone", {2, 1, 0}).gameObject().GetComponent<engine::BoxCollider>()->isTrigger = true;
  Target("Hidden", {3, 1, 0}).gameObject().SetLayer(engine::kIgnoreRaycastLayer);
  Target("A", {4, 1, 0});
  engine::PhysicsWorld& physics = engine::Physics(runtime_);
  // The first half relies on this default; were it off, Zone would be missing from the journal for
  // a reason unrelated to the rays.
  ASSERT_TRUE(physics.queriesHitTriggers);
  EXPECT_TRUE(Shoot({{1, 0, 0}}, 100, 5));
  EXPECT_EQ(journal_, (std::vector<std::string>{"Zone:OnHit", "A:OnHit"}));

  journal_.clear();
  // Only Zone changes with this switch. Hidden stays out in both shots because its layer is
  // excluded from rays altogether.
  physics.queriesHitTriggers = false;
  EXPECT_TRUE(Shoot({{1, 0, 0}}, 100, 5));
  EXPECT_EQ(journal_, (std::vector<std::string>{"A:OnHit"}));
}

TEST_F(RayWorld, EachDirectionIsItsOwnPenetratingRay) {
  Target("East", {3, 1, 0});
  Target("East2", {5, 1, 0});
  Target("North", {0, 1, 3});
  // The count of one applies to each direction separately: East uses up the first ray and shields
  // East2, yet North is still hit. The third ray meets nothing, which does not turn the result
  // false.
  EXPECT_TRUE(Shoot({{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}}, 100, 1));
  EXPECT_EQ(journal_, (std::vector<std::string>{"East:OnHit", "North:OnHit"}));
  journal_.clear();
  EXPECT_FALSE(Shoot({}, 100, 1)) << "no directions, no rays";
}

TEST_F(RayWorld, TheTestRaySelectsAlikeButOnlySendsTheTestMessage) {
  Target("A", {3, 1, 0});
  Target("B", {6, 1, 0});
  // A count of one picks A alone, as ShootRay would, but the probe must see OnHitTest and no
  // OnHit.
  EXPECT_TRUE(rays_->ShootRayTest({0, 1, 0}, {{1, 0, 0}}, 7, 100, 1, "shooter", ""));
  EXPECT_EQ(journal_, (std::vector<std::string>{"A:OnHitTest"}));
}

TEST_F(RayWorld, TheSingleRayReachesAnyDistanceForFifty) {
  HitProbe& far = Target("Far", {900, 1, 0});
  Target("Farther", {950, 1, 0});
  // This call takes no damage, reach or count: it deals 50, hits at 900 units and stops at the
  // first target, leaving Farther untouched.
  rays_->ShootRayOnce({0, 1, 0}, {1, 0, 0}, "shooter", "red");
  EXPECT_EQ(journal_, (std::vector<std::string>{"Far:OnHit"}));
  ASSERT_EQ(far.got.size(), 1u);
  EXPECT_EQ(far.got[0].pack.Damage, 50);
  EXPECT_EQ(far.got[0].pack.ID, "shooter");
  EXPECT_EQ(far.got[0].pack.Team, "red");
  journal_.clear();
  rays_->ShootRayOnce({0, 1, 0}, {-1, 0, 0}, "shooter", "red");
  EXPECT_TRUE(journal_.empty());
}

// `dot` is the lowest cosine between the facing and the direction to a target that still counts;
// `hit` lists names alphabetically, to match the sorted journal.
struct SweepCase {
  float dot;
  std::vector<std::string> hit;
};

TEST_F(RayWorld, TheSweepHitsWhatLiesInItsConeWithinReach) {
  // Around the origin (0, 1, 0), facing +X: ahead, 45 degrees, 90 degrees, behind, and one
  // ahead but out of reach; plus a part of the shooter ahead.
  Target("Ahead", {2, 1, 0});
  Target("Half", {1.5f, 1, 1.5f});
  Target("Side", {0, 1, 2});
  Target("Behind", {-2, 1, 0});
  Target("Away", {8, 1, 0});
  Target("Fist", {1, 1, 0}, &character_->transform());
  // The cosines are 1 for Ahead, about 0.71 for Half, 0 for Side and -1 for Behind. So 0.5 admits
  // the first two, -1 admits all four and 0.99 only Ahead. Away fails on distance and Fist as a
  // part of the shooter, whatever the cone.
  const SweepCase cases[] = {
      {0.5f, {"Ahead", "Half"}},
      {-1, {"Ahead", "Behind", "Half", "Side"}},
      {0.99f, {"Ahead"}},
  };
  for (const SweepCase& c : cases) {
    journal_.clear();
    // OverlapTest must give the same answer as Overlap without sending a message, so the journal
    // is checked between the two calls.
    EXPECT_TRUE(rays_->OverlapTest({0, 1, 0}, {1, 0, 0}, 9, 3, c.dot, "shooter", "red")) << c.dot;
    EXPECT_TRUE(journal_.empty()) << "the test sends nothing";
    EXPECT_TRUE(rays_->Overlap({0, 1, 0}, {1, 0, 0}, 9, 3, c.dot, "shooter", "red")) << c.dot;
    std::vector<std::string> names;
    for (const std::string& entry : journal_) names.push_back(entry.substr(0, entry.find(':')));
    // Sorted because the order in which a sweep finds its targets is not part of what is checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.hit) << "dot " << c.dot;
  }
  EXPECT_FALSE(rays_->Overlap({0, 1, 0}, {-1, 0, 0}, 9, 0.5f, 1, "shooter", "")) << "nothing within half a unit";
}

TEST_F(RayWorld, TheSweepTakesEveryLayerAndTriggersAsTheWorldSays) {
  // Rays skip this layer, the sweep does not. The cone of -1 used below takes in every direction,
  // so only layer and trigger rules can decide.
  Target("Hidden", {2, 1, 0}).gameObject().SetLayer(engine::kIgnoreRaycastLayer);
  Target("Zone", {0, 1, 2}).gameObject().GetComponent<engine::BoxCollider>()->isTrigger = true;
  EXPECT_TRUE(rays_->Overlap({0, 1, 0}, {1, 0, 0}, 9, 3, -1, "shooter", ""));
  std::sort(journal_.begin(), journal_.end());
  EXPECT_EQ(journal_, (std::vector<std::string>{"Hidden:OnHit", "Zone:OnHit"}));
  journal_.clear();
  engine::Physics(runtime_).queriesHitTriggers = false;
  EXPECT_TRUE(rays_->Overlap({0, 1, 0}, {1, 0, 0}, 9, 3, -1, "shooter", ""));
  EXPECT_EQ(journal_, (std::vector<std::string>{"Hidden:OnHit"}));
}

TEST_F(RayWorld, TheSweepsHitNamesThePositionAndTheAttacker) {
  HitProbe& ahead = Target("Ahead", {2, 1, 0});
  ASSERT_TRUE(rays_->Overlap({0, 1, 0}, {1, 0, 0}, 9, 3, 0.5f, "shooter", "red"));
  ASSERT_EQ(ahead.got.size(), 1u);
  const DamagePackage& pack = ahead.got[0].pack;
  // The sweep reports the target's own position; a ray along the same line would report the near
  // face at x 1.5.
  EXPECT_EQ(pack.Position, Vector3(2, 1, 0));
  EXPECT_EQ(pack.Direction, Vector3(1, 0, 0));
  EXPECT_EQ(pack.Damage, 9);
  EXPECT_EQ(pack.ID, "shooter");
  EXPECT_EQ(pack.Team, "red");
  EXPECT_EQ(runtime_.log().Count("Ahead"), 1) << "the sweep names what it found";
}

TEST_F(RayWorld, LookingAndUsingReachThreeUnitsAndNameTheCharacter) {
  HitProbe& near = Target("Near", {2, 1, 0});
  HitProbe& far = Target("Far", {4.5f, 1, 0});
  rays_->CheckingRay({0, 1, 0}, {1, 0, 0});
  rays_->ActiveRay({0, 1, 0}, {1, 0, 0});
  rays_->ActiveLocalRay({0, 1, 0}, {1, 0, 0});
  // Near starts at 1.5 and Far at 4, beyond the reach of three. Each call sends its own message,
  // in the order of the calls.
  EXPECT_EQ(journal_, (std::vector<std::string>{"Near:GetInfo", "Near:Pickup", "Near:PickupLocal"}));
  EXPECT_TRUE(far.got.empty());
  ASSERT_EQ(near.got.size(), 3u);
  // Entry 0 is GetInfo, which carries no character; the two pickup messages must name the
  // character on the shooter's object.
  EXPECT_EQ(near.got[1].character, character_);
  EXPECT_EQ(near.got[2].character, character_);
}

}  // namespace
}  // namespace borvek::test
