// Hit zones on a local (never networked) object, which decides like a server copy: the scaled
// damage reaching the root, the push along the shot, the test ray's feedback only.
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "game/characters/damage_manager.h"
#include "game/combat/hit_mark.h"

namespace borvek {
namespace {

// Sends hit messages to a HitMark zone parented under an object with a DamageManager, then reads
// the root's health, the zone's position and the effect copies in the scene. Zone() builds a fresh
// pair on each call and points target_ at the newest root, so health checks belong to the latest
// zone. Hits act within SendMessage; stepping is needed for start-up and for effects to expire.
class HitZones : public ::testing::Test {
 protected:
  HitZones() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("World");
    // The renderer is what SparkCopies() searches by; the "(Clone)" name then tells copies from
    // this template.
    runtime_.CreateTemplate("Spark").AddComponent<engine::MeshRenderer>();
  }
  // A target with 1000 health and one zone below it.
  HitMark& Zone(float mult, bool freeze = true) {
    engine::GameObject& root = runtime_.CreateObject("Target");
    target_ = &root.AddComponent<DamageManager>();
    target_->HP = target_->HPmax = 1000;
    // Keeps the root in place when a test takes its health far below zero.
    target_->DestroyOnDead = false;
    engine::GameObject& zone = runtime_.CreateObject("Zone");
    zone.transform().SetParent(&root.transform());
    HitMark& mark = zone.AddComponent<HitMark>();
    mark.DamageMult = mult;
    mark.Freeze = freeze;
    mark.HitFX = engine::TemplateRef<engine::GameObject>("Spark");
    // Runs the zone's first frame before any hit, so its link to the root's DamageManager is in
    // place.
    runtime_.Step(0.02f);
    return mark;
  }
  // The default direction is 5 long, so a push of one metre shows that the length of the shot is
  // not used.
  static DamagePackage Shot(int damage, engine::Vector3 direction = {0, 0, 5}) {
    return DamagePackage{.Position = {1, 2, 3}, .Direction = direction, .Normal = {0, 0, -1}, .Damage = damage,
                         .ID = "shooter", .Team = ""};
  }
  std::vector<engine::GameObject*> SparkCopies() const {
    std::vector<engine::GameObject*> found;
    for (engine::MeshRenderer* r : runtime_.FindObjectsOfType<engine::MeshRenderer>())
      if (r->gameObject().name() == "Spark(Clone)") found.push_back(&r->gameObject());
    return found;
  }
  int Sparks() const { return static_cast<int>(SparkCopies().size()); }

  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
  DamageManager* target_ = nullptr;
};

struct ScaleCase {
  int damage;
  float mult;
  int dealt;
};

TEST_F(HitZones, ZonesPassTheirShareTruncatedAndHeldWithinTheIntegerRange) {
  // 15 * 2.5 = 37.5 loses its fraction and gives 37, and -37.5 gives -37. 1000000000 * 2.5 is
  // beyond the int range, where a plain float-to-int conversion is undefined in C++, so the result
  // is pinned to the nearest limit. NaN has no nearest limit and counts as 0.
  const ScaleCase cases[] = {
      {15, 2.5f, 37},         // a head
      {15, 0.5f, 7},          // a limb
      {15, 1, 15},
      {-15, 2.5f, -37},       // toward zero, not down
      {1000000000, 2.5f, INT_MAX},
      {-1000000000, 2.5f, INT_MIN},
      {15, std::numeric_limits<float>::quiet_NaN(), 0},
      {15, std::numeric_limits<float>::infinity(), INT_MAX},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.damage) + " x " + std::to_string(c.mult));
    EXPECT_EQ(HitMark::ScaledDamage(c.damage, c.mult), c.dealt);
  }
  EXPECT_EQ(Zone(2.5f).DamageManage.get(), target_) << "the zone finds the DamageManager at its root";
  EXPECT_EQ(runtime_.Find("Zone")->SendMessage("OnHit", Shot(15)), 1);
  EXPECT_EQ(target_->HP, 1000 - 37);
  EXPECT_EQ(target_->LastHitByID, "shooter");
  runtime_.Find("Zone")->SendMessage("OnHit", Shot(1000000000));
  // Health is not stopped at zero: 963 - 2147483647 = -2147482684, which still fits in an int.
  EXPECT_EQ(target_->HP, 1000 - 37 - INT_MAX) << "a huge hit is the largest integer, not an undefined one";
}

struct PushCase {
  const char* name;
  bool freeze;
  engine::Vector3 direction;
  engine::Vector3 moved;
};

TEST_F(HitZones, AnUnfrozenZoneMovesOneMetreAlongEachShotAndAZeroShotMovesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // {3, 0, -4} has length 5, so one metre along it is {0.6, 0, -0.8}. A zero or NaN direction
  // cannot be normalized and must leave the position as it was.
  const PushCase cases[] = {
      {"along +z", false, {0, 0, 5}, {0, 0, 1}},
      {"diagonal", false, {3, 0, -4}, {0.6f, 0, -0.8f}},
      {"frozen", true, {0, 0, 5}, {0, 0, 0}},
      {"zero direction", false, {0, 0, 0}, {0, 0, 0}},
      {"not a number", false, {nan, 0, 1}, {0, 0, 0}},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    HitMark& zone = Zone(1, c.freeze);
    const engine::Vector3 before = zone.transform().position();
    zone.gameObject().SendMessage("OnHit", Shot(10, c.direction));
    const engine::Vector3 moved = zone.transform().position() - before;
    EXPECT_NEAR(moved.x, c.moved.x, 1e-5f);
    EXPECT_NEAR(moved.y, c.moved.y, 1e-5f);
    EXPECT_NEAR(moved.z, c.moved.z, 1e-5f);
    // The damage lands in all five cases, also where the zone is frozen or the direction is
    // unusable.
    EXPECT_EQ(target_->HP, 990);
    EXPECT_TRUE(engine::math::IsFinite(zone.transform().position()));
  }
}

TEST_F(HitZones, TheTestRayShowsTheEffectButNeitherHurtsNorMoves) {
  // Left unfrozen, so a push from the test ray would show up as a changed position.
  HitMark& zone = Zone(2.5f, false);
  const engine::Vector3 before = zone.transform().position();
  zone.gameObject().SendMessage("OnHitTest", Shot(15));
  EXPECT_EQ(target_->HP, 1000);
  EXPECT_EQ(zone.transform().position(), before);
  ASSERT_EQ(Sparks(), 1);
  engine::GameObject* spark = SparkCopies().front();
  EXPECT_EQ(spark->transform().position(), engine::Vector3(1, 2, 3));
  // Both vectors have unit length, so a dot product of 1 means they point the same way.
  EXPECT_NEAR(glm::dot(spark->transform().forward(), engine::Vector3(0, 0, -1)), 1, 1e-5f) << "faces the normal";

  DamagePackage flat = Shot(15);
  flat.Normal = {0, 0, 0};
  zone.gameObject().SendMessage("OnHit", flat);
  EXPECT_EQ(Sparks(), 2) << "a zero normal keeps the effect's own rotation";
  // 160 steps of 0.02 s are 3.2 s, just past the three seconds an effect lasts.
  for (int i = 0; i < 160; ++i) runtime_.Step(0.02f);
  EXPECT_EQ(Sparks(), 0) << "effects go after three seconds";
}

}  // namespace
}  // namespace borvek
