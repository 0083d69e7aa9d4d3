// Lasers, turrets and the small effect helpers on local worlds: aiming limits, turns that never
// go NaN, style lists, impacts, lights, and the time scale the helpers put back.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"
#include "game/characters/shoot_helpers.h"
#include "game/combat/aim_math.h"
#include "game/combat/lasers.h"
#include "game/combat/physic_helpers.h"
#include "game/combat/item_weapon_equipment.h"
#include "game/combat/turret.h"

namespace borvek::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Checks aiming limits and vector helpers as plain functions, then runs turrets, beams, impacts,
// lights and physics helpers as components in a stepped runtime. Most component tests follow one
// path: build objects, wire the references, step a frame so start-up runs, then call a method or
// move a target and compare transforms, health or time scale. Degenerate input such as zero
// directions, empty lists and frames of no time recurs throughout, because one NaN in a transform
// would persist and spread to its children. The last test looks up live UpGun components in a
// runtime of its own.
TEST(TurretLimits, TheHubStopsAtItsLimitsAndTheBarrelOnlyPastThem) {
  struct Case {
    float angle;
    // An empty value means that no stop applies at this angle and the part may go on turning.
    std::optional<float> hub, barrel;
  };
  // The hub's limit includes its end: 60 stops it, 59.99 does not. The barrel's limits exclude
  // theirs: exactly -30 or 15 is free, while -30.01 is set back to -30 and 15.01 to 15. The two
  // functions are independent and merely share the table's angles, so 75 gives 60 for one and 15
  // for the other.
  const Case cases[] = {
      {60, 60, 15},          {-60, -60, -30},          {59.99f, std::nullopt, 15}, {75, 60, 15},
      {-30, std::nullopt, std::nullopt}, {15, std::nullopt, std::nullopt}, {-30.01f, std::nullopt, -30},
      {15.01f, std::nullopt, 15},        {0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(Turret::HubStop(c.angle), c.hub);
    EXPECT_EQ(Turret::BarrelStop(c.angle), c.barrel);
  }
}

TEST(AimMath, SignedAnglesAndLooksAlongNothing) {
  const Vector3 up{0, 1, 0}, forward{0, 0, 1};
  // {1, 0, 1} lies halfway between forward and +x, so a positive angle about up is a turn toward
  // +x.
  EXPECT_NEAR(SignedVectorAngle(forward, {1, 0, 1}, up), 45, 1e-3f);
  EXPECT_NEAR(SignedVectorAngle(forward, {-1, 0, 1}, up), -45, 1e-3f);
  EXPECT_EQ(SignedVectorAngle(forward, {0, 0, 0}, up), 0);
  // A vector parallel to the plane's normal has no part within the plane, which is why a target
  // straight along an up axis gives nothing to turn toward.
  EXPECT_EQ(ProjectVectorOnPlane(up, {0, 5, 0}), Vector3(0));
  EXPECT_FALSE(LookAlong({0, 0, 0}).has_value());
  EXPECT_FALSE(LookAlong({std::nanf(""), 0, 1}).has_value());
  ASSERT_TRUE(LookAlong({0, 0, 2}).has_value());
  EXPECT_TRUE(engine::math::IsFinite(FromToRotation(up, {0, 0, 0})));
  // Opposite vectors have a zero cross product and so give no rotation axis; one has to be picked.
  // The check turns up and compares the result, since many different half turns are equally right.
  EXPECT_LT(engine::math::Magnitude(FromToRotation(up, {0, -1, 0}) * up - Vector3{0, -1, 0}), 1e-4f);
  EXPECT_LT(engine::math::Magnitude(FromToRotation(up, {1, 0, 0}) * up - Vector3{1, 0, 0}), 1e-4f);
}

class EffectWorld : public ::testing::Test {
 protected:
  EffectWorld() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("World");
  }
  // A dt of 0 is accepted too: start-up runs while no game time passes.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) runtime_.Step(dt);
  }
  static bool Finite(const engine::Transform& t) {
    return engine::math::IsFinite(t.rotation()) && engine::math::IsFinite(t.position());
  }

  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
};

TEST_F(EffectWorld, APointerTurretTurnsWithinItsLimitsAndKeepsItsTurnForATargetAlongItsUp) {
  engine::GameObject& base = runtime_.CreateObject("Turret");
  engine::GameObject& hub = runtime_.CreateObject("Hub", &base.transform());
  engine::GameObject& barrel = runtime_.CreateObject("Barrel", &hub.transform());
  // Raises the hub to y = 1, so heights in the targets below count from there.
  hub.transform().SetLocalPosition({0, 1, 0});
  Turret& turret = base.AddComponent<Turret>();
  turret.hub = &hub;
  turret.barrel = &barrel;
  Frames(1);

  // Straight above the hub: nothing to turn toward, nothing turns.
  const Quaternion hubBefore = hub.transform().rotation();
  // Track is called directly because this world has no camera to give the turret a pointer target.
  turret.Track({0, 9, 0});
  EXPECT_TRUE(Finite(hub.transform()));
  EXPECT_TRUE(Finite(barrel.transform()));
  EXPECT_EQ(hub.transform().rotation(), hubBefore);

  // Far to the right: the hub stops at 60 degrees; low in front, the barrel stops at -30 or 15.
  for (int i = 0; i < 120; ++i) {
    // Level with the hub and almost 90 degrees to the right, well beyond the 60 degree stop.
    // Repeated calls give the turn time to arrive there.
    turret.Track({10, 1, 0.01f});
    Frames(1);
  }
  EXPECT_NEAR(engine::math::EulerAngles(hub.transform().rotation()).y, 60, 0.5f);
  // The measured angle stays at or past the limit while the rotation itself is held at 60.
  EXPECT_GE(turret.hubAngle, 60);
  // Undoes the yaw from the first half so that the pitch is measured from a hub facing forward.
  base.transform().SetRotation(engine::math::kIdentity);
  hub.transform().SetRotation(engine::math::kIdentity);
  for (int i = 0; i < 120; ++i) {
    // From the hub this is 29 up and 2 ahead, about 86 degrees of pitch, so the barrel must end at
    // its limit.
    turret.Track({0, 30, 2});
    Frames(1);
  }
  const Vector3 aim = barrel.transform().forward();
  EXPECT_TRUE(Finite(barrel.transform()));
  // The arcsine of a unit vector's y is its elevation whatever the yaw. Pitching up is a negative
  // turn about the right axis, hence +30 here for the limit of -30.
  EXPECT_NEAR(glm::degrees(std::asin(aim.y)), 30, 1) << "pitched up as far as the limit lets it (-30 about the right)";
}

TEST_F(EffectWorld, WithoutACameraTheTurretDoesNothing) {
  engine::GameObject& base = runtime_.CreateObject("Turret");
  engine::GameObject& hub = runtime_.CreateObject("Hub", &base.transform());
  Turret& turret = base.AddComponent<Turret>();
  turret.hub = &hub;
  // Hub and barrel are one object here, so a turn of either would show in the single rotation
  // checked below.
  turret.barrel = &hub;
  Frames(5);
  EXPECT_EQ(hub.transform().rotation(), engine::math::kIdentity);
}

TEST_F(EffectWorld, ATrackingTurretKeepsItsTurnForATargetStraightAboveAndTurnsAtItsRate) {
  engine::GameObject& base = runtime_.CreateObject("Tracker");
  engine::GameObject& gun = runtime_.CreateObject("Gun", &base.transform());
  engine::GameObject& target = runtime_.CreateObject("Target");
  TurretLookAt& tracker = base.AddComponent<TurretLookAt>();
  tracker.gunGameobject = &gun;
  tracker.targetGameobject = &target;
  target.transform().SetPosition({0, 5, 0});
  Frames(3);
  EXPECT_TRUE(Finite(base.transform()));
  EXPECT_TRUE(Finite(gun.transform()));
  EXPECT_EQ(base.transform().rotation(), engine::math::kIdentity);

  target.transform().SetPosition({10, 0, 0});
  // The target is 90 degrees to the right: 60 frames make one second and half the turn, the next
  // 60 complete it.
  Frames(60);
  EXPECT_NEAR(engine::math::EulerAngles(base.transform().rotation()).y, 45, 1) << "45 degrees a second";
  Frames(60);
  EXPECT_NEAR(engine::math::EulerAngles(base.transform().rotation()).y, 90, 1);

  // Too steep for the gun: it stays and says so once each time the target goes out of reach.
  const int said = runtime_.log().Count("Why you don't print fucking message...");
  // The base already faces +x, so this target stays in front of it at almost 90 degrees of
  // elevation.
  target.transform().SetPosition({0.1f, 40, 0});
  const Quaternion gunBefore = gun.transform().localRotation();
  Frames(10);
  // Compares the local rotation, so a turn of the base would not count as a turn of the gun.
  EXPECT_EQ(gun.transform().localRotation(), gunBefore);
  // Ten frames out of reach add one message, not ten. The count is relative to the earlier one
  // because the target straight above may have been reported already.
  EXPECT_EQ(runtime_.log().Count("Why you don't print fucking message..."), said + 1);
}

TEST_F(EffectWorld, BeamStylesWrapAndEmptyListsChangeNothing) {
  LaserScript& laser = runtime_.CreateObject("Laser").AddComponent<LaserScript>();
  // With no styles there is no last index to wrap to, so both calls must leave currentBeam at 0.
  laser.nextBeam();
  laser.previousBeam();
  EXPECT_EQ(laser.currentBeam, 0) << "no styles";
  // The entries are empty references; stepping through styles depends on the length of the list.
  // From 0 back goes to 2, and from 2 onward to 0.
  laser.beamLineRendererPrefab.resize(3);
  laser.previousBeam();
  EXPECT_EQ(laser.currentBeam, 2);
  laser.nextBeam();
  EXPECT_EQ(laser.currentBeam, 0);
}

TEST_F(EffectWorld, ABeamThatHitsNothingEndsAHundredTimesItsDirectionAwayAndOneOfNoLengthGoesNowhere) {
  engine::GameObject& object = runtime_.CreateObject("Laser");
  object.transform().SetPosition({1, 0, 0});
  LaserScript& laser = object.AddComponent<LaserScript>();
  laser.beamEnd = &runtime_.CreateObject("End");
  laser.beamStart = &runtime_.CreateObject("Start");
  Frames(1);
  laser.ShootBeamInDir({1, 0, 0}, {0, 0, 0.5f});
  // The direction is used at its own length: {1, 0, 0} + 100 * {0, 0, 0.5} = {1, 0, 50}.
  EXPECT_LT(engine::math::Magnitude(laser.beamEnd->transform().position() - Vector3{1, 0, 50}), 1e-4f);
  laser.ShootBeamInDir({1, 0, 0}, {0, 0, 0});
  EXPECT_TRUE(Finite(laser.beamEnd->transform()));
  EXPECT_TRUE(Finite(laser.beamStart->transform()));
}

TEST_F(EffectWorld, AHeldBeamWearsDownTheShootableBoxUnderThePointerOnly) {
  // Fixes the size that pointer positions relate to: {400, 300} is the middle of 800 by 600, so
  // the ray runs from the camera at the origin straight along +z.
  engine::Screen::Of(runtime_).SetActual(800, 600, false);
  engine::GameObject& eye = runtime_.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<engine::Camera>();
  runtime_.CreateObject("Laser").AddComponent<LaserScript>();
  // The return type has to be spelled out: with plain auto the lambda would return a copy instead
  // of the component in the world.
  auto box = [&](const std::string& name, Vector3 at) -> ShootableBox& {
    engine::GameObject& object = runtime_.CreateObject(name);
    object.transform().SetPosition(at);
    object.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
    return object.AddComponent<ShootableBox>();
  };
  ShootableBox& target = box("Target", {0, 0, 5});
  ShootableBox& behind = box("Behind", {0, 0, 8});
  ShootableBox& aside = box("Aside", {3, 0, 5});
  // Has a collider but no ShootableBox and stands off the ray.
  engine::GameObject& wall = runtime_.CreateObject("Wall");
  wall.transform().SetPosition({-3, 0, 5});
  wall.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
  Frames(1);

  engine::InputSystem& input = engine::InputSystem::Install(runtime_);
  const engine::Vector2 centre{400, 300};
  input.SetPointer(centre);
  input.PressMouse(0, centre);
  Frames(1);
  EXPECT_EQ(target.currentHealth, 2) << "one point a frame while held";
  // Stops holding as soon as the box goes inactive, because a further held frame would reach the
  // box behind it. The cap of 10 frames ends the loop if the box never gives way.
  for (int frame = 0; frame < 10 && target.gameObject().activeSelf(); ++frame) Frames(1);
  input.ReleaseMouse(0, centre);
  Frames(3);
  EXPECT_FALSE(target.gameObject().activeSelf()) << "switched off at no health";
  EXPECT_LE(target.currentHealth, 0);
  EXPECT_EQ(behind.currentHealth, 3) << "the beam stops at the first box";
  EXPECT_EQ(aside.currentHealth, 3);
  EXPECT_TRUE(behind.gameObject().activeSelf());
  EXPECT_TRUE(wall.activeSelf());

  // Released: the beam hurts nothing, also not the box now first under the pointer.
  Frames(5);
  EXPECT_EQ(behind.currentHealth, 3);
}

TEST_F(EffectWorld, AShotImpactsOnceKillingOnlyDestructiblesThatCanDie) {
  runtime_.CreateTemplate("Spark");
  runtime_.CreateTemplate("Burst");
  // Each call makes a new shot, since one shot accepts a single impact and is then destroyed.
  auto shot = [&]() -> LaserImpact& {
    LaserImpact& impact = runtime_.CreateObject("Shot").AddComponent<LaserImpact>();
    impact.laserImpact = engine::TemplateRef<engine::GameObject>("Spark");
    impact.collisionNormal = {0, 0, 0};  // no normal: the spark keeps its turn
    return impact;
  };
  engine::GameObject& plain = runtime_.CreateObject("Plain");
  plain.SetTag("Destructible");  // without LaserDying
  engine::GameObject& box = runtime_.CreateObject("Box");
  box.SetTag("Destructible");
  box.AddComponent<LaserDying>().explodeEmitter = engine::TemplateRef<engine::GameObject>("Burst");
  Frames(1);

  LaserImpact& first = shot();
  Frames(1);
  // Carries the right tag but cannot die, so it survives, and the contact still uses up the shot.
  // That is why Box outlives the next call.
  first.Impact(plain);
  first.Impact(box);  // a second contact does nothing
  Frames(2);
  EXPECT_NE(runtime_.Find("Plain"), nullptr);
  EXPECT_NE(runtime_.Find("Box"), nullptr);
  EXPECT_EQ(runtime_.Find("Shot"), nullptr) << "the shot goes at its impact";
  ASSERT_NE(runtime_.Find("Spark(Clone)"), nullptr);
  EXPECT_TRUE(Finite(runtime_.Find("Spark(Clone)")->transform()));

  // A fresh shot is needed; the first was destroyed in the frames above and its reference must not
  // be used again.
  LaserImpact& second = shot();
  Frames(1);
  second.Impact(box);
  Frames(3);
  EXPECT_EQ(runtime_.Find("Box"), nullptr);
  int bursts = 0;
  // Counts the copies by hand because Find returns a single object and could not reveal a second
  // burst. The bool adds 1 for each live copy.
  for (engine::Scene* scene : runtime_.loadedScenes())
    for (const auto& o : scene->objects()) bursts += !o->destroyRequested() && o->name() == "Burst(Clone)";
  EXPECT_EQ(bursts, 1) << "one explosion for one death";
}

TEST_F(EffectWorld, ALaserLightFadesSkippingFramesOfNoTimeAndGoesAfterwards) {
  engine::GameObject& object = runtime_.CreateObject("Glow");
  engine::Light& light = object.AddComponent<engine::Light>();
  LaserLight& fade = object.AddComponent<LaserLight>();
  // A step of no time runs the start-up without any fading, so the starting values can be read
  // exactly.
  Frames(1, 0);
  EXPECT_EQ(light.intensity, 4);
  EXPECT_EQ(fade.lightInt, 16);
  fade.Fade(0);
  EXPECT_EQ(light.intensity, 4) << "a frame of no time fades nothing";
  EXPECT_TRUE(std::isfinite(light.intensity));
  // Fading and removal are separate: after 10 frames, about 0.17 s, the light is out but its
  // object remains. It is gone by 140 frames, about 2.3 s.
  Frames(10);
  EXPECT_LE(light.intensity, 0);
  EXPECT_NE(runtime_.Find("Glow"), nullptr);
  Frames(130);
  EXPECT_EQ(runtime_.Find("Glow"), nullptr);
}

TEST_F(EffectWorld, BlinkingLightsStartOneAfterAnother) {
  engine::GameObject& leds = runtime_.CreateObject("Leds");
  LedFlash& flash = leds.AddComponent<LedFlash>();
  std::vector<engine::ParticleSystem*> systems;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& led = runtime_.CreateObject("Led", &leds.transform());
    systems.push_back(&led.AddComponent<engine::ParticleSystem>());
    flash.Flash.emplace_back(&led);
  }
  flash.Flash.insert(flash.Flash.begin() + 1, engine::Ref<engine::GameObject>());  // an empty slot is skipped
  Frames(1);
  EXPECT_FLOAT_EQ(systems[0]->startDelay, 0);
  // The delay follows the slot, 0.1 s apiece. The empty slot 1 still takes its 0.1, so the second
  // light, in slot 2, starts at 0.2 and the third at 0.3.
  EXPECT_FLOAT_EQ(systems[1]->startDelay, 0.2f);
  EXPECT_FLOAT_EQ(systems[2]->startDelay, 0.3f);
}

TEST_F(EffectWorld, TheHelpersPutBackTheTimeScaleTheyFound) {
  // A scale other than the usual 1, so that putting back the found value can be told from
  // resetting to 1.
  runtime_.time().SetTimeScale(0.5f);
  engine::GameObject& hover = runtime_.CreateObject("Hover");
  hover.AddComponent<engine::Rigidbody>().useGravity = false;
  hover.AddComponent<engine::SphereCollider>();
  PhysicAddForce& force = hover.AddComponent<PhysicAddForce>();
  force.theButton = 2;
  force.hoverForce = 10;
  Frames(1);
  EXPECT_FLOAT_EQ(runtime_.time().timeScale(), 2);
  Frames(10);
  EXPECT_LT(hover.GetComponent<engine::Rigidbody>()->velocity().z, -0.1f) << "pushed backwards";
  runtime_.Destroy(hover);
  // Destruction takes effect during a step, so the old scale is checked after one more frame. It
  // must be back before Spin is made, which again expects to find 0.5.
  Frames(1);
  EXPECT_FLOAT_EQ(runtime_.time().timeScale(), 0.5f);

  engine::GameObject& spin = runtime_.CreateObject("Spin");
  spin.AddComponent<engine::Rigidbody>().useGravity = false;
  spin.AddComponent<engine::SphereCollider>();
  spin.AddComponent<PhysicAddTorqueAtStart>().torque = 5;
  Frames(1);
  EXPECT_FLOAT_EQ(runtime_.time().timeScale(), 1.5f);
  runtime_.Destroy(spin);
  Frames(1);
  EXPECT_FLOAT_EQ(runtime_.time().timeScale(), 0.5f);
}

TEST_F(EffectWorld, ParticlesOfSystemsOfAnySizeAreDrawnTowardTheTarget) {
  engine::GameObject& target = runtime_.CreateObject("Target");
  target.transform().SetPosition({0, 10, 0});
  std::vector<engine::ParticleSystem*> systems;
  // The small system comes first, so the shared buffer has to grow when the larger one needs it.
  for (int count : {3, 40}) {
    engine::GameObject& object = runtime_.CreateObject("Sparks");
    engine::ParticleSystem& system = object.AddComponent<engine::ParticleSystem>();
    system.playOnAwake = false;
    // Without a starting speed, a rise in y can come from the attraction alone. World space lets
    // the particle positions be compared with the target directly.
    system.startSpeed = 0;
    system.simulationSpace = engine::SimulationSpace::World;
    object.AddComponent<ParticleAttraction>().Target = &target;
    Frames(1);
    system.Emit(count);
    systems.push_back(&system);
  }
  Frames(30);
  for (engine::ParticleSystem* system : systems) {
    std::vector<engine::Particle> particles;
    // Without this check an empty list would skip the loop and pass.
    ASSERT_GT(system->GetParticles(particles), 0);
    for (const engine::Particle& p : particles) EXPECT_GT(p.position.y, 0.05f) << "moved toward the target";
  }
  EXPECT_GE(ParticleAttraction::SharedParticles(runtime_).size(), 40u) << "the buffer grew to the larger system";
}

}  // namespace
}  // namespace borvek::test

namespace borvek::test {
namespace {

// The shortcut bar asks for the scene's raiser every physics step: it must find the one a
// scan of the active objects would, as objects come, go inactive and go away.
TEST(UpGunIndex, FindsTheFirstRaiserOnAnActiveObjectAsAScanWould) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  EXPECT_EQ(UpGun::FindLive(runtime), nullptr);
  engine::GameObject& first = runtime.CreateObject("FirstGun");
  UpGun& a = first.AddComponent<UpGun>();
  engine::GameObject& holder = runtime.CreateObject("Holder");
  // Sits under a parent so that it can be made inactive without being switched off itself.
  engine::GameObject& second = runtime.CreateObject("SecondGun", &holder.transform());
  UpGun& b = second.AddComponent<UpGun>();
  runtime.Step(1.0f / 60);
  EXPECT_EQ(UpGun::FindLive(runtime), &a);
  // FindObjectOfType is the full scan whose answer the lookup has to match.
  EXPECT_EQ(UpGun::FindLive(runtime), runtime.FindObjectOfType<UpGun>());

  // No step runs between these switches and the lookups, so FindLive has to reflect the active
  // state at the moment of the call.
  first.SetActive(false);
  EXPECT_EQ(UpGun::FindLive(runtime), &b) << "an inactive object's raiser is not the scene's";
  holder.SetActive(false);
  EXPECT_EQ(UpGun::FindLive(runtime), nullptr) << "nor one under an inactive parent";
  holder.SetActive(true);
  EXPECT_EQ(UpGun::FindLive(runtime), &b);
  // The first gun is reactivated last and still wins: the order does not follow the time of
  // activation.
  first.SetActive(true);
  EXPECT_EQ(UpGun::FindLive(runtime), &a);

  runtime.Destroy(first);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(UpGun::FindLive(runtime), &b) << "a destroyed one is gone";
  EXPECT_EQ(UpGun::FindLive(runtime), runtime.FindObjectOfType<UpGun>());

  // The first runtime still holds a live raiser and its scope is still open, so the answer must
  // depend on the runtime passed in.
  engine::Runtime other;
  EXPECT_EQ(UpGun::FindLive(other), nullptr) << "each runtime has its own";
}

}  // namespace
}  // namespace borvek::test
