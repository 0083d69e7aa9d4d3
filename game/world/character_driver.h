#pragma once
// Links a character to the vehicle it sits in, on every character. The first-person control
// reads DrivingSeat to choose between walking and driving and forwards its input here; the
// server decides who gets in and out, every copy follows its calls and the seat text.
#include <cstdint>

#include "engine/net/net_codec.h"
#include "engine/net/net_component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/control/driver_link.h"
#include "game/world/seat.h"

namespace borvek {

class CharacterSystem;
class Vehicle;

class CharacterDriver : public engine::NetComponent, public DriverLink {
 public:
  CharacterDriver();

  engine::Ref<Seat> DrivingSeat;  // null when on foot
  engine::Ref<CharacterSystem> character;
  engine::Ref<Vehicle> CurrentVehicle;  // null when on foot

  // Control input of the seated driver, once per frame.
  void Drive(engine::Vector2 input, bool brake) override;
  // Asks to get out (key F, touch "Fire3").
  void OutVehicle() override;
  bool Seated() const override { return static_cast<bool>(DrivingSeat); }
  // Named message "PickupCarCallback": a vehicle offered itself to this character (server).
  void PickupCarCallback(Vehicle* car);
  // Back on foot where it stands.
  void NoVehicle() override;

  // ---- network protocol ----
  // Axes are clamped to -1..1, anything not finite counts as 0.
  void CmdDrive(engine::Vector2 input, bool brake);
  void CmdOutVehicle();
  // Honoured only for the vehicle whose server copy offered itself to this character within
  // kOfferLifetime seconds, while the character lives and sits nowhere.
  void CmdRequstToGetCar(engine::NetworkInstanceId carid);
  void RpcOutVehicle();
  void RpcCarCallback(engine::NetworkInstanceId carid, engine::NetworkInstanceId driverid, int seatid);

  static constexpr double kOfferLifetime = 1;
  // The key that gets out also uses what is in front: a character that just got out is not
  // put straight back in.
  static constexpr double kReentryDelay = 0.5;
  // Server: the vehicle `car` offered itself to this character now.
  void Offered(const Vehicle& car);
  // Server: seats this character in `car` and tells every copy (the request's server step).
  void GetInCar(engine::NetworkInstanceId carid);

  void Start() override;

 private:
  CharacterSystem* Character();
  struct Offer {
    std::uint32_t car = 0;
    double at = -1e9;
    double leftAt = -1e9;  // when it last got out
  };
  engine::Transient<Offer> offer_;
};

}  // namespace borvek
