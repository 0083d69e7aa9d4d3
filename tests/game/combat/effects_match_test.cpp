// Thrown grenades and shown equipment in a match over real sockets: a host and two clients
// whose worlds carry a small catalogue made in code. BK0 "Grenade" is thrown by its tool as a
// "GrenadeThrown" projectile that leaves a "Blast"; BK1 "Rifle" shows "RifleShown" on the
// weapon anchor. Each character has a head and a body hit zone, each with a probe that keeps
// the hits it hears.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../characters/character_match.h"
#include "../rays/hit_probe.h"
#include "engine/net/network_transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/explosion.h"
#include "game/combat/fps_item_throw.h"
#include "game/combat/hit_mark.h"
#include "game/combat/item_weapon_equipment.h"
#include "game/combat/projectile.h"
#include "game/control/fps_controller.h"
#include "game/core/game_manager.h"
#include "game/items/character_inventory.h"
#include "game/items/item_manager.h"
#include "game/items/item_sticker.h"
#include "game/shared/borvek.h"

namespace borvek::test {
namespace {

using engine::Vector3;

const Vector3 kAAt{0, 0, 0};
const Vector3 kBAt{3, 0, 0};
// Times and sizes shared by the templates and the checks. The radius of 8 reaches well past the 3
// units between A and B, so B is hit although the grenade bursts on the way.
constexpr float kFuse = 1;
constexpr int kBlastDamage = 40;
constexpr float kBlastRadius = 8;

// Adds a trigger box of 0.4 a side to the character template, so that characters made from it have
// the zone. The probe sits on the same object as the HitMark and records the messages that arrive
// there.
void Zone(engine::Runtime& runtime, engine::GameObject& character, const char* name, Vector3 at) {
  engine::GameObject& zone = runtime.CreateObjectIn(runtime.templateScene(), name, &character.transform());
  zone.transform().SetLocalPosition(at);
  auto& box = zone.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {0.4f, 0.4f, 0.4f};
  zone.AddComponent<HitMark>().Freeze = true;
  zone.AddComponent<HitProbe>();
}

// Builds the same templates and the same catalogue in the world it is given. The peers refer to
// items by id and index, so these must mean the same thing in each world.
void DressWorld(engine::Runtime& runtime, engine::GameObject& character) {
  character.AddComponent<CharacterInventory>();
  character.AddComponent<FPSController>();
  Zone(runtime, character, "Head", {0, 1.6f, 0});
  Zone(runtime, character, "Body", {0, 1.0f, 0});
  engine::GameObject& anchor = runtime.CreateObjectIn(runtime.templateScene(), "Hand", &character.transform());
  anchor.transform().SetLocalPosition({0.3f, 1.2f, 0.3f});
  anchor.AddComponent<ItemSticker>().equipType = EquipType::Weapon;

  engine::GameObject& view = runtime.CreateTemplate("GrenadeView");
  FPSItemThrow& tool = view.AddComponent<FPSItemThrow>();
  // Templates are referred to by name, so the tool can point to a thrown grenade that is created
  // only further down.
  tool.Item = engine::TemplateRef<engine::GameObject>("GrenadeThrown");
  tool.ItemUsed = engine::TemplateRef<ItemData>("Grenade");
  // Of the two forces this is the larger, and the speed limit checked in the test of huge forces
  // rests on it.
  tool.Force1 = 2;
  tool.Force2 = 1;
  engine::GameObject& grenade = runtime.CreateTemplate("GrenadeThrown");
  grenade.AddComponent<engine::NetObject>();
  Projectile& fuse = grenade.AddComponent<Projectile>();
  fuse.Duration = kFuse;
  fuse.Spawn = engine::TemplateRef<engine::GameObject>("Blast");
  grenade.AddComponent<engine::SphereCollider>().radius = 0.05f;
  // Without gravity the grenade flies straight, which keeps it in the air toward B until its fuse
  // ends.
  grenade.AddComponent<engine::Rigidbody>().useGravity = false;
  grenade.AddComponent<engine::NetworkTransform>();
  engine::GameObject& blast = runtime.CreateTemplate("Blast");
  Explosion& explosion = blast.AddComponent<Explosion>();
  explosion.Radius = kBlastRadius;
  explosion.Damage = kBlastDamage;
  explosion.BlockerTag = {"scene"};

  engine::GameObject& shown = runtime.CreateTemplate("RifleShown");
  auto& rifle = shown.AddComponent<ItemWeaponEquipment>();
  rifle.itemType = EquipType::Weapon;
  rifle.MuzzleFX = engine::TemplateRef<engine::GameObject>("Flash");
  runtime.CreateTemplate("Flash");

  engine::GameObject& managers = runtime.CreateObject("Catalogue");
  // The object stays inactive while the manager is added and its list filled, so whatever the
  // manager does on activation finds the complete list.
  managers.SetActive(false);
  ItemManager& items = managers.AddComponent<ItemManager>();
  engine::GameObject& grenadeKind = runtime.CreateTemplate("Grenade");
  grenadeKind.AddComponent<engine::NetObject>();
  grenadeKind.AddComponent<ItemData>().ItemFPS = engine::TemplateRef<FPSItemEquipment>("GrenadeView");
  engine::GameObject& rifleKind = runtime.CreateTemplate("Rifle");
  rifleKind.AddComponent<engine::NetObject>();
  rifleKind.AddComponent<ItemData>().ItemEquip = engine::TemplateRef<engine::GameObject>("RifleShown");
  // The order is part of the setup: the grenade is item 0, asked for as BK0, and the rifle is item
  // 1, equipped by that index.
  items.ItemsList = {engine::TemplateRef<ItemData>("Grenade"), engine::TemplateRef<ItemData>("Rifle")};
  managers.SetActive(true);
  Borvek::Get().itemManager = &items;
}

// A host and two clients with A at the origin and B three units along x. Each test starts only
// once all three peers see both characters in place.
class EffectsMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the host is made and the clients join, so that it applies to the worlds of all
    // three.
    match_.dress = DressWorld;
    host_ = &match_.Host();
    a_ = &match_.Join("a");
    b_ = &match_.Join("b");
    aId_ = a_->Player()->netId();
    bId_ = b_->Player()->netId();
    match_.On(*a_, [&] { A().transform().SetPosition(kAAt); });
    match_.On(*b_, [&] { b_->Player()->transform().SetPosition(kBAt); });
    ASSERT_TRUE(match_.Until([&] {
      for (Peer* peer : Peers())
        if (!Near(peer->Copy(aId_), kAAt) || !Near(peer->Copy(bId_), kBAt)) return false;
      return true;
    }));
  }
  // A missing copy counts as not near, so the wait in SetUp can run before the characters have
  // spawned everywhere.
  static bool Near(const CharacterSystem* c, Vector3 at) {
    return c && engine::math::Magnitude(c->transform().position() - at) < 0.01f;
  }
  std::vector<Peer*> Peers() const { return {host_, a_, b_}; }
  ProbeCharacter& A() const { return *a_->Player(); }
  // Reads the item manager through Borvek::Get(), so it is called inside On for the peer whose
  // catalogue is meant.
  static ItemData* Kind(const std::string& id) { return Borvek::Get().itemManager->GetItemDataByID(id); }
  // The grenade tool in A's first-person hand, facing B.
  FPSItemThrow& Hand() {
    FPSItemThrow* tool = nullptr;
    match_.On(*a_, [&] {
      engine::GameObject* view = a_->runtime->FindTemplate("GrenadeView");
      engine::GameObject* copy =
          a_->runtime->Instantiate(*view, kAAt + Vector3{0, 1.2f, 0}, engine::math::Euler(0, 90, 0), &A().transform());
      tool = copy->GetComponent<FPSItemThrow>();
    });
    match_.Rounds(2);
    return *tool;
  }
  // Leaves out objects whose destruction has been requested but which are still listed in their
  // scene. Copies are asked for with the "(Clone)" suffix, which the templates' own names do not
  // have.
  static std::vector<engine::GameObject*> Live(Peer& peer, const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (engine::Scene* scene : peer.runtime->loadedScenes())
      for (const auto& object : scene->objects())
        if (!object->destroyRequested() && object->name() == name) out.push_back(object.get());
    return out;
  }
  HitProbe& ZoneOf(Peer& peer, std::uint32_t netId, const char* zone) {
    return *peer.Copy(netId)->transform().Find(zone)->gameObject().GetComponent<HitProbe>();
  }

  CharacterMatch match_;
  Peer* host_ = nullptr;
  Peer* a_ = nullptr;
  Peer* b_ = nullptr;
  std::uint32_t aId_ = 0, bId_ = 0;
};

TEST_F(EffectsMatch, AThrownGrenadeFliesOnEveryCopyAndItsBlastHurtsBOncePerZoneAfterTheFuse) {
  // Given by the server, so A's bag on the client fills only when the message arrives. The wait
  // below polls for the count of three.
  match_.On(*host_, [&] { host_->Copy(aId_)->TargetReciveItem(host_->Copy(aId_)->connectionToClient(), "BK0", -1, 3); });
  ASSERT_TRUE(match_.Until([&] {
    int held = 0;
    match_.On(*a_, [&] { held = A().inventory->GetItemNum(Kind("BK0")); });
    return held == 3;
  }));
  FPSItemThrow& tool = Hand();
  match_.On(*a_, [&] {
    tool.Trigger();  // sooner than its rate after it was taken out: nothing
    tool.OnTriggerRelease();
  });
  // Gives a throw from the early trigger time to reach the host before its absence is checked, and
  // lets the tool's rate pass before the next try.
  match_.Rounds(10);
  EXPECT_EQ(host_->CountObjects("GrenadeThrown(Clone)"), 0);
  match_.On(*a_, [&] {
    tool.Trigger();
    tool.Trigger();  // still held: no second throw
  });
  // Read from the host's clock right after the trigger, as the blast is timed on the same clock.
  const double thrownAt = host_->runtime->time().time();
  ASSERT_TRUE(match_.Until([&] {
    for (Peer* peer : Peers())
      if (Live(*peer, "GrenadeThrown(Clone)").size() != 1) return false;
    return true;
  })) << "the grenade exists on every copy";
  int held = 0;
  match_.On(*a_, [&] { held = A().inventory->GetItemNum(Kind("BK0")); });
  EXPECT_EQ(held, 2) << "one throw spends one grenade";
  EXPECT_EQ(Live(*host_, "Blast(Clone)").size(), 0u) << "not before its fuse";
  const DamageBase& owner = *Live(*host_, "GrenadeThrown(Clone)")[0]->GetComponent<DamageBase>();
  EXPECT_EQ(owner.OwnerID, A().ID);

  // After the fuse every copy has its blast, on the server's copy where the grenade flew.
  Vector3 blastAt{0};
  // Polls for the host's blast and keeps its position, from which the expected damage is worked
  // out below.
  ASSERT_TRUE(match_.Until([&] {
    const auto blasts = Live(*host_, "Blast(Clone)");
    if (blasts.size() != 1) return false;
    blastAt = blasts[0]->transform().position();
    return true;
  }));
  // The 0.1 is tolerance: with a fuse of 1 the blast may come no sooner than 0.9 after the throw.
  EXPECT_GE(host_->runtime->time().time() - thrownAt, kFuse - 0.1);
  EXPECT_GT(blastAt.x, 0.5f) << "it flew toward B";
  ASSERT_TRUE(match_.Until([&] {
    for (Peer* peer : Peers())
      if (!Live(*peer, "GrenadeThrown(Clone)").empty()) return false;
    return Live(*a_, "Blast(Clone)").size() == 1 && Live(*b_, "Blast(Clone)").size() == 1;
  })) << "the grenade is gone everywhere and left its blast on each client";

  match_.Rounds(2);  // blasts go off as they start
  int expected = 0;
  for (const char* zone : {"Head", "Body"}) {
    SCOPED_TRACE(zone);
    HitProbe& hit = ZoneOf(*host_, bId_, zone);
    // An assertion and not an expectation, because the lines below read the first recorded hit.
    ASSERT_EQ(hit.Count("OnHit"), 1) << "once per zone on the server";
    const float d = engine::math::Magnitude(hit.transform().position() - blastAt);
    // The share falls evenly from 1 at the centre to 0 at the radius of 8: a zone 2 away gets 1 -
    // 2 / 8 = 0.75 of the 40. ScaledDamage does the conversion to whole points, so the test does
    // not repeat its rounding.
    EXPECT_EQ(hit.got[0].pack.Damage, HitMark::ScaledDamage(kBlastDamage, 1 - d / kBlastRadius));
    EXPECT_EQ(hit.got[0].pack.ID, A().ID);
    expected += hit.got[0].pack.Damage;
  }
  EXPECT_GT(expected, 0);
  // Time for the health to reach the clients, and for damage counted a second time to show itself.
  match_.Rounds(30);
  for (Peer* peer : Peers()) {
    SCOPED_TRACE(peer->name);
    // Each peer has a blast of its own, yet the health must fall by the sum of the host's two zone
    // hits only.
    EXPECT_EQ(peer->Copy(bId_)->HP, 100 - expected) << "health fell once, by the zones' damage";
    EXPECT_EQ(peer->Copy(bId_)->LastHitByID, A().ID);
    EXPECT_EQ(ZoneOf(*peer, bId_, "Head").Count("OnHit"), 1);
  }
}

TEST_F(EffectsMatch, TheServerRefusesFarThrowsAndCutsHugeForcesToTheTool) {
  const int before = host_->Logged("dropped");
  // A stands at the origin, so this throw starts 60 away from its character.
  match_.On(*a_, [&] { A().CallCmdRequestThrowObject({0, 1, 60}, engine::math::kIdentity, "BK0", {0, 0, 1}); });
  // Waiting for the log line shows that the server has handled the request. Only then does finding
  // no grenade mean that it was refused.
  ASSERT_TRUE(match_.Until([&] { return host_->Logged("dropped") > before; }));
  match_.Rounds(10);
  EXPECT_EQ(host_->CountObjects("GrenadeThrown(Clone)"), 0);

  // The position is now beside A, so the request passes and only the force of a million has to be
  // cut. The result must be 2, the tool's Force1.
  match_.On(*a_, [&] { A().CallCmdRequestThrowObject({0, 1, 0}, engine::math::kIdentity, "BK0", {0, 0, 1e6f}); });
  engine::Rigidbody* body = nullptr;
  ASSERT_TRUE(match_.Until([&] {
    const auto thrown = Live(*host_, "GrenadeThrown(Clone)");
    body = thrown.empty() ? nullptr : thrown[0]->GetComponent<engine::Rigidbody>();
    return body != nullptr;
  }));
  match_.Rounds(2);
  EXPECT_NEAR(engine::math::Magnitude(body->velocity()), 2, 0.05f) << "no faster than the tool's strongest throw";
}

TEST_F(EffectsMatch, AShotShowsTheShownWeaponsFlashOnTheOthersOnly) {
  // A knows itself as the local player, as the game manager tells.
  match_.On(*a_, [&] { a_->runtime->CreateObject("Game").AddComponent<GameManager>().PlayerID = A().ID; });
  // Index 1 is the rifle in the catalogue, whose shown form goes on the weapon anchor of each
  // copy.
  match_.On(*a_, [&] { A().inventory->EquipItemByItemIndex(1); });
  ASSERT_TRUE(match_.Until([&] {
    for (Peer* peer : Peers())
      if (!peer->Copy(aId_)->inventory->TDEquipment) return false;
    return true;
  })) << "the rifle shows on every copy";
  match_.Rounds(5);
  // The command is called directly. A holds no first-person weapon here, so any flash comes from
  // the equipment that the copies show.
  match_.On(*a_, [&] {
    A().CallCmddoDamage(A().transform().position() + Vector3{0, 1.6f, 0}, {{0, 0, 10}}, 15, 150, 1, A().ID, A().Team);
  });
  ASSERT_TRUE(match_.Until([&] { return !Live(*host_, "Flash(Clone)").empty() && !Live(*b_, "Flash(Clone)").empty(); }))
      << "the others see the muzzle flash";
  // Asked only after both other peers have their flash, so a missing one on A is not merely late.
  EXPECT_TRUE(Live(*a_, "Flash(Clone)").empty()) << "the shooter sees its own first-person effects instead";
  for (Peer* peer : {host_, b_}) {
    engine::GameObject* flash = Live(*peer, "Flash(Clone)")[0];
    // The flash must hang on the shown weapon of that peer's own copy of A, so that it moves with
    // it.
    EXPECT_EQ(flash->transform().parent(), &peer->Copy(aId_)->inventory->TDEquipment->transform());
  }
  match_.Rounds(150);
  EXPECT_TRUE(Live(*b_, "Flash(Clone)").empty()) << "the flash goes after two seconds";
}

TEST_F(EffectsMatch, AGrenadeInFlightWhenTheHostStopsLeavesNoBlastAnywhere) {
  match_.On(*a_, [&] { A().CallCmdRequestThrowObject({0, 1.2f, 0}, engine::math::kIdentity, "BK0", {1, 0, 0}); });
  // The grenade must exist on all three peers before the host stops, otherwise the test would say
  // nothing about one in flight.
  ASSERT_TRUE(match_.Until([&] {
    for (Peer* peer : Peers())
      if (Live(*peer, "GrenadeThrown(Clone)").size() != 1) return false;
    return true;
  }));
  match_.On(*host_, [&] { host_->manager->StopHost(); });
  // Rounds enough for a grenade left behind to burn down and show its blast on some peer.
  match_.Rounds(120);
  for (Peer* peer : Peers()) {
    SCOPED_TRACE(peer->name);
    EXPECT_TRUE(Live(*peer, "GrenadeThrown(Clone)").empty());
    EXPECT_TRUE(Live(*peer, "Blast(Clone)").empty());
  }
}

}  // namespace
}  // namespace borvek::test
