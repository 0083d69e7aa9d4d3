/*
 * Holds the parts that work around a car's body, each independent of the others. CarDamage turns a
 * trigger contact into a damage message for the root of the object hit, signed with the driver's
 * identifier. AntiRoll compares the suspension of two wheels at each physics step and pushes the
 * body against the lean. WheelAlignment places a visible wheel from its collider by casting its
 * own ray, so it only reads the physics and never steers it.
 */
#include "game/world/car_parts.h"

#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"
#include "game/characters/character_system.h"
#include "game/world/car.h"
#include "game/world/character_driver.h"

namespace borvek {

// ---- ramming ----

int CarDamage::DamageAt(int clashDamage, float speed) {
  if (!std::isfinite(speed)) return 0;
  // Worked in double, since a float cannot hold every int exactly; the fraction is dropped, so 7
  // at speed 2.9 gives 20.
  const double damage = std::trunc(static_cast<double>(clashDamage) * static_cast<double>(speed));
  constexpr double kMost = std::numeric_limits<int>::max();
  constexpr double kLeast = std::numeric_limits<int>::min();
  // The limits are checked before the cast because converting an out-of-range double to int is
  // undefined.
  if (damage >= kMost) return std::numeric_limits<int>::max();
  if (damage <= kLeast) return std::numeric_limits<int>::min();
  return static_cast<int>(damage);
}

std::string CarDamage::DriverID() const {
  const Car* car = Root.get();
  if (!car || car->Seats.empty() || !car->Seats.front()) return "";
  const Seat& seat = *car->Seats.front();
  // A seat counts as taken only when it has both an identifier and a resolved passenger.
  if (seat.PassengerID.empty() || !seat.passenger) return "";
  const CharacterSystem* character = seat.passenger->GetComponent<CharacterSystem>();
  return character ? character->ID : "";
}

void CarDamage::OnTriggerEnter(engine::Collider& other) {
  Car* car = Root.get();
  engine::Rigidbody* body = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
  if (!body) return;
  engine::GameObject& target = other.transform().root().gameObject();
  // The car's own parts and riders are not rammed.
  if (&target == &car->transform().root().gameObject()) return;
  const engine::Vector3 velocity = body->velocity();
  const float speed = engine::math::IsFinite(velocity) ? engine::math::Magnitude(velocity) : NAN;
  if (!std::isfinite(speed)) return;
  // The threshold governs the sound alone: a slower contact still sends its damage.
  if (engine::AudioSource* sound = car->GetComponent<engine::AudioSource>(); sound && ClashSound && speed > VelocityThreshold)
    sound->PlayOneShot(ClashSound);
  DamagePackage pack;
  pack.Position = transform().position();
  pack.Direction = velocity * 2.0f;
  pack.Normal = engine::math::Normalized(velocity);
  pack.Damage = DamageAt(ClashDamage, speed);
  pack.ID = DriverID();
  pack.Team = "car";
  pack.DamageType = 0;
  runtime().log().Info("Hit " + other.gameObject().name());
  target.SendMessage("DirectDamage", pack);
}

// ---- anti-roll bar ----

float AntiRoll::Travel(const engine::WheelCollider& wheel) {
  engine::WheelHit hit;
  if (!wheel.GetGroundHit(hit)) return 1;
  // A wheel with no suspension travel stands fully out.
  if (!(wheel.suspensionDistance > 0) || !std::isfinite(wheel.suspensionDistance)) return 1;
  const engine::Vector3 local = wheel.transform().InverseTransformPoint(hit.point);
  // The contact's depth below the wheel, less the radius, as a share of the suspension travel:
  // 0.45 deep with radius 0.3 and travel 0.2 gives 0.75.
  const float travel = (-local.y - wheel.radius) / wheel.suspensionDistance;
  return std::isfinite(travel) ? travel : 1.0f;
}

void AntiRoll::FixedUpdate() {
  engine::WheelCollider* left = WheelL.get();
  engine::WheelCollider* right = WheelR.get();
  if (!left || !right) return;
  engine::Rigidbody* body = left->attachedRigidbody();
  if (!body || body->isKinematic) return;
  // Left fully out (1) and right at 0.4 give 0.6 * 5000 = 3000: the left side is pressed down and
  // the right side lifted by that much. Equal travel gives no force.
  const float force = (Travel(*left) - Travel(*right)) * antiRoll;
  if (!std::isfinite(force)) return;
  // A wheel in the air counts as 1 in the difference but gets no push itself; the grounded one
  // still does.
  if (left->isGrounded())
    body->AddForceAtPosition(left->transform().up() * -force, left->transform().position());
  if (right->isGrounded())
    body->AddForceAtPosition(right->transform().up() * force, right->transform().position());
}

// ---- visible wheels ----

void WheelAlignment::Update() {
  const engine::WheelCollider* wheel = CorrespondingCollider.get();
  if (!wheel) return;
  const engine::Transform& at = wheel->transform();
  const engine::Vector3 centre = at.TransformPoint(wheel->center);
  const engine::Vector3 up = at.up();
  const float reach = wheel->suspensionDistance + wheel->radius;
  const engine::Rigidbody* own = wheel->attachedRigidbody();
  bool found = false;
  engine::Vector3 point{0};
  if (reach > 0 && std::isfinite(reach))
    for (const engine::RaycastHit& hit : engine::Physics(runtime()).RaycastAll(
             centre, -up, reach, engine::kDefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore)) {
      // The ray starts inside the car, so its own colliders must not pass for ground.
      if (own && hit.rigidbody == own) continue;
      point = hit.point;
      found = true;
      break;
    }
  // On ground the wheel's centre sits one radius above the contact; otherwise it hangs at full
  // suspension travel.
  transform().SetPosition(found ? point + up * wheel->radius : centre - up * wheel->suspensionDistance);
  transform().SetRotation(at.rotation() * engine::math::Euler(RotationValue, wheel->steerAngle, 0));
  // One rpm is 360 degrees in 60 seconds, or 6 per second: 100 rpm over a 0.02 s frame turns 12
  // degrees.
  const float spin = wheel->rpm() * 6 * runtime().time().deltaTime();
  // Wrapping at 360 keeps the angle small enough for a float to stay precise; a non-finite spin is
  // skipped because it would stick in the sum.
  if (std::isfinite(spin)) RotationValue = std::fmod(RotationValue + spin, 360.0f);
  engine::WheelHit hit;
  if (!SlipPrefab.empty() && wheel->GetGroundHit(hit) && std::abs(hit.sidewaysSlip) > 10)
    if (engine::GameObject* slip = SlipPrefab.Get(runtime()))
      runtime().Instantiate(*slip, hit.point, engine::math::kIdentity);
}

}  // namespace borvek
