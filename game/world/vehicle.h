#pragma once
// A networked thing with health that carries seats. The server decides who sits where and
// keeps it in the seat text; it publishes the pose, which every client follows.
//
// Seat text: for every seat in order its occupant's network identifier followed by ",", a
// free seat "," alone. A part that is not an unsigned 32-bit decimal number is a free seat.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/characters/damage_manager.h"
#include "game/world/seat.h"

namespace borvek {

class CharacterDriver;
class CharacterLink;

class Vehicle : public DamageManager {
 public:
  Vehicle();

  std::vector<engine::Ref<Seat>> Seats;  // empty: every Seat on the object and below it
  std::string VehicleName;
  std::string VehicleID;   // synchronised, bit 512
  bool incontrol = false;  // the driver gives input
  std::string SeatsData;   // synchronised, bit 1024, hook OnSeatDataChanged
  engine::Vector3 positionSync{0};                          // synchronised, bit 2048
  engine::Quaternion rotationSync = engine::math::kIdentity;  // synchronised, bit 4096
  bool hasDriver = false;  // some seat holds a seated character
  // The smallest change of the published pose: metres, and degrees.
  static constexpr float kPoseStep = 0.002f;
  static constexpr float kTurnStep = 0.05f;

  void NetworkVehicleID(const std::string& value) { SetSyncValue(VehicleID, value, 512); }
  void NetworkSeatsData(const std::string& value);
  void NetworkpositionSync(const engine::Vector3& value) { SetSyncValue(positionSync, value, 2048); }
  void NetworkrotationSync(const engine::Quaternion& value) { SetSyncValue(rotationSync, value, 4096); }
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  // ---- virtual operations after those of DamageManager ----
  // Named message "Pickup" on the server: offers this vehicle to the character.
  virtual void Pickup(CharacterLink* character);
  virtual void Drive(engine::Vector2 input, bool brake) {
    (void)input;
    (void)brake;
  }

  // Named message "GetInfo": the look-at text.
  void GetInfo();
  void GetInTheVehicle(CharacterDriver* driver, int seatID);
  void GetOutTheVehicle(CharacterDriver* driver);
  int FindOpenSeatID() const;
  void GenSeatsData();
  void UpdatePassengerOnSeats();
  void UpdateFunction();
  void UpdateDriver();
  void OnSeatDataChanged(std::string seatsdata);
  // Whether any seat names this character's network identifier.
  bool Holds(std::uint32_t netId) const;
  // Every seated character of this copy back on foot.
  void UnseatAll();

  // The seat text of these occupants, and the occupants a text gives `seats` seats (nothing
  // when the text has fewer parts than seats).
  static std::string SeatText(const std::vector<std::string>& passengers);
  static std::optional<std::vector<std::string>> ReadSeatText(const std::string& text, std::size_t seats);

  void Awake() override;
  void Update() override;
  void OnStartServer() override;
  void OnStartClient() override;
  void OnDestroyed() override;

 protected:
  // Per frame on every copy; the server's copy publishes the pose, the others follow it.
  void FollowPose();
};

}  // namespace borvek
