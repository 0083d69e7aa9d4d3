// Explosions and projectiles on small local worlds: who is reached, for how much, and when a
// projectile leaves its explosion behind.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../engine/runtime/recorder.h"
#include "../rays/hit_probe.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "game/combat/explosion.h"
#include "game/combat/projectile.h"

namespace borvek::test {
namespace {

using engine::Vector3;

// Sets off blasts and grenades in a small private runtime, steps it by sixtieths of a second and
// reads back what the probes on nearby objects received. The helpers place and configure objects,
// and an Explosion acts once the runtime is stepped, so targets and walls have to stand before the
// first step. The later tests throw a Projectile that names its explosion by template and check
// when that explosion appears, whom it credits, and that unloading or quitting produces none.
class BlastWorld : public ::testing::Test {
 protected:
  BlastWorld() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("World");
  }

  // A box of `size` centred at `at` that hears "OnHit".
  HitProbe& Target(const std::string& name, Vector3 at, Vector3 size = {1, 1, 1}) {
    engine::GameObject& object = runtime_.CreateObject(name);
    object.transform().SetPosition(at);
    object.AddComponent<engine::BoxCollider>().size = size;
    return object.AddComponent<HitProbe>();
  }
  engine::GameObject& Wall(const std::string& tag, Vector3 at) {
    engine::GameObject& wall = runtime_.CreateObject("Wall " + tag);
    wall.SetTag(tag);
    wall.transform().SetPosition(at);
    wall.AddComponent<engine::BoxCollider>().size = {0.2f, 4, 4};
    return wall;
  }
  // Sets no force, duration or IgnoreTeam, so those keep the component's own values. A test can
  // still change the returned blast until the next Frame().
  Explosion& Blast(Vector3 at, float radius = 30, int damage = 100) {
    engine::GameObject& object = runtime_.CreateObject("Blast");
    object.transform().SetPosition(at);
    Explosion& blast = object.AddComponent<Explosion>();
    blast.Radius = radius;
    blast.Damage = damage;
    blast.BlockerTag = {"scene"};
    blast.OwnerID = "7";
    blast.OwnerTeam = "red";
    return blast;
  }
  void Frame() { runtime_.Step(1.0f / 60.0f); }

  // Must stay declared before scope_: members are built in this order and destroyed in reverse, so
  // the scope ends while its runtime still exists.
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
};

TEST_F(BlastWorld, DamageFallsLinearlyFromTheCentreAndTheMessageReachesEveryoneInReach) {
  struct Case {
    const char* name;
    Vector3 at;
    Vector3 size;
    int damage;  // -1: no message at all
  };
  // Distance runs to the target's centre: at 15 of 30 the damage is 100 * (1 - 15/30) = 50, and at
  // 29.9 the remaining 0.33 becomes 0. The touching box is centred at 30.5, outside the radius,
  // but its lower face is at 30.5 - 0.6 = 29.9, so it still hears a message; its damage is held at
  // 0 where the line would give -1.67.
  const Case cases[] = {
      {"half the radius", {15, 0, 0}, {1, 1, 1}, 50},
      {"just inside the edge", {0, 0, 29.9f}, {1, 1, 1}, 0},
      {"bounds only touching", {0, 30.5f, 0}, {1, 1.2f, 1}, 0},
      {"at the centre", {0, 0, 0}, {1, 1, 1}, 100},
      {"out of reach", {-40, 0, 0}, {1, 1, 1}, -1},
  };
  std::vector<HitProbe*> probes;
  for (const Case& c : cases) probes.push_back(&Target(c.name, c.at, c.size));
  Blast({0, 0, 0});
  Frame();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const HitProbe& probe = *probes[i];
    if (c.damage < 0) {
      EXPECT_EQ(probe.Count("OnHit"), 0);
      continue;
    }
    // An assertion rather than an expectation, because got[0] below needs a recorded message.
    ASSERT_EQ(probe.Count("OnHit"), 1) << "one message per collider";
    const DamagePackage& pack = probe.got[0].pack;
    EXPECT_EQ(pack.Damage, c.damage);
    EXPECT_EQ(pack.ID, "7");
    EXPECT_EQ(pack.Team, "") << "IgnoreTeam off: team mates are hurt too";
    EXPECT_EQ(pack.DamageType, 0);
    // A target at the centre has a zero offset, and normalizing that would give NaN.
    EXPECT_TRUE(engine::math::IsFinite(pack.Direction));
    // The length is the same 100 at 15 and at 29.9 units: damage falls with distance, the push
    // vector does not. Blast() sets no force, so this relies on the component's default.
    const float length = engine::math::Magnitude(pack.Direction);
    if (c.at == Vector3{0, 0, 0}) {
      EXPECT_EQ(length, 0) << "a target at the centre is pushed nowhere";
    } else {
      EXPECT_NEAR(length, 100, 1e-3f) << "the direction is as long as the force";
      EXPECT_GT(glm::dot(pack.Direction, c.at), 0) << "away from the centre";
    }
  }
}

TEST_F(BlastWorld, BlockersShieldOnlyWithTheirExactTagAndTenOtherObjectsDoNot) {
  HitProbe& behindScene = Target("behind scene", {5, 0, 0});
  Wall("scene", {3, 0, 0});
  HitProbe& behindOther = Target("behind Scene", {0, 0, 5});
  // The quarter turn about y brings the wall's thin side from x to z, so it stands across the line
  // to its target just as the first wall does.
  Wall("Scene", {0, 0, 3}).transform().SetRotation(engine::math::Euler(0, 90, 0));
  HitProbe& behindTen = Target("behind ten", {-12, 0, 0});
  // These stand at x = -1 to -10, between the centre and the target's near face at -11.5.
  for (int i = 0; i < 10; ++i) Wall("Untagged", {-1.0f - static_cast<float>(i), 0, 0});
  Blast({0, 0, 0});
  Frame();
  EXPECT_EQ(behindScene.Count("OnHit"), 0) << "a \"scene\" wall shields";
  EXPECT_EQ(behindOther.Count("OnHit"), 1) << "tags compare exactly";
  EXPECT_EQ(behindTen.Count("OnHit"), 1) << "ten untagged objects in the way do not shield";
}

TEST_F(BlastWorld, TheTeamIsCarriedOnlyWithIgnoreTeam) {
  HitProbe& mate = Target("mate", {2, 0, 0});
  // Blast() has already set OwnerTeam to "red", so this flag alone decides whether the team
  // travels with the damage.
  Blast({0, 0, 0}).IgnoreTeam = true;
  Frame();
  ASSERT_EQ(mate.Count("OnHit"), 1);
  EXPECT_EQ(mate.got[0].pack.Team, "red");
}

TEST_F(BlastWorld, ABlastOfNoSizeHurtsNobody) {
  // The unit box spans x from -0.3 to 0.7 and so contains the blast centre. Even a sphere of no
  // radius would overlap it, which means the radius itself has to be rejected.
  HitProbe& near = Target("near", {0.2f, 0, 0});
  for (float radius : {0.0f, -5.0f, std::nanf("")}) {
    SCOPED_TRACE(radius);
    Blast({0, 0, 0}, radius);
    Frame();
    EXPECT_EQ(near.Count("OnHit"), 0);
  }
}

TEST_F(BlastWorld, BodiesArePushedAwayAndTheBlastRemovesItselfAfterItsDuration) {
  HitProbe& crate = Target("crate", {3, 0, 0});
  engine::Rigidbody& body = crate.gameObject().AddComponent<engine::Rigidbody>();
  body.useGravity = false;
  Explosion& blast = Blast({0, 0, 0});
  blast.Duration = 0.5f;
  engine::GameObject& object = blast.gameObject();
  Frame();
  // Four frames are about 0.07 s, well inside the 0.5 s duration. The 40 further on bring it to
  // about 0.73 s, after which the object may be gone, so the last check looks it up by name
  // instead of using the reference.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_GT(body.velocity().x, 0.1f);
  EXPECT_FALSE(object.destroyRequested());
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(runtime_.Find("Blast"), nullptr);
}

// ---- projectiles ----

class ProjectileWorld : public ::testing::Test {
 protected:
  ProjectileWorld() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    // LoadScene finds its scenes by name in the content source, so both are registered before
    // ownership moves to the runtime. They build nothing; "other" exists to be switched to.
    auto scenes = std::make_unique<::test::CodeScenes>();
    scenes->scenes["world"] = [](engine::Runtime&, engine::Scene&) {};
    scenes->scenes["other"] = [](engine::Runtime&, engine::Scene&) {};
    runtime_.SetContentSource(std::move(scenes));
    runtime_.LoadScene("world");
    engine::GameObject& blast = runtime_.CreateTemplate("Boom");
    blast.AddComponent<Explosion>().Radius = 1;
  }
  Projectile& Throw() {
    engine::GameObject& object = runtime_.CreateObject("Grenade");
    object.transform().SetPosition({1, 2, 3});
    Projectile& grenade = object.AddComponent<Projectile>();
    grenade.Duration = 0.5f;
    grenade.Spawn = engine::TemplateRef<engine::GameObject>("Boom");
    grenade.OwnerID = "4";
    grenade.OwnerTeam = "blue";
    return grenade;
  }
  std::vector<Explosion*> Blasts() {
    std::vector<Explosion*> out;
    // A search can still return an explosion whose object is already marked for destruction, so
    // those are filtered out.
    for (Explosion* e : runtime_.FindObjectsOfType<Explosion>())
      if (!e->gameObject().destroyRequested()) out.push_back(e);
    return out;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_.Step(1.0f / 60.0f);
  }

  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
};

TEST_F(ProjectileWorld, ItEndsAfterItsDurationLeavingItsExplosionWithItsOwner) {
  engine::GameObject& near = runtime_.CreateObject("near");
  near.transform().SetPosition({1, 2, 3.5f});
  near.AddComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  HitProbe& probe = near.AddComponent<HitProbe>();
  Throw();
  // 20 frames are 0.33 s of the grenade's 0.5 s; the next 20 bring it to 0.67 s.
  Frames(20);
  EXPECT_NE(runtime_.Find("Grenade"), nullptr) << "still flying";
  EXPECT_TRUE(Blasts().empty());
  Frames(20);
  EXPECT_EQ(runtime_.Find("Grenade"), nullptr);
  const std::vector<Explosion*> blasts = Blasts();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->OwnerID, "4");
  EXPECT_EQ(blasts[0]->OwnerTeam, "blue");
  EXPECT_LT(engine::math::Magnitude(blasts[0]->transform().position() - Vector3{1, 2, 3}), 1e-4f);
  Frames(1);
  // The box is 0.5 from the grenade, within the template's radius of 1. A count of exactly one
  // also rules out a repeated hit.
  ASSERT_EQ(probe.Count("OnHit"), 1) << "the explosion went off";
  EXPECT_EQ(probe.got[0].pack.ID, "4");
}

TEST_F(ProjectileWorld, ASceneUnloadOrQuittingLeavesNoExplosion) {
  Throw();
  // The grenade has used 1/60 s of its 0.5 s, so it is the unload that ends it and not its own
  // timer.
  Frames(1);
  runtime_.LoadScene("other");
  Frames(2);
  EXPECT_TRUE(Blasts().empty()) << "scene unload";

  Throw();
  Frames(1);
  runtime_.Shutdown();
  // Searches directly instead of through Blasts(), so even an explosion already marked for
  // destruction would fail here.
  EXPECT_TRUE(runtime_.FindObjectsOfType<Explosion>().empty()) << "quit";
}

}  // namespace
}  // namespace borvek::test
