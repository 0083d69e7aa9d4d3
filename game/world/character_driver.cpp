/*
 * Carries a character into, through and out of a vehicle across the network. A vehicle's offer
 * arrives in PickupCarCallback, which seats the character directly on the server or sends a
 * request that is checked against the offer the server recorded. GetInCar then picks the seat and
 * tells the copies through RpcCarCallback. Driving input goes to the seat's vehicle by CmdDrive,
 * and CmdOutVehicle ends the ride, after which NoVehicle restores walking. The private offer_
 * record ties these steps together: it holds the last offer and the time of the last exit.
 */
#include "game/world/character_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/net/network_system.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"
#include "engine/store/settings.h"
#include "game/characters/character_system.h"
#include "game/world/vehicle.h"

namespace borvek {

namespace {

float Axis(float value) { return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f; }

}  // namespace

CharacterDriver::CharacterDriver() {
  // Input is sent anew each frame, so a lost packet is made good by the next; the other commands
  // happen once and use the default channel.
  RegisterCommand("CmdDrive", &CharacterDriver::CmdDrive, engine::Channel::Unreliable);
  RegisterCommand("CmdOutVehicle", &CharacterDriver::CmdOutVehicle);
  RegisterCommand("CmdRequstToGetCar", &CharacterDriver::CmdRequstToGetCar);
  RegisterClientCall("RpcOutVehicle", &CharacterDriver::RpcOutVehicle);
  RegisterClientCall("RpcCarCallback", &CharacterDriver::RpcCarCallback);
  Receive("PickupCarCallback", &CharacterDriver::PickupCarCallback);
}

void CharacterDriver::Start() { character = GetComponent<CharacterSystem>(); }

// Looks the component up on demand, so a call that comes before Start still finds it.
CharacterSystem* CharacterDriver::Character() {
  if (!character) character = GetComponent<CharacterSystem>();
  return character.get();
}

// ---- the local player's control ----

void CharacterDriver::Drive(engine::Vector2 input, bool brake) { CmdDrive(input, brake); }

void CharacterDriver::OutVehicle() { CmdOutVehicle(); }

void CharacterDriver::PickupCarCallback(Vehicle* car) {
  if (!car) return;
  // The server (where vehicles offer themselves) seats the character itself.
  if (isServer() || !isNetworked()) {
    GetInCar(engine::NetworkInstanceId{car->netId()});
    return;
  }
  CmdRequstToGetCar(engine::NetworkInstanceId{car->netId()});
}

void CharacterDriver::NoVehicle() {
  engine::SettingsStore& settings = engine::Settings(runtime());
  // The first call sets carpos, the second carpos2, and later ones change neither.
  if (!settings.HasKey("carpos")) {
    settings.SetInt("carpos", 1);
  } else if (!settings.HasKey("carpos2")) {
    settings.SetInt("carpos2", 1);
  }
  engine::Transform& self = transform();
  // Must be read before the parent and DrivingSeat are cleared below, as the position steps at the
  // end depend on it.
  const bool seated = DrivingSeat || (self.parent() && self.parent()->gameObject().GetComponent<Seat>());
  // Only a seat is let go of; a parent of another kind stays.
  if (self.parent() && self.parent()->gameObject().GetComponent<Seat>()) self.SetParent(nullptr);
  CharacterSystem* c = Character();
  // A dead character keeps its capsule off.
  if (c && c->controller && c->IsAlive) c->controller->SetEnabled(true);
  CurrentVehicle = nullptr;
  DrivingSeat = nullptr;
  // Seated, nobody sent its movement: every copy follows it from where the seat left it.
  if (seated && c) {
    const engine::Vector3 at = self.position();
    // All four are set together, or the copy would glide in from where the character stood before
    // the ride.
    c->positionSync = c->positionLastTrip = c->positionLate = c->positionInterpolate = at;
  }
  // The server measures the owner's next steps from where the seat left it.
  if (seated && c && isServer()) c->ExpectMoveTo(self.position());
}

// ---- server ----

void CharacterDriver::Offered(const Vehicle& car) {
  offer_->car = car.netId();
  offer_->at = runtime().time().time();
}

void CharacterDriver::CmdDrive(engine::Vector2 input, bool brake) {
  if (!SendCommand(&CharacterDriver::CmdDrive, input, brake)) return;
  Seat* seat = DrivingSeat.get();
  // Passengers are refused here, on the server, whatever their own copy sends.
  if (!seat || !seat->IsDriver || !seat->VehicleRoot) return;
  seat->VehicleRoot->Drive(engine::Vector2(Axis(input.x), Axis(input.y)), brake);
}

void CharacterDriver::CmdOutVehicle() {
  if (!SendCommand(&CharacterDriver::CmdOutVehicle)) return;
  // A seated character hangs below its vehicle, so the root is tried first; CurrentVehicle serves
  // when it is not attached.
  Vehicle* vehicle = transform().root().gameObject().GetComponent<Vehicle>();
  if (!vehicle) vehicle = CurrentVehicle.get();
  if (!vehicle) return;
  vehicle->GetOutTheVehicle(this);
  // Starts the kReentryDelay that GetInCar checks.
  offer_->leftAt = runtime().time().time();
  RpcOutVehicle();
}

void CharacterDriver::CmdRequstToGetCar(engine::NetworkInstanceId carid) {
  if (!SendCommand(&CharacterDriver::CmdRequstToGetCar, carid)) return;
  const Offer& offer = *offer_;
  // Zero means no offer is open. An offer made at 10.0 s still holds at 10.9 but not at 11.2.
  if (offer.car == 0 || offer.car != carid.value || runtime().time().time() - offer.at > kOfferLifetime) {
    runtime().log().Info("Car request of " + gameObject().name() + " dropped: vehicle " +
                         std::to_string(carid.value) + " did not offer itself to it");
    return;
  }
  GetInCar(carid);
}

void CharacterDriver::GetInCar(engine::NetworkInstanceId carid) {
  engine::NetworkSystem* net = engine::NetworkSystem::Find(runtime());
  engine::GameObject* object = net ? net->FindGameObject(carid.value) : nullptr;
  Vehicle* vehicle = object ? object->GetComponent<Vehicle>() : nullptr;
  if (!vehicle) return;
  // An offer is spent by one attempt, even if a check below turns it down; the vehicle must offer
  // itself again.
  offer_->car = 0;
  CharacterSystem* c = Character();
  if ((c && !c->IsAlive) || DrivingSeat || CurrentVehicle || vehicle->Holds(netId())) {
    runtime().log().Info("Car request of " + gameObject().name() + " dropped: it is seated or not alive");
    return;
  }
  // After getting out at 20.0 s, a request at 20.3 is dropped quietly and one at 20.5 goes
  // through.
  if (runtime().time().time() - offer_->leftAt < kReentryDelay) return;
  const int seat = vehicle->FindOpenSeatID();
  vehicle->GetInTheVehicle(this, seat);
  RpcCarCallback(carid, engine::NetworkInstanceId{netId()}, seat);
}

// ---- every copy ----

void CharacterDriver::RpcOutVehicle() {
  if (!SendClientCall(&CharacterDriver::RpcOutVehicle)) return;
  NoVehicle();
}

void CharacterDriver::RpcCarCallback(engine::NetworkInstanceId carid, engine::NetworkInstanceId driverid, int seatid) {
  if (!SendClientCall(&CharacterDriver::RpcCarCallback, carid, driverid, seatid)) return;
  runtime().log().Info("Found a car netID(" + std::to_string(carid.value) +
                       ") callback : Find open seat = " + std::to_string(seatid));
  // The server found no open seat, so this copy leaves the character on foot.
  if (seatid == -1) return;
  engine::NetworkSystem* net = engine::NetworkSystem::Find(runtime());
  engine::GameObject* object = net ? net->FindGameObject(carid.value) : nullptr;
  if (Vehicle* vehicle = object ? object->GetComponent<Vehicle>() : nullptr) vehicle->GetInTheVehicle(this, seatid);
}

}  // namespace borvek
