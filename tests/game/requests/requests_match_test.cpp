// Requests of a character over real sockets: a host and clients whose worlds carry a small
// catalogue made in code. BK0 "Wall" is placed by its tool as a "WallPlaced" object, BK1
// "Grenade" is thrown as a "GrenadeThrown" object, BK2 "Wood" has no tool.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../characters/character_match.h"
#include "engine/net/fnv.h"
#include "engine/net/messages.h"
#include "engine/net/network_connection.h"
#include "engine/net/network_writer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/characters/damage_base.h"
#include "game/combat/fps_item_placing.h"
#include "game/combat/fps_item_throw.h"
#include "game/items/character_inventory.h"
#include "game/items/item_manager.h"
#include "game/items/object_placing.h"
#include "game/shared/borvek.h"

namespace borvek::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Sends item requests of one character from a client to the host and checks what then exists in
// the peers' worlds. DressWorld fills a world with templates and the item list; the fixture starts
// the host, joins client a and waits until both agree where its character stands. The tests act
// inside match_.On on one peer, step the match with Until or Settle, and read the outcome on
// others. Refusals show as new log lines, accepted requests as the objects they create.
const Vector3 kAPosition{0, 0, 0};
const Vector3 kInFront{0, 0, 2};
const Quaternion kTurn = engine::math::kIdentity;

// Hears "OnPlacingReady" and keeps what the object knew then.
class ReadyProbe : public engine::Component {
 public:
  ReadyProbe() { Receive("OnPlacingReady", &ReadyProbe::OnPlacingReady); }
  void OnPlacingReady() {
    const ObjectPlacing* placing = GetComponent<ObjectPlacing>();
    // The identifier is copied at the moment of the message, so a value that arrives later cannot
    // mend the record. The question mark keeps a missing ObjectPlacing apart from an empty
    // identifier.
    uids.push_back(placing ? placing->ItemUID : "?");
  }
  std::vector<std::string> uids;
};

void DressWorld(engine::Runtime& runtime, engine::GameObject& character) {
  character.AddComponent<CharacterInventory>();
  engine::GameObject& wallView = runtime.CreateTemplate("WallView");
  wallView.AddComponent<FPSItemPlacing>().Item = engine::TemplateRef<engine::GameObject>("WallPlaced");
  engine::GameObject& wall = runtime.CreateTemplate("WallPlaced");
  wall.AddComponent<engine::NetObject>();
  wall.AddComponent<ObjectPlacing>();
  wall.AddComponent<ReadyProbe>();
  engine::GameObject& grenadeView = runtime.CreateTemplate("GrenadeView");
  grenadeView.AddComponent<FPSItemThrow>().Item = engine::TemplateRef<engine::GameObject>("GrenadeThrown");
  engine::GameObject& grenade = runtime.CreateTemplate("GrenadeThrown");
  grenade.AddComponent<engine::NetObject>();
  grenade.AddComponent<DamageBase>();
  grenade.AddComponent<engine::SphereCollider>();
  // Without gravity the body keeps the velocity of the throw, so the speed test can compare it
  // with a fixed number some rounds later.
  grenade.AddComponent<engine::Rigidbody>().useGravity = false;

  const std::vector<std::pair<std::string, std::string>> kinds = {
      {"Wall", "WallView"}, {"Grenade", "GrenadeView"}, {"Wood", ""}};
  engine::GameObject& managers = runtime.CreateObject("Catalogue");
  // The object stays inactive until ItemsList is full, so whatever the manager does on activation
  // meets the whole catalogue.
  managers.SetActive(false);
  ItemManager& items = managers.AddComponent<ItemManager>();
  // Order matters: the tests expect Wall, Grenade and Wood, at positions 0, 1 and 2, to be BK0,
  // BK1 and BK2. A kind inserted before them would shift these identifiers, and BK9 has to stay
  // unused.
  for (const auto& [name, view] : kinds) {
    engine::GameObject& kind = runtime.CreateTemplate(name);
    kind.AddComponent<engine::NetObject>();
    ItemData& item = kind.AddComponent<ItemData>();
    item.ItemName = name;
    if (!view.empty()) item.ItemFPS = engine::TemplateRef<FPSItemEquipment>(view);
    items.ItemsList.emplace_back(name);
  }
  managers.SetActive(true);
  Borvek::Get().itemManager = &items;
}

class RequestsMatch : public ::testing::Test {
 protected:
  // dress must be set before Host and Join so that their worlds get the catalogue. The wait
  // matters because poses count as near or far from a's character: the host has to hold it within
  // 0.01 of the origin before a test asks for anything.
  void SetUp() override {
    match_.dress = DressWorld;
    host_ = &match_.Host();
    a_ = &match_.Join("a");
    aId_ = a_->Player()->netId();
    match_.On(*a_, [&] { A().transform().SetPosition(kAPosition); });
    ASSERT_TRUE(match_.Until([&] {
      return engine::math::Magnitude(host_->Copy(aId_)->transform().position() - kAPosition) < 0.01f;
    }));
  }
  ProbeCharacter& A() const { return *a_->Player(); }
  ProbeCharacter& AOnHost() const { return *host_->Copy(aId_); }
  CharacterInventory& Inventory(Peer& peer) const { return *peer.Copy(aId_)->inventory; }
  static ItemData* Kind(const std::string& id) { return Borvek::Get().itemManager->GetItemDataByID(id); }
  int HeldBy(Peer& peer, const std::string& id) {
    int n = 0;
    match_.On(peer, [&] { n = Inventory(peer).GetItemNum(Kind(id)); });
    return n;
  }
  static std::vector<ObjectPlacing*> Walls(Peer& peer) {
    std::vector<ObjectPlacing*> walls;
    for (ObjectPlacing* p : peer.runtime->FindObjectsOfType<ObjectPlacing>())
      if (p->isNetworked() && !p->gameObject().destroyRequested()) walls.push_back(p);
    return walls;
  }
  // Gives stray or repeated messages time to arrive, for checks that nothing more happens and that
  // have no event to wait for.
  void Settle() { match_.Rounds(30); }

  CharacterMatch match_;
  Peer* host_ = nullptr;
  Peer* a_ = nullptr;
  std::uint32_t aId_ = 0;
};

TEST_F(RequestsMatch, APlacedObjectKnowsItsItemAndIdentifierOnEveryCopyAndALateJoiner) {
  Peer& b = match_.Join("b");
  match_.On(*a_, [&] { A().CallCmdRequestSpawnObject(kInFront, kTurn, "BK0", "door=1"); });
  ASSERT_TRUE(match_.Until([&] {
    for (Peer* peer : {host_, a_, &b})
      if (Walls(*peer).size() != 1 || Walls(*peer)[0]->GetComponent<ReadyProbe>()->uids.empty()) return false;
    return true;
  }));
  Settle();
  const std::string uid = Walls(*host_)[0]->ItemUID;
  EXPECT_FALSE(uid.empty());
  for (Peer* peer : {host_, a_, &b}) {
    SCOPED_TRACE(peer->name);
    ObjectPlacing& wall = *Walls(*peer)[0];
    EXPECT_EQ(wall.ItemID, "BK0");
    EXPECT_EQ(wall.ItemData, "door=1");
    EXPECT_EQ(wall.ItemUID, uid);
    // Comparing the whole list checks number and value together: an identifier still empty at the
    // time of the message fails, and so does a second message, which would give {uid, uid}.
    EXPECT_EQ(wall.GetComponent<ReadyProbe>()->uids, std::vector<std::string>{uid}) << "ready once, values known";
    EXPECT_LT(engine::math::Magnitude(wall.transform().position() - kInFront), 0.01f);
  }

  Peer& late = match_.Join("late");
  ASSERT_TRUE(match_.Until([&] { return Walls(late).size() == 1 && !Walls(late)[0]->ItemUID.empty(); }));
  EXPECT_EQ(Walls(late)[0]->ItemID, "BK0");
  EXPECT_EQ(Walls(late)[0]->ItemUID, uid);

  // A second wall gets an identifier of its own.
  match_.On(*a_, [&] { A().CallCmdRequestSpawnObject(kInFront + Vector3{1, 0, 0}, kTurn, "BK0", ""); });
  ASSERT_TRUE(match_.Until([&] { return Walls(*host_).size() == 2 && !Walls(*host_)[1]->ItemUID.empty(); }));
  EXPECT_NE(Walls(*host_)[0]->ItemUID, Walls(*host_)[1]->ItemUID);
}

// Each row spoils one thing in an otherwise good request, so a refusal can be traced to it. BK0
// placed and BK1 thrown are the good pairs; swapping them asks for a tool the item does not have.
TEST_F(RequestsMatch, ServerSpawnsNothingForUnknownToolsFarOrBrokenPosesOrOversizedData) {
  // Ordered comparisons with a NaN are false, so a test such as distance > limit lets it through.
  // The rows that use it need a refusal of their own.
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    bool thrown;
    Vector3 at;
    Quaternion turn;
    std::string itemID;
    std::string itemData;
    Vector3 force;
  };
  const Case cases[] = {
      {"unknown item", false, kInFront, kTurn, "BK9", "", {}},
      {"item without a tool", false, kInFront, kTurn, "BK2", "", {}},
      {"thrower as placer", false, kInFront, kTurn, "BK1", "", {}},
      {"placer as thrower", true, kInFront, kTurn, "BK0", "", {0, 0, 1}},
      {"far away", false, {60, 0, 0}, kTurn, "BK0", "", {}},
      {"far throw", true, {0, 0, -40}, kTurn, "BK1", "", {0, 0, 1}},
      {"position not a number", false, {nan, 0, 0}, kTurn, "BK0", "", {}},
      {"zero rotation", false, kInFront, Quaternion{0, 0, 0, 0}, "BK0", "", {}},
      {"rotation not a number", true, kInFront, Quaternion{nan, 0, 0, 1}, "BK1", "", {0, 0, 1}},
      {"force not a number", true, kInFront, kTurn, "BK1", "", {0, nan, 0}},
      {"data too long", false, kInFront, kTurn, "BK0", std::string(CharacterSystem::kMaxPlacedItemData + 1, 'x'), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier rows leave their lines in the log, so the count has to grow past its value before
    // this request: after two rows with one line each, before is 2 and the wait needs 3.
    const int before = host_->Logged("dropped");
    match_.On(*a_, [&] {
      if (c.thrown) {
        A().CallCmdRequestThrowObject(c.at, c.turn, c.itemID, c.force);
      } else {
        A().CallCmdRequestSpawnObject(c.at, c.turn, c.itemID, c.itemData);
      }
    });
    ASSERT_TRUE(match_.Until([&] { return host_->Logged("dropped") > before; })) << "a log line says why";
  }
  Settle();
  for (Peer* peer : {host_, a_}) {
    EXPECT_EQ(peer->CountObjects("WallPlaced(Clone)"), 0) << peer->name;
    EXPECT_EQ(peer->CountObjects("GrenadeThrown(Clone)"), 0) << peer->name;
  }

  // The dead build nothing.
  match_.On(*host_, [&] { AOnHost().ApplyDamage(1000, {0, 0, 1}, "", ""); });
  // The death is dealt on the host and awaited on the client, so the next request comes from a
  // client that knows its character is dead, and the host still has to refuse it.
  ASSERT_TRUE(match_.Until([&] { return !A().IsAlive; }));
  const int before = host_->Logged("it is dead");
  match_.On(*a_, [&] { A().CallCmdRequestSpawnObject(kInFront, kTurn, "BK0", ""); });
  ASSERT_TRUE(match_.Until([&] { return host_->Logged("it is dead") > before; }));
  Settle();
  EXPECT_EQ(host_->CountObjects("WallPlaced(Clone)"), 0);
}

// The command is built by hand and sent over b's connection with the netId of a's character, so
// the refusal has to come from the host and not from b's own call path.
TEST_F(RequestsMatch, OnlyTheOwnerPlacesThroughItsCharacter) {
  Peer& b = match_.Join("b");
  engine::NetworkWriter args;
  args.WriteVector3(kInFront);
  args.WriteQuaternion(kTurn);
  args.WriteString("BK0");
  args.WriteString("");
  engine::CallMessage call;
  call.kind = engine::MessageKind::Command;
  call.netId = aId_;
  call.component = static_cast<std::uint32_t>(AOnHost().componentIndex());
  call.hash = engine::Fnv1a32("CmdRequestSpawnObject");
  call.arguments = args.bytes();
  engine::NetworkWriter message;
  engine::WriteMessage(message, call);
  match_.On(b, [&] { b.client().SendMessageBytes(engine::Channel::Reliable, message.bytes()); });
  Settle();
  EXPECT_EQ(host_->CountObjects("WallPlaced(Clone)"), 0) << "b cannot build as a";

  // The same bytes from a itself are taken.
  match_.On(*a_, [&] { a_->client().SendMessageBytes(engine::Channel::Reliable, message.bytes()); });
  // This shows the message is well formed. Without it, the zero above could come from a wrong hash
  // or argument order instead of the wrong sender.
  ASSERT_TRUE(match_.Until([&] { return host_->CountObjects("WallPlaced(Clone)") == 1; }));
}

// The rows pair a force along z with the expected speed: 5 and 15 pass unchanged, 1000 is cut to
// 15. DressWorld sets nothing but Item on the throw tool, so the limit of 15 is the tool's default
// and changes with it.
TEST_F(RequestsMatch, AThrownObjectIsTheThrowersAndFliesNoFasterThanTheToolThrows) {
  struct Case {
    Vector3 force;
    float speed;
  };
  const Case cases[] = {{{0, 0, 5}, 5}, {{0, 0, 15}, 15}, {{0, 0, 1000}, 15}};
  match_.On(*host_, [&] { AOnHost().NetworkTeam("KITTY"); });
  ASSERT_TRUE(match_.Until([&] { return A().Team == "KITTY"; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.force.z);
    match_.On(*a_, [&] { A().CallCmdRequestThrowObject(kInFront, kTurn, "BK1", c.force); });
    engine::Rigidbody* body = nullptr;
    ASSERT_TRUE(match_.Until([&] {
      for (engine::Rigidbody* r : host_->runtime->FindObjectsOfType<engine::Rigidbody>())
        if (!r->gameObject().destroyRequested() && r->gameObject().name() == "GrenadeThrown(Clone)") body = r;
      return body != nullptr;
    }));
    match_.Rounds(2);
    EXPECT_NEAR(engine::math::Magnitude(body->velocity()), c.speed, 0.05f);
    EXPECT_GT(body->velocity().z, 0);
    const DamageBase& owner = *body->GetComponent<DamageBase>();
    EXPECT_EQ(owner.OwnerID, A().ID);
    EXPECT_EQ(owner.OwnerTeam, "KITTY");
    EXPECT_TRUE(match_.Until([&] {
      for (DamageBase* d : a_->runtime->FindObjectsOfType<DamageBase>())
        if (d->OwnerID == A().ID && d->OwnerTeam == "KITTY") return true;
      return false;
    })) << "clients learn the thrower with the thrown object";
    // The client's grenade is recognised by owner and team alone, so a leftover from this row
    // would satisfy the next row's search. It is destroyed and the match settled before the next
    // throw.
    match_.On(*host_, [&] { host_->runtime->Destroy(body->gameObject()); });
    Settle();
  }
}

TEST_F(RequestsMatch, ABackpackJoinsTheOwnersInventoryWithoutItsQuickBarSlots) {
  // Wood twice, an empty identifier, a wall with charge 5, an unknown kind.
  const std::string backpack = "BK2,,BK0,BK9,|2,9,1,4,|-1,0,5,3,|4,4,4,4,";
  // The columns are identifiers, amounts, tags and quick bar slots, matched by position: the first
  // entry is BK2, 2, -1, 4 and the third BK0, 1, 5, 4. The second has no identifier and the fourth
  // no known kind, so their amounts 9 and 4 must not show up and two entries remain. Slot 4 is in
  // the text, yet the entries must end with Shortcut -1.
  match_.On(*host_, [&] { AOnHost().TargetReciveItemBackpack(AOnHost().connectionToClient(), backpack); });
  ASSERT_TRUE(match_.Until([&] { return HeldBy(*a_, "BK2") == 2 && HeldBy(*a_, "BK0") == 1; }));
  Settle();
  const ItemList& items = Inventory(*a_).Items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1]->NumTag, 5);
  for (const auto& entry : items) EXPECT_EQ(entry->Shortcut, -1);
  EXPECT_EQ(HeldBy(*host_, "BK2"), 0) << "the server's copy is not the owner's list";

  // Texts that cannot be read change nothing.
  for (const char* text : {"", "BK2,|1,", "garbage"})
    match_.On(*host_, [&] { AOnHost().TargetReciveItemBackpack(AOnHost().connectionToClient(), text); });
  Settle();
  EXPECT_EQ(Inventory(*a_).Items.size(), 2u);
  EXPECT_EQ(HeldBy(*a_, "BK2"), 2);
}

// The calls give identifier, tag and amount. The unknown kind and the amount 0 are sent first and
// the good item last, so the wait for 3 ends after their turn. A single entry with tag 7 then
// shows that they added nothing.
TEST_F(RequestsMatch, AGivenItemReachesOnlyItsOwnerAndAnUnknownOneNothing) {
  match_.On(*host_, [&] {
    AOnHost().TargetReciveItem(AOnHost().connectionToClient(), "BK9", -1, 3);
    AOnHost().TargetReciveItem(AOnHost().connectionToClient(), "BK2", -1, 0);
    AOnHost().TargetReciveItem(AOnHost().connectionToClient(), "BK2", 7, 3);
  });
  ASSERT_TRUE(match_.Until([&] { return HeldBy(*a_, "BK2") == 3; }));
  Settle();
  ASSERT_EQ(Inventory(*a_).Items.size(), 1u);
  EXPECT_EQ(Inventory(*a_).Items[0]->NumTag, 7);
  EXPECT_EQ(HeldBy(*host_, "BK2"), 0);
}

}  // namespace
}  // namespace borvek::test
