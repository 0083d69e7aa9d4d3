#pragma once
// A car made in code as the content makes one: a 1000 kg hull on four wheels facing +Z, a
// low centre of mass, an anti-roll bar per axle, a ramming trigger at the front, the driver's
// seat "S1" and a passenger seat. Its parts are made before the Car, which then finds them.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/net/net_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/runtime/runtime.h"
#include "game/world/car.h"
#include "game/world/car_control.h"
#include "game/world/car_parts.h"
#include "game/world/seat.h"

namespace borvek::test {

struct CarParts {
  engine::GameObject* root = nullptr;
  Car* car = nullptr;
  CarControl* control = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::WheelCollider* wheels[4] = {};  // FL, FR, RL, RR
  Seat* seats[2] = {};
  CarDamage* bumper = nullptr;
};

// `at` is the hull's centre; on flat ground at y = 0 the car rests with its hull near y = 1.
// Without `vehicle` there is no Car: the engine runs when told, and nobody rams.
inline CarParts MakeCar(engine::Runtime& runtime, const std::string& name, engine::Vector3 at, bool networked = true,
                        bool vehicle = true) {
  CarParts parts;
  engine::GameObject& root = runtime.CreateObject(name);
  root.SetActive(false);
  root.transform().SetPosition(at);
  parts.root = &root;
  if (networked) root.AddComponent<engine::NetObject>();
  parts.body = &root.AddComponent<engine::Rigidbody>();
  parts.body->mass = 1000;
  root.AddComponent<engine::BoxCollider>().size = {1.8f, 0.5f, 4};
  root.AddComponent<engine::AudioSource>().playOnAwake = false;
  engine::GameObject& com = runtime.CreateObject("COM", &root.transform());
  com.transform().SetLocalPosition({0, -0.4f, 0});
  const char* wheelNames[4] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
  const engine::Vector3 corners[4] = {{-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& wheel = runtime.CreateObject(wheelNames[i], &root.transform());
    wheel.transform().SetLocalPosition(corners[i]);
    parts.wheels[i] = &wheel.AddComponent<engine::WheelCollider>();
    parts.wheels[i]->radius = 0.35f;
    parts.wheels[i]->suspensionDistance = 0.3f;
  }
  const char* seatNames[2] = {"S1", "S2"};
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& seat = runtime.CreateObject(seatNames[i], &root.transform());
    seat.transform().SetLocalPosition({i == 0 ? -0.4f : 0.4f, 0.3f, 0});
    parts.seats[i] = &seat.AddComponent<Seat>();
    parts.seats[i]->SeatID = seatNames[i];
    parts.seats[i]->IsDriver = i == 0;
  }
  engine::GameObject& front = runtime.CreateObject("Bumper", &root.transform());
  front.transform().SetLocalPosition({0, 0, 2.3f});
  auto& trigger = front.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {1.8f, 0.4f, 0.4f};
  parts.bumper = &front.AddComponent<CarDamage>();
  parts.bumper->ClashDamage = 2;

  if (vehicle) {
    parts.car = &root.AddComponent<Car>();
    parts.car->VehicleName = "Car";
    parts.car->DestroyOnDead = false;
    parts.bumper->Root = parts.car;
  }
  parts.control = &root.AddComponent<CarControl>();
  parts.control->Wheel_FL = parts.wheels[0];
  parts.control->Wheel_FR = parts.wheels[1];
  parts.control->Wheel_RL = parts.wheels[2];
  parts.control->Wheel_RR = parts.wheels[3];
  parts.control->GearRatio = {3.0f, 2.2f, 1.7f, 1.3f, 1.0f, 0.8f};
  parts.control->COM = &com;
  for (int axle = 0; axle < 2; ++axle) {
    auto& bar = root.AddComponent<AntiRoll>();
    bar.WheelL = parts.wheels[axle * 2];
    bar.WheelR = parts.wheels[axle * 2 + 1];
  }
  root.SetActive(true);
  return parts;
}

}  // namespace borvek::test
