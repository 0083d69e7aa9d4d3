/*
 * Seats characters in a car and keeps the copies of it on every machine in agreement about
 * occupants and pose. Each seat's PassengerID, a network identifier as decimal text, is the shared
 * state: the server's copy joins them into the seat text, and receiving copies split it back onto
 * their seats. Every frame UpdatePassengerOnSeats turns identifiers into characters and attaches
 * them, so getting in or out only edits a seat and the next pass does the rest. Then the server
 * publishes its pose while the other copies move towards it.
 */
#include "game/world/vehicle.h"

#include <charconv>
#include <cmath>

#include "engine/net/net_object.h"
#include "engine/net/network_system.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"
#include "game/characters/character_system.h"
#include "game/shared/borvek.h"
#include "game/shared/looked_at.h"
#include "game/world/character_driver.h"

namespace borvek {

namespace {

// An occupant's network identifier, or nothing for a part that is not one.
std::optional<std::uint32_t> PassengerNetId(const std::string& text) {
  // The whole text must be the number: "12a" stops early, "4294967296" overflows and "0" is
  // refused, so all three give nothing.
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || value == 0) return std::nullopt;
  return value;
}

// A quaternion of length zero cannot be normalised, and FollowPose normalises the received
// rotation before blending.
bool UsableRotation(const engine::Quaternion& q) {
  return engine::math::IsFinite(q) && glm::length(q) > 1e-6f;
}

}  // namespace

Vehicle::Vehicle() {
  Receive("Pickup", &Vehicle::Pickup);
  Receive("GetInfo", &Vehicle::GetInfo);
}

// ---- synchronised values ----

void Vehicle::NetworkSeatsData(const std::string& value) {
  SetSyncValue(SeatsData, value, 1024, [this](std::string text) { OnSeatDataChanged(std::move(text)); });
}

void Vehicle::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  DamageManager::OnSerialize(writer, initialState);
  // 512 is the bit of the first field and 4 the number of fields, giving 512, 1024, 2048 and 4096
  // along the chain. The order must match OnDeserialize, with the base class first in both.
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 512, 4)(VehicleID)(SeatsData)(positionSync)(rotationSync);
}

void Vehicle::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  DamageManager::OnDeserialize(reader, initialState);
  // The seat text is read with its hook, so a received change reaches the seats and not just the
  // string.
  engine::SyncReader(reader, initialState, 512)(VehicleID)(
      SeatsData, [this](std::string text) { OnSeatDataChanged(std::move(text)); })(positionSync)(rotationSync);
}

// ---- seat text ----

std::string Vehicle::SeatText(const std::vector<std::string>& passengers) {
  std::string text;
  for (const std::string& id : passengers) text += id + ",";
  return text;
}

// Splits at commas: "12,,7," gives "12", "", "7" and a last empty part after the closing comma.
// For three seats that extra part is cut off; for five the text is too short and nothing is
// returned.
std::optional<std::vector<std::string>> Vehicle::ReadSeatText(const std::string& text, std::size_t seats) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() < seats) return std::nullopt;
  parts.resize(seats);
  for (std::string& part : parts)
    if (!PassengerNetId(part)) part.clear();
  return parts;
}

void Vehicle::OnSeatDataChanged(std::string seatsdata) {
  NetworkSeatsData(seatsdata);
  SeatsData = seatsdata;
  // A text too short for the seats leaves the identifiers as they were. Part i belongs to seat i,
  // so a null seat is skipped without shifting the others.
  const auto passengers = ReadSeatText(seatsdata, Seats.size());
  if (!passengers) return;
  for (std::size_t i = 0; i < Seats.size(); ++i)
    if (Seat* seat = Seats[i].get()) seat->PassengerID = (*passengers)[i];
}

void Vehicle::GenSeatsData() {
  std::vector<std::string> passengers;
  // A null seat still contributes an empty part; leaving it out would move later occupants one
  // seat down on the receiving side.
  for (const auto& seat : Seats) passengers.push_back(seat ? seat->PassengerID : std::string());
  NetworkSeatsData(SeatText(passengers));
}

// ---- getting in and out ----

void Vehicle::Pickup(CharacterLink* character) {
  if (!character) return;
  engine::GameObject& user = character->CharacterComponent().gameObject();
  if (CharacterDriver* driver = user.GetComponent<CharacterDriver>()) driver->Offered(*this);
  user.SendMessage("PickupCarCallback", this, true);
}

void Vehicle::GetInfo() {
  // The head-up display shows what the player looks at; without one there is nowhere to show it.
  if (LookedAtDisplay* display = Borvek::Get().lookedAtDisplay.get())
    display->ShowLookedAt("Get in " + VehicleName, transform().position());
}

// Returns -1 when no seat is free. GetInTheVehicle ignores negative numbers, so the result can be
// passed to it directly.
int Vehicle::FindOpenSeatID() const {
  for (std::size_t i = 0; i < Seats.size(); ++i)
    if (Seats[i] && Seats[i]->PassengerID.empty()) return static_cast<int>(i);
  return -1;
}

bool Vehicle::Holds(std::uint32_t netId) const {
  const std::string id = std::to_string(netId);
  for (const auto& seat : Seats)
    if (seat && seat->PassengerID == id) return true;
  return false;
}

// Only records who sits where. Attaching the body to the seat and switching its controller off
// happen in the next UpdatePassengerOnSeats.
void Vehicle::GetInTheVehicle(CharacterDriver* driver, int seatID) {
  if (!driver || seatID < 0 || seatID >= static_cast<int>(Seats.size())) return;
  Seat* seat = Seats[static_cast<std::size_t>(seatID)].get();
  if (!seat) return;
  driver->CurrentVehicle = this;
  seat->PassengerID = std::to_string(driver->netId());
  seat->passenger = driver;
}

void Vehicle::GetOutTheVehicle(CharacterDriver* driver) {
  if (!driver) return;
  const std::string id = std::to_string(driver->netId());
  runtime().log().Info("Get out this car " + id);
  // Clearing the identifier is enough here: the next UpdatePassengerOnSeats finds it empty and
  // calls CleanSeat.
  for (const auto& seat : Seats)
    if (seat && seat->PassengerID == id) {
      seat->PassengerID.clear();
      break;
    }
}

void Vehicle::UnseatAll() {
  for (const auto& seat : Seats)
    if (seat) {
      // Going away: nobody is seated here again on this copy.
      seat->PassengerID.clear();
      seat->CleanSeat();
    }
  for (CharacterDriver* driver : GetComponentsInChildren<CharacterDriver>(true))
    if (&driver->gameObject() != &gameObject()) driver->NoVehicle();
}

// ---- per frame ----

void Vehicle::UpdatePassengerOnSeats() {
  // Rebuilt every frame; a living character found in any seat sets it, not just one in a seat
  // marked IsDriver.
  hasDriver = false;
  // A wreck carries nobody.
  if (!IsAlive)
    for (const auto& seat : Seats)
      if (seat) seat->PassengerID.clear();
  engine::NetworkSystem* net = engine::NetworkSystem::Find(runtime());
  for (const auto& handle : Seats) {
    Seat* seat = handle.get();
    if (!seat) continue;
    if (seat->PassengerID.empty()) {
      seat->CleanSeat();
      continue;
    }
    const std::optional<std::uint32_t> id = PassengerNetId(seat->PassengerID);
    engine::GameObject* object = id && net ? net->FindGameObject(*id) : nullptr;
    CharacterDriver* driver = object ? object->GetComponent<CharacterDriver>() : nullptr;
    // The identifier stays when its character cannot be found, and is looked up again next frame,
    // so an object that appears later is seated then.
    if (!driver) continue;
    CharacterSystem* character = object->GetComponent<CharacterSystem>();
    if (character && !character->IsAlive) {
      // A dead occupant is not carried along: its seat frees, the next frame cleans it.
      seat->PassengerID.clear();
      continue;
    }
    engine::Transform& body = driver->transform();
    // The parent is changed only when it differs, but the position is set every frame to hold the
    // body on the seat.
    if (body.parent() != &seat->transform()) body.SetParent(&seat->transform());
    body.SetPosition(seat->transform().position());
    driver->CurrentVehicle = this;
    if (character && character->controller) character->controller->SetEnabled(false);
    driver->DrivingSeat = seat;
    if (!seat->passenger) seat->passenger = driver;
    hasDriver = true;
  }
  // Published after the loop, so seats freed in this pass by a wreck or a death go out in the same
  // frame.
  if (IsServerCopy()) GenSeatsData();
}

void Vehicle::FollowPose() {
  engine::Transform& self = transform();
  if (IsServerCopy()) {
    // A car at rest still trembles on its springs: changes nobody could see are not sent.
    if (engine::math::Magnitude(self.position() - positionSync) > kPoseStep) NetworkpositionSync(self.position());
    if (!UsableRotation(rotationSync) || engine::math::Angle(self.rotation(), rotationSync) > kTurnStep)
      NetworkrotationSync(self.rotation());
    return;
  }
  // The server's pose is the pose; a target that is not a pose is not followed.
  if (engine::math::IsFinite(positionSync)) self.SetPosition(engine::math::Lerp(self.position(), positionSync, 0.5f));
  if (UsableRotation(rotationSync))
    self.SetRotation(engine::math::Slerp(self.rotation(), glm::normalize(rotationSync), 0.5f));
}

void Vehicle::UpdateFunction() {
  DamageUpdate();
  UpdatePassengerOnSeats();
  FollowPose();
}

void Vehicle::UpdateDriver() {
  for (const auto& seat : Seats)
    if (seat && seat->IsDriver && seat->passenger) return;
  incontrol = false;
}

void Vehicle::Update() {
  UpdateFunction();
  // Runs second because it reads the passenger pointers that the seat pass has just filled in or
  // cleaned.
  UpdateDriver();
}

// ---- lifecycle ----

void Vehicle::Awake() {
  // Seats set beforehand win over the search. Their order is the order of the seat text, so it
  // must be the same on every copy.
  if (Seats.empty())
    for (Seat* seat : GetComponentsInChildren<Seat>(true)) Seats.push_back(seat);
  for (const auto& seat : Seats)
    if (seat && !seat->VehicleRoot) seat->VehicleRoot = this;
  // Without this a client that has received no pose yet would be drawn towards the origin.
  positionSync = transform().position();
  rotationSync = transform().rotation();
}

void Vehicle::OnStartServer() {
  NetworkVehicleID(std::to_string(netId()));
  DamageManager::OnStartServer();
}

void Vehicle::OnStartClient() {
  if (isServer()) NetworkVehicleID(std::to_string(netId()));
  // Identifiers already in the text at start reach the seats without waiting for a change.
  OnSeatDataChanged(SeatsData);
  DamageManager::OnStartClient();
}

void Vehicle::OnDestroyed() {
  // Seated characters are children of their seats: they leave before the vehicle goes.
  UnseatAll();
  DamageManager::OnDestroyed();
}

}  // namespace borvek
