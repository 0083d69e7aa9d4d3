// Things a player eats, drinks, pours and plants in the shipped world, and the door opener.
#include <gtest/gtest.h>

#include "../save/save_fixture.h"
#include "engine/net/network_system.h"
#include "engine/physics/collider.h"
#include "game/characters/character_living.h"
#include "game/combat/fps_item_using.h"
#include "game/items/item_manager.h"
#include "game/items/object_placing.h"
#include "game/items/object_trigger.h"
#include "game/items/seed_up.h"
#include "game/items/spawnable_templates.h"
#include "game/world/door_frame.h"
#include "game/world/door_opener.h"

using borvek::BorvekGameType;
using borvek::CharacterSystem;
using test::Living;
using test::CountIn;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {


// Positions of the shipped world's catalogue, by name.
int KindIndex(Peer& p, const std::string& name) {
  // Borvek::Get() names no peer, so the lookup runs inside p.With, which ties it to the catalogue
  // of the peer asked about.
  return p.With([&] { return borvek::Borvek::Get().itemManager->GetIndexByName(name); });
}

// A hosted match with one joined client, built anew for each test. The tests act through Ann's own
// runtime and then compare what the host and Ann each hold, stepping both peers together so that
// messages can travel between them.
class WorldMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Host("zombieland", BorvekGameType::HostLan, "Host");
    // The host has to be loaded before Ann joins, since her join needs its listening port. A
    // failed ASSERT in SetUp also keeps the test body from running on a half-built match.
    ASSERT_TRUE(test::StepUntilLoaded({&host}, host));
    ann.Join(host.net().listeningPort(), "Ann");
    ASSERT_TRUE(test::StepUntilLoaded({&host, &ann}, ann));
  }
  std::vector<Peer*> all() { return {&host, &ann}; }
  // The host's copy of Ann, a different object from ann.playing(), which lives in her own runtime.
  // Tests change or read this one when the server's view is what counts.
  CharacterSystem* AnnOnHost() { return test::CharacterNamed(host, "Ann"); }
  // Ann's client puts her there, as the server would: its move check measures from there.
  void PlaceAnn(const engine::Vector3& at) {
    // Nothing is stepped between the two halves or after them, so callers must step the match
    // before they rely on the host's copy standing at the new place.
    host.With([&] {
      AnnOnHost()->ExpectMoveTo(at);
      return 0;
    });
    ann.With([&] {
      ann.playing()->transform().SetPosition(at);
      return 0;
    });
  }
  borvek::ItemData* Kind(Peer& p, int index) {
    return p.With([&] { return borvek::Borvek::Get().itemManager->GetItem(index); });
  }
  // The player's road: the item is taken in hand from the inventory and fired once.
  void Use(Peer& p, int index) {
    p.With([&] {
      borvek::CharacterInventory& inventory = *p.playing()->inventory;
      // Empty entries are skipped. Each entry of the kind is equipped in turn, so the helper suits
      // a bag that holds a single stack of it.
      for (const auto& entry : inventory.Items)
        if (entry && entry->Index == index) inventory.EquipItemByCollector(entry);
      return 0;
    });
    StepFor(all(), 0.6f);  // in hand, past its first use's pause
    p.With([&] {
      // The search goes by type and not by index: whatever usable item is in hand gets fired,
      // which is why the equipping above must have taken effect first.
      auto* held = p.rt.FindObjectOfType<borvek::FPSItemUsing>();
      EXPECT_NE(held, nullptr) << "nothing in hand";
      // This lambda returns a value, so a fatal ASSERT cannot be used in it; the check reports the
      // failure and this test keeps the null pointer from being followed.
      if (held) {
        held->Trigger();
        held->OnTriggerRelease();
      }
      return 0;
    });
  }

  int Held(Peer& p, int index) {
    return p.With([&] { return p.playing()->inventory->GetItemNumByIndex(index); });
  }

  Peer host{"host"}, ann{"ann"};
};

// Picking up is driven from Ann's client with a ray from her eye. Her bag has to show the item
// first, and then the object must vanish from both runtimes.
TEST_F(WorldMatch, ApplesAndBottlesLyingInTheWorldArePickedUp) {
  struct Case {
    const char* object;
    int kind;
  };
  // The index is looked up on the host but later counted in Ann's bag, so the test relies on both
  // peers having their catalogues in the same order.
  for (const Case& c : {Case{"Apple 1", KindIndex(host, "Apple")}, Case{"Water bottle 1", KindIndex(host, "Water bottle")}}) {
    SCOPED_TRACE(c.object);
    engine::GameObject* item = host.rt.Find(c.object);
    ASSERT_NE(item, nullptr);
    // The position is copied while the object still exists; after the pick-up there is nothing
    // left to ask.
    const engine::Vector3 at = item->transform().position();
    // Ann stands a step away and uses what lies at her feet.
    PlaceAnn(at + engine::Vector3(0, 0, -1));
    StepFor(all(), 0.5f);
    // Read after the half second of stepping, so it follows wherever Ann has come to stand. At the
    // item's own height her eye is 1.6 up and 1 back, and the ray runs along (0, -1.6, 1) before
    // it is normalised.
    const engine::Vector3 eye = ann.playing()->transform().position() + engine::Vector3(0, 1.6f, 0);
    ann.With([&] {
      ann.playing()->Interactive(eye, engine::math::Normalized(at - eye));
      return 0;
    });
    ASSERT_TRUE(StepUntil(all(), [&] { return Held(ann, c.kind) == 1; }));
    EXPECT_TRUE(StepUntil(all(), [&] { return !host.rt.Find(c.object) && !ann.rt.Find(c.object); }, 1))
        << "taken from the world";
  }
}

// One consumable: its catalogue name, the name of the effect object its use creates, and the gains
// expected on top of the starting value of 40.
struct FoodCase {
  const char* kind;
  const char* effect;
  int food, water, health;
};

TEST_F(WorldMatch, EatingDrinkingAndHealingInHandRaiseTheNeedsOnTheServersCopy) {
  // Starting from 40 leaves room for the largest gains in the table: cooked meat lifts food to 80
  // and the medkit lifts health to 80.
  const FoodCase cases[] = {
      {"Apple", "UseApple", 15, 5, 0},         {"Water bottle", "UseWaterBottle", 0, 30, 0},
      {"Medkit", "UseMedkit", 0, 0, 40},       {"Raw meat", "UseRawMeat", 5, 0, 0},
      {"Cooked meat", "UseCookedMeat", 40, 0, 5}, {"Corn", "UseCorn", 20, 10, 0},
  };
  CharacterSystem* server = AnnOnHost();
  for (const FoodCase& c : cases) {
    SCOPED_TRACE(c.effect);
    host.With([&] {
      // Their own fall over time is not what is measured here.
      Living(*server).CreativeMode = true;
      // All three values are set back for each case, so gains do not add up over the loop. The
      // apple, for one, must end at food 55, water 45 and health 40.
      Living(*server).NetworkHungry(40);
      Living(*server).NetworkWater(40);
      server->NetworkHP(40);
      return 0;
    });
    // Ann's copy must show the reset before she uses anything, or the values left by the previous
    // case could still be on their way.
    ASSERT_TRUE(StepUntil(all(), [&] { return Living(*ann.playing()).Water == 40 && ann.playing()->HP == 40; }));
    const int kind = KindIndex(ann, c.kind);
    ann.With([&] { return ann.playing()->inventory->AddItemByIndex(kind, 1, -1); });
    Use(ann, kind);
    // All three values are compared together, zeros included, so a kind that raises something it
    // should not also fails. Corn has to give 60, 50 and 40 at the same moment.
    const auto done = [&] {
      return Living(*server).Hungry == 40 + c.food && Living(*server).Water == 40 + c.water &&
             server->HP == 40 + c.health;
    };
    ASSERT_TRUE(StepUntil(all(), done, 1)) << "food " << Living(*server).Hungry << " water " << Living(*server).Water
                                            << " health " << server->HP;
    EXPECT_EQ(Held(ann, kind), 0) << "used up";
    // The effect is looked for under Ann's character by its template's name with the clone suffix;
    // null means it has removed itself after doing its work.
    EXPECT_EQ(ann.playing()->transform().Find(std::string(c.effect) + "(Clone)"), nullptr) << "the effect went";
  }
}

// Follows one seed through its whole life: spawned by the host, replaced by a plant on both peers,
// then harvested by Ann. Long waits after each change give a second plant or a second harvest time
// to show up.
TEST_F(WorldMatch, ACornSeedGrowsOnePlantOnTheServerSeenEverywhereAndHarvestedIntoCorn) {
  const engine::Vector3 at{3, 0, 3};
  // The return type is spelled out because the lambda returns both nullptr and a SeedUp pointer,
  // from which the compiler could not deduce one type.
  borvek::SeedUp* seed = host.With([&]() -> borvek::SeedUp* {
    engine::GameObject* original = host.rt.FindTemplate("CornSeedling");
    if (!original) return nullptr;
    borvek::MakeSpawnable(*original);
    engine::GameObject* made = host.net().RequestSpawnObject(original, at, engine::math::kIdentity);
    return made ? made->GetComponent<borvek::SeedUp>() : nullptr;
  });
  ASSERT_NE(seed, nullptr);
  // Set before the world steps again, so the whole growth runs on two seconds: after the 1.5
  // seconds below there is no plant yet, and the next wait covers the rest.
  seed->TimeSeed = 2;
  ASSERT_TRUE(StepUntil(all(), [&] { return CountIn(ann.rt, "CornSeedling(Clone)") == 1; }));
  StepFor(all(), 1.5f);
  EXPECT_EQ(CountIn(host.rt, "CornPlant(Clone)"), 0) << "still growing";
  ASSERT_TRUE(StepUntil(all(), [&] { return CountIn(ann.rt, "CornPlant(Clone)") == 1; }, 2));
  // Longer than one more growth time, so a seed that went on planting would be caught by the
  // counts below.
  StepFor(all(), 3);
  for (Peer* p : all()) {
    SCOPED_TRACE(p == &host ? "host" : "ann");
    EXPECT_EQ(CountIn(p->rt, "CornPlant(Clone)"), 1) << "one plant, once";
    EXPECT_EQ(CountIn(p->rt, "CornSeedling(Clone)"), 0) << "the seed is gone";
  }
  // Looks the plant up afresh on each call and gives null once it is gone, so the same helper
  // serves to find it and to wait for its removal.
  const auto plant = [](Peer& p) -> borvek::ObjectPlacing* {
    for (borvek::ObjectPlacing* placed : p.rt.FindObjectsOfType<borvek::ObjectPlacing>())
      if (placed->gameObject().name() == "CornPlant(Clone)") return placed;
    return nullptr;
  };
  borvek::ObjectPlacing* onHost = plant(host);
  borvek::ObjectPlacing* onAnn = plant(ann);
  ASSERT_TRUE(onHost && onAnn);
  // Checked before the comparison, because two empty identifiers would be equal as well.
  EXPECT_FALSE(onHost->ItemUID.empty());
  EXPECT_EQ(onAnn->ItemUID, onHost->ItemUID);
  // The plant carries the item id of the seed it grew from, not that of the corn it yields.
  EXPECT_EQ(onAnn->ItemID, "BK" + std::to_string(KindIndex(host, "Corn seed")));

  // Ripe: Ann harvests the plant into corn, and it is gone from every copy.
  const int corn = KindIndex(host, "Corn");
  const int before = Held(ann, corn);
  const engine::Vector3 stand = at + engine::Vector3(0, 0, 1.2f);  // the side away from the spawn box
  PlaceAnn(stand);
  // The server's ray starts where the server has her: wait until it does.
  ASSERT_TRUE(StepUntil(all(), [&] {
    // Only the horizontal distance counts: the height is dropped, so a small difference in how the
    // two copies stand on the ground cannot hold up the wait.
    engine::Vector3 off = AnnOnHost()->transform().position() - stand;
    off.y = 0;
    return engine::math::Magnitude(off) < 0.3f;
  }));
  StepFor(all(), 0.2f);
  const engine::Vector3 eye = ann.playing()->transform().position() + engine::Vector3(0, 1.6f, 0);
  // The aim is 1.1 above the plant's foot. With Ann's feet at height 0 the ray goes from (3, 1.6,
  // 4.2) to (3, 1.1, 3), that is 0.5 down over 1.2 along, a length of 1.3.
  const engine::Vector3 cob = at + engine::Vector3(0, 1.1f, 0);
  ann.With([&] {
    ann.playing()->Interactive(eye, engine::math::Normalized(cob - eye));
    return 0;
  });
  ASSERT_TRUE(StepUntil(all(), [&] { return Held(ann, corn) == before + 2; })) << "no corn from the plant";
  EXPECT_TRUE(StepUntil(all(), [&] { return !plant(host) && !plant(ann); }, 1)) << "the plant is still standing";
  // A late second harvest would push the count past before + 2, so it is read again after another
  // half second.
  StepFor(all(), 0.5f);
  EXPECT_EQ(Held(ann, corn), before + 2) << "one harvest per plant";
}

TEST_F(WorldMatch, TheHutsBackDoorOpensWithItsLeverOnEveryCopy) {
  engine::GameObject* lever = host.rt.Find("Hut/Back Door Lever");
  ASSERT_NE(lever, nullptr);
  auto door = [](Peer& p) { return p.rt.Find("Hut/Back Door")->GetComponent<borvek::DoorFrame>(); };
  // The door must start closed, or the wait at the end would pass without the lever doing
  // anything.
  ASSERT_FALSE(door(host)->IsOpen);
  // Ann walks in through the front door and pulls the lever by the back wall.
  const engine::Vector3 at = lever->transform().position();
  PlaceAnn({at.x - 1, 0, at.z - 1});
  StepFor(all(), 0.5f);
  const engine::Vector3 eye = ann.playing()->transform().position() + engine::Vector3(0, 1.6f, 0);
  ann.With([&] {
    ann.playing()->Interactive(eye, engine::math::Normalized(at - eye));
    return 0;
  });
  ASSERT_TRUE(StepUntil(all(), [&] { return door(host)->IsOpen && door(ann)->IsOpen; }, 1));
}

// A stand-in for a vehicle's tank.
class Tank : public engine::Component {
 public:
  float fuel = 0;
  // Registers the handler under the message's name. An object without this component has nobody to
  // answer, which is how the rock case is made.
  Tank() { Receive("ApplyFuel", &Tank::ApplyFuel); }
  // Adds instead of assigning, so fuel delivered twice would read 200 and fail the case that wants
  // 100.
  void ApplyFuel(float amount) { fuel += amount; }
};

struct FuelCase {
  const char* what;
  float distance;  // of the vehicle from the player; 0: none
  bool answers;
  float fuelled;
  int cansLeft;
};

// Pins the edge of the reach, which 2.0 itself is outside of, and the refund: the can is back in
// the bag whenever no fuel was taken.
TEST(FuelCan, FuelsTheNearestVehicleWithinTwoMetresOrIsGivenBack) {
  const FuelCase cases[] = {
      {"a car 1.9 m away", 1.9f, true, 100, 0},
      {"a car 2.0 m away", 2.0f, true, 0, 1},
      {"a rock that takes no fuel", 1.0f, false, 0, 1},
      {"nothing near", 0, false, 0, 1},
  };
  for (const FuelCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own world, so no car, can or fuel is carried over from the one before.
    Peer solo("solo");
    solo.Host("zombieland", BorvekGameType::Single, "Solo");
    ASSERT_TRUE(test::StepUntilLoaded({&solo}, solo));
    CharacterSystem* me = solo.playing();
    const int kFuelCan = KindIndex(solo, "Fuel can");
    Tank* tank = nullptr;
    solo.With([&] {
      me->transform().SetPosition({60, 20, 60});  // in the air, away from everything
      me->inventory->AddItemByIndex(kFuelCan, 1, -1);
      if (c.distance > 0) {
        engine::GameObject& car = solo.rt.CreateObject("Car");
        car.transform().SetPosition(me->transform().position() + engine::Vector3(c.distance, 0, 0));
        // The box is one metre wide, so at a distance of 2.0 its near face is only 1.5 away. That
        // case still gets no fuel: the reach is measured to the car's position and not to its
        // surface.
        car.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
        if (c.answers) tank = &car.AddComponent<Tank>();
      }
      return 0;
    });
    solo.With([&] {
      // The can is taken out before the effect starts, as a real use would do. The bag goes from 1
      // to 0 here, and a final count of 1 can only come from the effect giving it back.
      me->inventory->RemoveItemByIndex(kFuelCan, 1);
      engine::GameObject* original = solo.rt.FindTemplate("UseFuelCan");
      solo.rt.Instantiate(*original, me->transform().position(), me->transform().rotation(), &me->transform());
      return 0;
    });
    StepFor({&solo}, 0.1f);
    EXPECT_EQ(tank ? tank->fuel : 0.0f, c.fuelled);
    EXPECT_EQ(solo.With([&] { return me->inventory->GetItemNumByIndex(kFuelCan); }), c.cansLeft);
    EXPECT_EQ(me->transform().Find("UseFuelCan(Clone)"), nullptr);
  }
}

// Runs in a bare runtime without a match. The user is given no key, so the locked door can open
// only by the key the opener passes on from the door itself.
TEST(DoorOpener, OpensItsDoorWithTheDoorsOwnKeyOncePerCooldown) {
  engine::Runtime rt;
  engine::Runtime::Scope scope(rt);
  rt.log().SetCapture(true);
  rt.log().SetEcho(false);
  borvek::RegisterGameComponents();
  rt.CreateScene("World");
  engine::GameObject& doorObject = rt.CreateObject("Door");
  auto& door = doorObject.AddComponent<borvek::DoorFrame>();
  door.DoorKey = "shed";
  auto& opener = rt.CreateObject("Lever").AddComponent<borvek::DoorOpener>();
  opener.Door = &door;
  auto& user = rt.CreateObject("User").AddComponent<CharacterSystem>();
  for (int i = 0; i < 60; ++i) rt.Step(1.0f / 60);
  const auto use = [&] { opener.gameObject().SendMessage("Pickup", static_cast<borvek::CharacterLink*>(&user), true); };
  use();
  EXPECT_TRUE(door.IsOpen);
  // No step lies between the two uses, so no time has passed. Without the cooldown this one would
  // close the door again.
  use();
  EXPECT_TRUE(door.IsOpen) << "within the cooldown";
  // Forty steps are about 0.67 seconds, enough for the cooldown to run out, so the next use
  // toggles the door.
  for (int i = 0; i < 40; ++i) rt.Step(1.0f / 60);
  use();
  EXPECT_FALSE(door.IsOpen) << "closed again";
}

}  // namespace
