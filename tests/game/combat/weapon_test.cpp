// The held firearm on one machine with a 60 Hz manual clock: when shots leave, where they
// point, how panic fire grows and fades, and how the magazine fills from the inventory.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/key.h"
#include "engine/render/camera.h"
#include "weapon_world.h"

namespace borvek::test {
namespace {

constexpr float kFrame = 1.0f / 60;

struct FiringCase {
  const char* name;
  bool holdFire;
  float fireRate;
  std::vector<int> held;  // per frame: 1 the fire key is down
  std::vector<int> shots;  // frames (from 0) on which a shot left
};

std::vector<int> Frames(int from, int to) {
  std::vector<int> v(static_cast<std::size_t>(to), 0);
  for (int i = from; i < to; ++i) v[static_cast<std::size_t>(i)] = 1;
  return v;
}

// The clock starts one frame before frame 0, so n + 1 frames have passed by frame n. At 0.09 s
// five frames (0.083 s) are too few and six (0.1 s) are enough, so shots fall on 5, 11 and 17;
// 0.21 s takes thirteen (0.217 s), giving 12 and 25. In the last row the press on frame 12 comes
// two frames after the shot on 10 and is lost, while the one on 20 fires.
TEST(Weapon, ShotsLeaveOnlyWhenMoreThanTheFireRateHasPassedAndSingleFireNeedsANewPress) {
  // The weapon starts (its clock begins) on the frame before frame 0.
  const FiringCase cases[] = {
      {"automatic 0.09: every sixth frame", true, 0.09f, Frames(0, 20), {5, 11, 17}},
      {"automatic 0.21: every thirteenth frame", true, 0.21f, Frames(0, 30), {12, 25}},
      {"single fire held from the start: the press came too soon", false, 0.09f, Frames(0, 30), {}},
      {"single fire held later: one shot", false, 0.09f, Frames(10, 40), {10}},
      {"single fire: a quick second press fires nothing, a later one does", false, 0.09f,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0},
       {10, 20}},
  };
  for (const FiringCase& c : cases) {
    SCOPED_TRACE(c.name);
    WeaponWorld w;
    w.gunTemplate->HoldFire = c.holdFire;
    w.gunTemplate->FireRate = c.fireRate;
    // Shots are counted by the fall in Ammo, so the magazine is made too large to run dry and
    // bring a reload into the timing.
    w.gunTemplate->Ammo = w.gunTemplate->AmmoMax = 1000;
    FPSWeaponEquipment* gun = w.Equip(-1, 0);
    ASSERT_NE(gun, nullptr);
    std::vector<int> shots;
    for (std::size_t frame = 0; frame < c.held.size(); ++frame) {
      if (c.held[frame]) w.input().PressKey(engine::Key::LeftControl);
      else w.input().ReleaseKey(engine::Key::LeftControl);
      const int before = gun->Ammo;
      w.Frames(1);
      if (gun->Ammo < before) shots.push_back(static_cast<int>(frame));
    }
    EXPECT_EQ(shots, c.shots);
  }
}

TEST(Weapon, TheFireRateIsAStrictBound) {
  WeaponWorld w;
  w.gunTemplate->FireRate = 0.25f;
  FPSWeaponEquipment* gun = w.Equip(-1, 0);
  // Exact binary steps: after two frames of 0.125 s exactly 0.25 s have passed.
  w.Frames(2, 0.125f);
  // Trigger is called directly, without a key, so the fire rate alone decides. 0.25 > 0.25 is
  // false and the magazine keeps its 30; one more step makes 0.375 s and the shot leaves.
  gun->Trigger();
  EXPECT_EQ(gun->Ammo, 30) << "0.25 s after the last shot is not more than the fire rate";
  w.Frames(1, 0.125f);
  gun->Trigger();
  EXPECT_EQ(gun->Ammo, 29);
}

struct SpreadCase {
  const char* name;
  int bullets;
  float spread;
  float panic;       // before the shot (several rays keep it)
  float low, high;   // each offset, in thousandths
};

// An offset is expected within -Spread to +Spread, plus the panic value cut to a whole number:
// spread 20 at panic 2.7 gives -20 + 2 = -18 to 20 + 2 = 22. With one bullet panic counts as 1
// whatever it was, hence -19 to 21.
TEST(Weapon, OffsetsStayWithinTheSpreadShiftedByTheWholePartOfPanicFire) {
  const SpreadCase cases[] = {
      {"one ray always fires at panic 1", 1, 20, 0, -19, 21},
      {"one ray at high panic still 1", 1, 20, 7.5f, -19, 21},
      {"pellets below 1 keep the plain range", 6, 20, 0.6f, -20, 20},
      {"pellets at 2.7 shift by 2", 6, 20, 2.7f, -18, 22},
      {"no spread, pellets at 3.2", 4, 0, 3.2f, 3, 3},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.name);
    WeaponWorld w;
    w.runtime.random().Seed(1234);
    w.gunTemplate->BulletNum = c.bullets;
    w.gunTemplate->Spread = c.spread;
    w.gunTemplate->Ammo = w.gunTemplate->AmmoMax = 1000;
    w.gunTemplate->ProjectileFX = engine::TemplateRef<engine::GameObject>("Tracer");
    FPSWeaponEquipment* gun = w.Equip(-1, 0);
    const engine::Transform& camera = w.fps->FPSCamera->transform();
    // Starting beyond any real offset lets the first one replace both. If no tracer were found,
    // lowest would stay at 1e9 and fail the coverage check.
    float lowest = 1e9f, highest = -1e9f;
    for (int shot = 0; shot < 40; ++shot) {
      // OnAction raises panicfire and the frame step fades it, so it is set again before each shot
      // to keep all 40 at the row's value.
      gun->panicfire = c.panic;
      gun->OnAction();
      for (engine::MeshRenderer* r : w.runtime.FindObjectsOfType<engine::MeshRenderer>()) {
        if (r->gameObject().name() != "Tracer(Clone)") continue;
        // The tracer is expected 5 units along its ray from the camera, so dividing by 5 gives
        // back the ray's direction; taking away the camera's forward leaves the offset, scaled to
        // thousandths.
        const engine::Vector3 direction = (r->transform().position() - camera.position()) / 5.0f;
        const engine::Vector3 offset = (direction - camera.forward()) * 1000.0f;
        for (float o : {offset.x, offset.y, offset.z}) {
          lowest = std::min(lowest, o);
          highest = std::max(highest, o);
        }
        EXPECT_NEAR(glm::dot(r->transform().forward(), engine::math::Normalized(direction)), 1, 1e-4f)
            << "the tracer looks along its ray";
        // Tracers already measured are removed so that the next shot's search does not measure
        // them again.
        w.runtime.Destroy(r->gameObject());
      }
      w.Frames(1);
    }
    EXPECT_GE(lowest, c.low - 0.01f);
    EXPECT_LE(highest, c.high + 0.01f);
    // Drawn from the whole range, not a corner of it.
    EXPECT_LT(lowest, c.low + (c.high - c.low) * 0.1f + 0.01f);
    // For -20 to 20 the highest offset must reach about 16, a tenth of the range from its end. In
    // the row without spread low equals high, and the 0.01 is what lets the strict comparison hold
    // at 3.
    EXPECT_GT(highest, c.high - (c.high - c.low) * 0.1f - 0.01f);
  }
}

TEST(Weapon, PanicFireRisesByItsStepAndFadesAtFivePerSecondSnappingToZero) {
  WeaponWorld w;
  FPSWeaponEquipment* gun = w.Equip(-1, 0);
  gun->OnAction();
  EXPECT_FLOAT_EQ(gun->panicfire, 1.1f) << "one ray fires at 1, then grows by PanicFireMult";
  w.Frames(1);
  EXPECT_NEAR(gun->panicfire, 1.1f * (1 - 5 * kFrame), 1e-5f);
  float expected = gun->panicfire;
  int frames = 1;
  // Each frame keeps 11/12 of the value, so 1.1 needs about 55 frames to fall below 0.01. The
  // limit of 200 ends the loop if it never reaches zero.
  while (gun->panicfire > 0 && frames < 200) {
    w.Frames(1);
    ++frames;
    // The comparison uses the value before the fade: a frame that brings it under 0.01 leaves it
    // there, and the next one sets zero.
    expected = expected < 0.01f ? 0 : expected * (1 - 5 * kFrame);
    ASSERT_NEAR(gun->panicfire, expected, 1e-5f) << frames;
  }
  EXPECT_EQ(gun->panicfire, 0);
  EXPECT_LT(frames, 80) << "below 0.01 it snaps to zero";
}

struct MagazineCase {
  const char* name;
  int numtag;        // of the inventory entry
  int templateAmmo;
  int ammoMax, clipSize, spare;
  int ammoAfterEquip;
  int ammoAfterReload, spareAfterReload, steps;
};

TEST(Weapon, TheMagazineComesFromTheEntryAndFillsFromTheInventoryStepByStep) {
  // Of the numtags, -1 means unrecorded, while -5 is raised to 0 and 9999 cut to ammoMax. A step
  // moves the smallest of ClipSize, the room left and the spare: from 1 with 14 spare, steps of 10
  // and 4 end at 15.
  const MagazineCase cases[] = {
      {"never recorded keeps the template", -1, 30, 30, 30, 100, 30, 30, 100, 0},
      {"recorded 7 fills in one step", 7, 30, 30, 30, 100, 7, 30, 77, 1},
      {"more than the magazine holds is held to it", 9999, 30, 30, 30, 100, 30, 30, 100, 0},
      {"a negative count is empty", -5, 30, 30, 30, 0, 0, 0, 0, 0},
      {"one at a time, three spare", 2, 30, 6, 1, 3, 2, 5, 0, 3},
      {"a short step takes what is left", 1, 30, 30, 10, 14, 1, 15, 0, 2},
  };
  for (const MagazineCase& c : cases) {
    SCOPED_TRACE(c.name);
    WeaponWorld w;
    w.gunTemplate->Ammo = c.templateAmmo;
    w.gunTemplate->AmmoMax = c.ammoMax;
    w.gunTemplate->ClipSize = c.clipSize;
    FPSWeaponEquipment* gun = w.Equip(c.numtag, c.spare);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->Ammo, c.ammoAfterEquip);
    EXPECT_EQ(gun->AmmoHave, c.spare);
    EXPECT_EQ(w.entry->NumTag, c.ammoAfterEquip) << "the entry follows the magazine";
    w.input().PressKey(engine::Key::R);
    w.Frames(1);
    w.input().ReleaseKey(engine::Key::R);
    // A magazine already full, or one with no spare, does not enter reloading, so the loop is
    // skipped and steps stays 0.
    int steps = 0;
    // The test plays the animation's end: one ReloadComplete per step, a frame apart.
    while (gun->reloading && steps < 50) {
      gun->gameObject().SendMessage("ReloadComplete");
      ++steps;
      w.Frames(1);
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(gun->Ammo, c.ammoAfterReload);
    EXPECT_EQ(gun->AmmoHave, c.spareAfterReload);
    EXPECT_EQ(w.inventory->GetItemNum(w.Item("Gun ammo")), c.spareAfterReload);
    EXPECT_FALSE(gun->reloading) << "a chained step with nothing left ends the reload";
    EXPECT_EQ(gun->AmmoText(), std::to_string(c.ammoAfterReload) + "/" + std::to_string(c.spareAfterReload));
  }
}

TEST(Weapon, AnEmptyMagazineWithoutSpareCartridgesNeitherFiresNorReloads) {
  WeaponWorld w;
  w.gunTemplate->Ammo = 0;
  FPSWeaponEquipment* gun = w.Equip(-1, 0);
  w.Frames(20);
  gun->Trigger();
  w.Frames(1);
  EXPECT_EQ(gun->Ammo, 0);
  EXPECT_FALSE(gun->reloading);
  EXPECT_EQ(gun->AmmoText(), "0/0");
}

TEST(Weapon, TheLastShotStartsAReloadByItself) {
  WeaponWorld w;
  w.gunTemplate->Ammo = 1;
  FPSWeaponEquipment* gun = w.Equip(-1, 10);
  w.Frames(10);
  gun->Trigger();
  EXPECT_EQ(gun->Ammo, 0);
  w.Frames(1);
  EXPECT_TRUE(gun->reloading);
  gun->ReloadComplete();
  EXPECT_EQ(gun->Ammo, 10);
  EXPECT_FALSE(gun->reloading);
}

TEST(Weapon, TheHeldEntryMayBeRemovedWhileHeld) {
  WeaponWorld w;
  FPSWeaponEquipment* gun = w.Equip(12, 5);
  std::weak_ptr<ItemCollector> watched = w.entry;
  // The weak pointer watches without owning. The world's own shared pointer has to go as well, or
  // the entry would outlive RemoveItem and the check would tell nothing about the gun.
  w.entry.reset();
  w.inventory->RemoveItem(w.Item("Gun"), 1);
  EXPECT_TRUE(watched.expired()) << "the view does not keep the entry alive";
  // Firing and reloading change the count that the entry otherwise follows, so both are run with
  // the entry gone.
  gun->Trigger();
  w.Frames(30);
  gun->Reload();
  gun->ReloadComplete();
  w.Frames(2);
  SUCCEED() << "no use of the removed entry (the sanitizers watch)";
}

TEST(Weapon, AWeaponStartsUnzoomed) {
  WeaponWorld w;
  w.gunTemplate->FOVZoom = 30;
  ASSERT_NE(w.Equip(-1, 0), nullptr);
  EXPECT_FALSE(w.fps->zooming);
  EXPECT_EQ(w.fps->aimPosition, engine::Vector3(0));
}

}  // namespace
}  // namespace borvek::test
