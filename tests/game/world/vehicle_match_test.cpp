// Cars in a match over real sockets on 127.0.0.1: a host and two clients (and a late joiner)
// stepped in turn. Each world has a floor, the car "Car" made as the content makes it, a
// second car far away and a networked barrel; every character can drive.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../characters/character_match.h"
#include "car_maker.h"
#include "engine/net/network_server.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "game/characters/fps_ray_active.h"
#include "game/core/network_sync_object.h"
#include "game/core/players_manager.h"
#include "game/world/character_driver.h"

namespace borvek::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Runs a host, two clients and at times a late joiner through getting in, driving, getting out,
// dying and losing the car, and compares what the copies show. A client acts through its own
// character; the server decides about seats and moves the car, and the seat text and car pose
// travel back. Start builds the match, places A and B on either side of the car and lets it
// settle. Tests then act on one peer, run rounds until the others agree, and read the state.
const Vector3 kCarAt{0, 1, 0};
const Vector3 kLeftOfCar{-3, 0, 0};   // looks east at the driver's side
const Vector3 kRightOfCar{3, 0, 0};   // looks west at the passenger's side
const Vector3 kEye{0, 1, 0};
const Vector3 kHostAside{12, 0, -12};

// Furnishes a peer's world around its character. The cars and the barrel get the same names in
// each world, which is how the tests find a peer's copy of them.
void DressVehicleWorld(engine::Runtime& runtime, engine::GameObject& character) {
  character.AddComponent<engine::CharacterController>();
  character.AddComponent<CharacterDriver>();
  character.AddComponent<FPSRayActive>();
  engine::GameObject& floor = runtime.CreateObject("Floor");
  // The box is one metre thick, so a centre at -0.5 puts its top at y = 0, where the characters
  // stand.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().size = {600, 1, 600};
  MakeCar(runtime, "Car", kCarAt);
  // Far out of anyone's reach, for the request that names a car its sender never touched.
  MakeCar(runtime, "FarCar", {0, 1, 250});
  engine::GameObject& barrel = runtime.CreateObject("Barrel");
  barrel.transform().SetPosition({0, 0.6f, 30});
  barrel.AddComponent<engine::NetObject>();
  barrel.AddComponent<engine::BoxCollider>().size = {0.8f, 1.2f, 0.8f};
  DamageManager& health = barrel.AddComponent<DamageManager>();
  // Starting at the maximum lets the ramming test recognise the first damage by HP falling below
  // HPmax.
  health.HP = health.HPmax = 500;
  // The barrel has to stay in the world when its health runs out, because the ramming test goes on
  // reading it on the copies.
  health.DestroyOnDead = false;
}

class VehicleMatch : public ::testing::Test {
 protected:
  void Start(bool dedicated = false) {
    match_.dress = DressVehicleWorld;
    host_ = &match_.Host(dedicated);
    a_ = &match_.Join("a");
    b_ = &match_.Join("b");
    aId_ = a_->Player()->netId();
    bId_ = b_->Player()->netId();
    Stand(*a_, aId_, kLeftOfCar);
    Stand(*b_, bId_, kRightOfCar);
    // A dedicated server has no character of its own, so there is nobody to move aside.
    if (host_->Player()) Stand(*host_, host_->Player()->netId(), kHostAside);
    // Characters and car must exist as networked objects on all copies before a test starts, since
    // the helpers look them up by id or name without checking for null.
    ASSERT_TRUE(match_.Until([&] {
      for (Peer* peer : Peers())
        if (!peer->Copy(aId_) || !peer->Copy(bId_) || !CarOn(*peer).isNetworked()) return false;
      return true;
    }));
    match_.Rounds(60);  // the car settles on its springs
  }
  void SetUp() override {
    // The name decides the set-up: a test beginning with "Dedicated" gets no match here and must
    // call Start(true) itself. Under another name it would start a second match on top of the
    // first.
    if (!std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).starts_with("Dedicated")) Start();
  }
  std::vector<Peer*> Peers() const {
    std::vector<Peer*> all{host_, a_, b_};
    // Once a test sets late_, the checks that go through Peers() cover the late joiner too.
    if (late_) all.push_back(late_);
    return all;
  }
  // The car must exist on that peer, as the result of Find is dereferenced directly. After the car
  // is destroyed, ask Find itself.
  static Car& CarOn(const Peer& peer, const char* name = "Car") {
    return *peer.runtime->Find(name)->GetComponent<Car>();
  }
  static CharacterDriver& Driver(const Peer& peer, std::uint32_t id) {
    return *peer.Copy(id)->GetComponent<CharacterDriver>();
  }
  // The owner puts its character at `at`; the server's move check measures from there.
  void Stand(Peer& owner, std::uint32_t id, Vector3 at) {
    match_.On(*host_, [&] { host_->Copy(id)->ExpectMoveTo(at); });
    match_.On(owner, [&] { owner.Copy(id)->transform().SetPosition(at); });
  }
  // The owner uses what lies in front of it (key E), looking from its eyes along `direction`.
  void Use(Peer& owner, std::uint32_t id, Vector3 direction) {
    match_.On(owner, [&] {
      ProbeCharacter* c = owner.Copy(id);
      c->Interactive(c->transform().position() + kEye, direction);
    });
  }
  void AGetsIn() { Use(*a_, aId_, {1, 0, 0}); }
  void BGetsIn() { Use(*b_, bId_, {-1, 0, 0}); }
  // Seated on `peer`'s copy in seat `seat` of the car.
  static bool SeatedOn(const Peer& peer, std::uint32_t id, int seat, const char* car = "Car") {
    ProbeCharacter* c = peer.Copy(id);
    const Seat* place = CarOn(peer, car).Seats[static_cast<std::size_t>(seat)].get();
    // Being seated is recorded in several places, and all must agree: the character hangs under
    // the seat, its driver component points at that seat, its capsule is off, and the seat carries
    // its id. A copy that has applied just some of this does not count.
    return c && place && c->transform().parent() == &place->transform() &&
           c->GetComponent<CharacterDriver>()->DrivingSeat.get() == place && c->controller &&
           !c->controller->enabled() && place->PassengerID == std::to_string(id);
  }
  bool SeatedEverywhere(std::uint32_t id, int seat) {
    for (Peer* peer : Peers())
      if (!SeatedOn(*peer, id, seat)) return false;
    return true;
  }
  bool OnFootEverywhere(std::uint32_t id) {
    for (Peer* peer : Peers()) {
      // The reverse of being seated, with the capsule on again. A dead character does not pass,
      // because its capsule stays off.
      ProbeCharacter* c = peer->Copy(id);
      if (!c || c->transform().parent() || Driver(*peer, id).DrivingSeat || !c->controller || !c->controller->enabled())
        return false;
    }
    return true;
  }
  // The owner's control sends this input every frame for `rounds` rounds.
  void Drive(Peer& owner, std::uint32_t id, Vector2 input, int rounds, bool brake = false) {
    // Sent anew before each round, as a held key would do it. Nothing is sent when the loop ends,
    // so a caller who wants the throttle released sends a zero input.
    for (int i = 0; i < rounds; ++i) {
      match_.On(owner, [&] { Driver(owner, id).Drive(input, brake); });
      match_.Rounds(1);
    }
  }
  std::string CarIdText() const { return std::to_string(CarOn(*host_).netId()); }

  CharacterMatch match_;
  Peer* host_ = nullptr;
  Peer* a_ = nullptr;
  Peer* b_ = nullptr;
  Peer* late_ = nullptr;
  std::uint32_t aId_ = 0, bId_ = 0;
};

TEST_F(VehicleMatch, SeatsDrivingAndLeavingAsEveryCopySeesThem) {
  AGetsIn();
  ASSERT_TRUE(match_.Until([&] { return SeatedEverywhere(aId_, 0); })) << "A in the driver's seat on every copy";
  const std::string callback = "Found a car netID(" + CarIdText() + ") callback : Find open seat = 0";
  // The count must be exactly 1: each client hears the answer, and hears it once.
  ASSERT_TRUE(match_.Until([&] { return a_->Logged(callback) == 1 && b_->Logged(callback) == 1; }));
  EXPECT_EQ(host_->Logged(callback), 1);
  // Each of the two seats ends with a comma, so with A alone aboard and an id of 7 the text is
  // "7,,".
  for (Peer* peer : Peers()) EXPECT_EQ(CarOn(*peer).SeatsData, std::to_string(aId_) + ",,") << peer->name;

  BGetsIn();
  ASSERT_TRUE(match_.Until([&] { return SeatedEverywhere(bId_, 1); })) << "B takes the free seat";
  EXPECT_TRUE(SeatedEverywhere(aId_, 0));

  // The passenger's input is not the driver's.
  const Vector3 parked = CarOn(*host_).transform().position();
  // B holds full throttle for 60 rounds from the passenger's seat; the server must neither store
  // the input nor move the car.
  Drive(*b_, bId_, {0, 1}, 60);
  EXPECT_FALSE(CarOn(*host_).incontrol);
  EXPECT_EQ(CarOn(*host_).inputTemp, Vector2(0, 0));
  EXPECT_LT(engine::math::Magnitude(CarOn(*host_).transform().position() - parked), 0.2f);

  // The driver's input moves the car on the server; clients follow with kinematic bodies.
  Drive(*a_, aId_, {0, 1}, 150);
  const Vector3 driven = CarOn(*host_).transform().position();
  EXPECT_GT(driven.z - parked.z, 3) << "driven forward";
  EXPECT_GT(CarOn(*host_).car->EngineRPM, 0);
  // One zero input lets go of the throttle, so that the clients can catch up with a car that is no
  // longer being driven.
  Drive(*a_, aId_, {0, 0}, 1);
  ASSERT_TRUE(match_.Until([&] {
    for (Peer* peer : {a_, b_})
      if (engine::math::Magnitude(CarOn(*peer).transform().position() - CarOn(*host_).transform().position()) > 0.05f)
        return false;
    return true;
  }, 600)) << "clients follow the server's pose";
  for (Peer* peer : {a_, b_}) {
    // A kinematic body leaves the car's motion to the poses from the server; with a body simulated
    // on its own, a client's car would drift from the host's.
    EXPECT_TRUE(CarOn(*peer).GetComponent<engine::Rigidbody>()->isKinematic) << peer->name;
    EXPECT_TRUE(SeatedOn(*peer, aId_, 0)) << peer->name << ": A rides along";
  }
  EXPECT_FALSE(CarOn(*host_).GetComponent<engine::Rigidbody>()->isKinematic);

  // A late joiner sees the two of them seated.
  late_ = &match_.Join("late");
  // The joiner was absent when both got in, so it has to work out the seating from the state it
  // receives on joining.
  ASSERT_TRUE(match_.Until([&] { return SeatedOn(*late_, aId_, 0) && SeatedOn(*late_, bId_, 1); }));

  // A gets out (key F) where the seat was.
  match_.Until([&] { return CarOn(*host_).GetComponent<engine::Rigidbody>()->IsSleeping(); }, 300);
  // Read after the car has been given time to come to rest; on a moving car the seat would leave
  // this point before A is out.
  const Vector3 seatAt = CarOn(*host_).Seats[0]->transform().position();
  match_.On(*a_, [&] { Driver(*a_, aId_).OutVehicle(); });
  ASSERT_TRUE(match_.Until([&] { return OnFootEverywhere(aId_); }));
  EXPECT_EQ(host_->Logged("Get out this car " + std::to_string(aId_)), 1);
  // Extra rounds give a late correction time to show, so the distance below is not judged on the
  // first frame outside.
  match_.Rounds(10);
  for (Peer* peer : Peers()) {
    EXPECT_LT(engine::math::Magnitude(peer->Copy(aId_)->transform().position() - seatAt), 0.6f)
        << peer->name << ": no teleport";
    EXPECT_EQ(CarOn(*peer).Seats[0]->PassengerID, "") << peer->name;
  }
  EXPECT_TRUE(SeatedEverywhere(bId_, 1));
  EXPECT_EQ(a_->Logged("Movement of"), 0) << "the server takes A's steps from where it got out";
}

TEST_F(VehicleMatch, AFullCarSeatsNobodyAndEveryCopyHearsSeatMinusOne) {
  AGetsIn();
  BGetsIn();
  ASSERT_TRUE(match_.Until([&] { return SeatedEverywhere(aId_, 0) && SeatedEverywhere(bId_, 1); }));
  const std::uint32_t hostId = host_->Player()->netId();
  Stand(*host_, hostId, {0, 0, -4});
  match_.Rounds(5);
  // The request is answered and not dropped: all copies log seat -1, and the seat text keeps both
  // riders.
  Use(*host_, hostId, {0, 0, 1});
  const std::string full = "Found a car netID(" + CarIdText() + ") callback : Find open seat = -1";
  ASSERT_TRUE(match_.Until([&] { return a_->Logged(full) == 1 && b_->Logged(full) == 1 && host_->Logged(full) == 1; }));
  for (Peer* peer : Peers()) {
    EXPECT_FALSE(Driver(*peer, hostId).DrivingSeat) << peer->name;
    EXPECT_EQ(CarOn(*peer).SeatsData, std::to_string(aId_) + "," + std::to_string(bId_) + ",") << peer->name;
  }
}

TEST_F(VehicleMatch, ASeatedCharacterThatDiesIsPutDownAndItsSeatFrees) {
  AGetsIn();
  ASSERT_TRUE(match_.Until([&] { return SeatedEverywhere(aId_, 0); }));
  match_.On(*host_, [&] { host_->Copy(aId_)->NetworkHP(0); });
  // Death, the emptied seat and the detached character are awaited together, because a copy need
  // not show all three in the same round.
  ASSERT_TRUE(match_.Until([&] {
    for (Peer* peer : Peers())
      if (peer->Copy(aId_)->IsAlive || !CarOn(*peer).Seats[0]->PassengerID.empty() ||
          peer->Copy(aId_)->transform().parent())
        return false;
    return true;
  }));
  for (Peer* peer : Peers()) {
    EXPECT_FALSE(Driver(*peer, aId_).DrivingSeat) << peer->name;
    EXPECT_FALSE(peer->Copy(aId_)->controller->enabled()) << peer->name << ": the dead keep no capsule";
  }
  EXPECT_EQ(CarOn(*host_).SeatsData, ",,");
}

TEST_F(VehicleMatch, DestroyingTheCarLeavesItsRidersAliveOnFootAndInTheTable) {
  AGetsIn();
  BGetsIn();
  ASSERT_TRUE(match_.Until([&] { return SeatedEverywhere(aId_, 0) && SeatedEverywhere(bId_, 1); }));
  // Their rows, as the connection road makes them.
  match_.On(*host_, [&] {
    PlayersManager* table = host_->runtime->FindObjectOfType<PlayersManager>();
    for (Peer* owner : {a_, b_}) table->AddPlayer(owner->Player()->ID);
    table->rewritePlayersData();
  });
  // The rows must have reached each copy before the car goes, or one missing later could simply
  // have arrived late. Waiting for B's is enough, as it was added after A's and sent in the same
  // rewrite.
  ASSERT_TRUE(match_.Until([&] {
    for (Peer* peer : Peers())
      if (peer->runtime->FindObjectOfType<PlayersManager>()->GetPlayerData(b_->Player()->ID).ID.empty()) return false;
    return true;
  }));
  match_.On(*host_, [&] { host_->server().Destroy(CarOn(*host_).gameObject()); });
  ASSERT_TRUE(match_.Until([&] {
    for (Peer* peer : Peers())
      if (peer->runtime->Find("Car")) return false;
    return true;
  }));
  match_.Rounds(10);
  for (Peer* peer : Peers()) {
    for (std::uint32_t id : {aId_, bId_}) {
      ProbeCharacter* c = peer->Copy(id);
      ASSERT_NE(c, nullptr) << peer->name;
      EXPECT_TRUE(c->IsAlive) << peer->name;
      // A rider still hanging under a seat would have been destroyed along with the car, so being
      // alive without a parent shows it was detached in time.
      EXPECT_EQ(c->transform().parent(), nullptr) << peer->name;
      EXPECT_FALSE(Driver(*peer, id).DrivingSeat) << peer->name;
      EXPECT_TRUE(c->controller->enabled()) << peer->name;
    }
    PlayersManager* table = peer->runtime->FindObjectOfType<PlayersManager>();
    ASSERT_NE(table, nullptr);
    for (Peer* owner : {a_, b_})
      EXPECT_EQ(table->GetPlayerData(owner->Player()->ID).ID, owner->Player()->ID) << peer->name;
  }
}

TEST_F(VehicleMatch, AWreckedCarPutsItsRidersDownAlive) {
  AGetsIn();
  BGetsIn();
  ASSERT_TRUE(match_.Until([&] { return SeatedEverywhere(aId_, 0) && SeatedEverywhere(bId_, 1); }));
  // Unlike destruction, this leaves the car object in the world, so its seats and its state can
  // still be read afterwards.
  match_.On(*host_, [&] { CarOn(*host_).NetworkHP(0); });
  ASSERT_TRUE(match_.Until([&] { return OnFootEverywhere(aId_) && OnFootEverywhere(bId_); }));
  match_.Rounds(10);
  for (Peer* peer : Peers()) {
    EXPECT_FALSE(CarOn(*peer).IsAlive) << peer->name;
    for (std::uint32_t id : {aId_, bId_}) {
      EXPECT_TRUE(peer->Copy(id)->IsAlive) << peer->name;
      EXPECT_TRUE(peer->Copy(id)->gameObject().activeInHierarchy()) << peer->name << ": not hidden with the wreck";
    }
    EXPECT_EQ(CarOn(*peer).Seats[0]->PassengerID, "") << peer->name;
  }
  EXPECT_EQ(CarOn(*host_).SeatsData, ",,");
}

TEST_F(VehicleMatch, RammingABarrelNamesTheDriver) {
  AGetsIn();
  ASSERT_TRUE(match_.Until([&] { return SeatedEverywhere(aId_, 0); }));
  DamageManager* barrel = host_->runtime->Find("Barrel")->GetComponent<DamageManager>();
  // Drives one round at a time and stops at the first damage. The limit of 900 rounds keeps a car
  // that misses the barrel from looping forever.
  for (int i = 0; i < 900 && barrel->HP == barrel->HPmax; ++i) Drive(*a_, aId_, {0, 1}, 1);
  ASSERT_LT(barrel->HP, barrel->HPmax) << "the car reached the barrel";
  const std::string driver = host_->Copy(aId_)->ID;
  // With an empty name, the comparison below would say nothing about who rammed the barrel.
  ASSERT_FALSE(driver.empty());
  ASSERT_TRUE(match_.Until([&] {
    for (Peer* peer : Peers())
      if (peer->runtime->Find("Barrel")->GetComponent<DamageManager>()->LastHitByID != driver) return false;
    return true;
  }));
  EXPECT_GE(host_->Logged("Hit Barrel"), 1);
}

// Cheats, one row each, from A's own client.
TEST_F(VehicleMatch, RequestsAndInputACheatSendsAreBoundedOrDropped) {
  // A car it never touched, named by id.
  const engine::NetworkInstanceId far{CarOn(*host_, "FarCar").netId()};
  // Calls the command directly, without the look and key press that make a car offer itself, as a
  // changed client could.
  match_.On(*a_, [&] { Driver(*a_, aId_).CmdRequstToGetCar(far); });
  // Nothing is expected to happen, so there is no condition to wait for; the rounds give a wrongly
  // accepted request time to show.
  match_.Rounds(30);
  EXPECT_EQ(CarOn(*host_, "FarCar").SeatsData, ",,");
  EXPECT_FALSE(Driver(*host_, aId_).DrivingSeat);
  EXPECT_EQ(host_->Logged("did not offer itself"), 1);

  // A second request of a seated character.
  AGetsIn();
  ASSERT_TRUE(match_.Until([&] { return SeatedEverywhere(aId_, 0); }));
  // Asked both ways, by using the car again and by the bare command, since a seated character must
  // be refused on either path.
  AGetsIn();
  match_.On(*a_, [&] { Driver(*a_, aId_).CmdRequstToGetCar(engine::NetworkInstanceId{CarOn(*a_).netId()}); });
  match_.Rounds(30);
  EXPECT_TRUE(SeatedEverywhere(aId_, 0));
  EXPECT_EQ(CarOn(*host_).Seats[1]->PassengerID, "") << "no second seat";

  // Input out of range or not a number.
  struct Row {
    Vector2 sent, taken;
    bool incontrol;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // 1000 and -1000 are cut to 1 and -1. NaN and minus infinity become 0 instead of a limit: the
  // second row is left with no input, so the car is not in control, while in the third the valid
  // 0.5 still counts.
  for (const Row& row : {Row{{1000, -1000}, {1, -1}, true}, Row{{NAN, 0}, {0, 0}, false},
                         Row{{0.5f, -inf}, {0.5f, 0}, true}}) {
    Drive(*a_, aId_, row.sent, 1);
    // Until the command has arrived (a few rounds on a quiet machine, more on a loaded one).
    match_.Until([&] { return CarOn(*host_).inputTemp == row.taken && CarOn(*host_).incontrol == row.incontrol; });
    // The wait's result is not asserted; when it runs out, these two lines fail and show the
    // values found.
    EXPECT_EQ(CarOn(*host_).inputTemp, row.taken) << row.sent.x << " " << row.sent.y;
    EXPECT_EQ(CarOn(*host_).incontrol, row.incontrol) << row.sent.x << " " << row.sent.y;
  }

  // A dead character's request: out of its seat and never back in.
  match_.On(*host_, [&] { host_->Copy(aId_)->NetworkHP(0); });
  ASSERT_TRUE(match_.Until([&] { return CarOn(*host_).Seats[0]->PassengerID.empty(); }));
  AGetsIn();
  match_.On(*a_, [&] { Driver(*a_, aId_).CmdRequstToGetCar(engine::NetworkInstanceId{CarOn(*a_).netId()}); });
  match_.Rounds(30);
  EXPECT_EQ(CarOn(*host_).SeatsData, ",,");
  EXPECT_FALSE(Driver(*host_, aId_).DrivingSeat);
}

TEST_F(VehicleMatch, APassengerAloneStartsTheEngineButCannotDrive) {
  // Seats are handed out in order of arrival and not by the side of the car, so B gets the
  // driver's seat from the passenger's side.
  BGetsIn();
  ASSERT_TRUE(match_.Until([&] { return SeatedEverywhere(bId_, 0); })) << "B is the first in: the driver's seat";
  AGetsIn();
  ASSERT_TRUE(match_.Until([&] { return SeatedEverywhere(aId_, 1); }));
  // B throttles and leaves with the throttle held.
  Drive(*b_, bId_, {0, 1}, 20);
  EXPECT_TRUE(CarOn(*host_).incontrol);
  match_.On(*b_, [&] { Driver(*b_, bId_).OutVehicle(); });
  ASSERT_TRUE(match_.Until([&] { return CarOn(*host_).Seats[0]->PassengerID.empty(); }));
  // Leaves without a zero input first, so the server itself has to clear the throttle when the
  // seat empties.
  match_.Rounds(3);
  EXPECT_FALSE(CarOn(*host_).incontrol) << "the held throttle left with its driver";
  EXPECT_TRUE(CarOn(*host_).car->IsEngineStarted) << "anyone aboard starts the engine";
  // A alone in the passenger seat: its input moves nothing.
  Drive(*a_, aId_, {1, 1}, 60);
  EXPECT_FALSE(CarOn(*host_).incontrol);
  // Input is checked down at the wheels too: A sends full throttle and full steering, and neither
  // torque nor angle may appear.
  EXPECT_EQ(CarOn(*host_).car->Wheel_RL->motorTorque, 0);
  EXPECT_EQ(CarOn(*host_).car->Wheel_FL->steerAngle, 0);
}

TEST_F(VehicleMatch, DedicatedServerLetsAClientGetInAndDrive) {
  Start(true);
  AGetsIn();
  // Asks the server's copy as well, which has to seat A although no player of its own is in the
  // match.
  ASSERT_TRUE(match_.Until([&] { return SeatedOn(*host_, aId_, 0) && SeatedOn(*a_, aId_, 0) && SeatedOn(*b_, aId_, 0); }));
  const Vector3 parked = CarOn(*host_).transform().position();
  Drive(*a_, aId_, {0, 1}, 150);
  EXPECT_GT(CarOn(*host_).transform().position().z - parked.z, 3);
  ASSERT_TRUE(match_.Until([&] {
    // Looser than the 0.05 used after a released throttle: here the last input was full throttle,
    // so B's copy trails a car that may still be moving.
    return engine::math::Magnitude(CarOn(*b_).transform().position() - CarOn(*host_).transform().position()) < 0.5f;
  }));
}

}  // namespace
}  // namespace borvek::test
