/*
 * Casts rays and sphere sweeps for a character and sends a named message to the objects they
 * reach. Shots go from ShootRay or ShootRayTest into CastShot, which passes the raw hits of each
 * direction through ShotHits and then sends in order of distance. Overlap and OverlapTest share
 * Sweep in the same way, one sending and the other only answering. The looking and using rays do
 * no filtering or sorting. IgnoreTag and DestroyerTag act on the shots that go through CastShot
 * and on nothing else here.
 */
#include "game/characters/fps_ray_active.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/shared/damage_package.h"

namespace borvek {

namespace {

bool HasTag(const std::vector<std::string>& tags, const engine::GameObject& object) {
  return std::find(tags.begin(), tags.end(), object.tag()) != tags.end();
}

// Climbs to the topmost parent; a transform without a parent is its own root. The result refers to
// the transform itself, not a copy, which lets IsOwn compare roots by address.
const engine::Transform& RootOf(const engine::Transform& transform) {
  const engine::Transform* top = &transform;
  while (top->parent()) top = top->parent();
  return *top;
}

}  // namespace

// Compares roots, not owners: two characters parented under one vehicle count as each other's own,
// so ShootRay and Overlap pass over both.
bool FPSRayActive::IsOwn(const engine::Transform& other) const {
  const engine::Transform& self = transform();
  if (&other == &self) return true;
  // A body part of this character, or anything under the same root (its vehicle, say).
  const engine::Transform& root = RootOf(other);
  return &root == &RootOf(self) || &root == &self;
}

// ---- shots ----

std::vector<FPSRayActive::casthit> FPSRayActive::ShotHits(const std::vector<engine::RaycastHit>& raw) const {
  // Ignored and own hits are dropped before any counting, so a shot passes through them without
  // using up hitmax, and an object with both an ignored and a destroyer tag does not stop it.
  std::vector<casthit> kept;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const engine::RaycastHit& hit = raw[i];
    if (!hit.collider || !hit.gameObject) continue;
    if (HasTag(IgnoreTag, *hit.gameObject) || IsOwn(hit.gameObject->transform())) continue;
    // Keeps the place in raw because the sort below reorders kept, while CastShot still needs the
    // point and normal stored in raw.
    kept.push_back({static_cast<int>(i), hit.distance, hit.gameObject->name()});
  }
  // Stable, so hits at equal distance stay in the order physics returned them.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const casthit& a, const casthit& b) { return a.distance < b.distance; });
  return kept;
}

bool FPSRayActive::CastShot(const char* message, engine::Vector3 origin, const std::vector<engine::Vector3>& direction,
                            int damage, float size, int hitmax, const std::string& id, const std::string& team) {
  bool result = false;
  engine::PhysicsWorld& physics = engine::Physics(runtime());
  for (const engine::Vector3& d : direction) {
    const std::vector<engine::RaycastHit> raw = physics.RaycastAll(origin, d, size);
    // Starts again for each direction. With hitmax 2 and kept hits at 1, 4 and 9, the first two
    // get the message and the third does not; five such directions send ten.
    int count = 0;
    for (const casthit& kept : ShotHits(raw)) {
      const engine::RaycastHit& hit = raw[static_cast<std::size_t>(kept.index)];
      // Read before sending: the receiver may hide or remove what it was hit on.
      const bool stops = HasTag(DestroyerTag, *hit.gameObject);
      hit.gameObject->SendMessage(message, DamagePackage{.Position = hit.point, .Direction = d, .Normal = hit.normal,
                                                         .Damage = damage, .ID = id, .Team = team});
      // Set once a message goes out, whether or not a receiver acts on it.
      result = true;
      ++count;
      if (count >= hitmax || stops) break;
    }
  }
  return result;
}

bool FPSRayActive::ShootRay(engine::Vector3 origin, const std::vector<engine::Vector3>& direction, int damage,
                            float size, int hitmax, const std::string& id, const std::string& team) {
  return CastShot("OnHit", origin, direction, damage, size, hitmax, id, team);
}

bool FPSRayActive::ShootRayTest(engine::Vector3 origin, const std::vector<engine::Vector3>& direction, int damage,
                                float size, int hitmax, const std::string& id, const std::string& team) {
  return CastShot("OnHitTest", origin, direction, damage, size, hitmax, id, team);
}

void FPSRayActive::ShootRayOnce(engine::Vector3 origin, engine::Vector3 direction, const std::string& id,
                                const std::string& team) {
  engine::RaycastHit hit;
  // Takes a single hit without going through ShotHits, so the tag lists and IsOwn play no part.
  if (!engine::Physics(runtime()).Raycast(origin, direction, &hit)) return;
  if (!hit.gameObject || hit.gameObject == &gameObject()) return;
  hit.gameObject->SendMessage("OnHit", DamagePackage{.Position = hit.point, .Direction = direction,
                                                     .Normal = hit.normal, .Damage = 50, .ID = id, .Team = team});
}

// ---- sweep ----

bool FPSRayActive::Sweep(bool send, engine::Vector3 origin, engine::Vector3 forward, int damage, float size, float dot,
                         const std::string& id, const std::string& team) {
  // Judges each object by its position, not by where the sphere touches it, so a large object
  // drops out when its position lies outside the cone. The tag lists are not consulted.
  bool result = false;
  for (engine::Collider* collider : engine::Physics(runtime()).OverlapSphere(origin, size)) {
    if (!collider) continue;
    engine::GameObject& object = collider->gameObject();
    if (IsOwn(object.transform())) continue;
    // Comes before the cone test, so objects that the test then drops are logged too.
    if (send) runtime().log().Info(object.transform().root().gameObject().name());
    const engine::Vector3 position = object.transform().position();
    const engine::Vector3 toward = engine::math::Normalized(position - origin);
    // With a forward of unit length this is the cosine of the angle between the two: dot 0.5 keeps
    // objects up to 60 degrees off forward, and 0 keeps the half space ahead.
    if (glm::dot(forward, toward) < dot) continue;
    result = true;
    if (!send) continue;
    // The object's own position stands in for a hit point, and Normal keeps its default, since an
    // overlap gives neither.
    object.SendMessage("OnHit",
                       DamagePackage{.Position = position, .Direction = forward, .Damage = damage, .ID = id, .Team = team});
  }
  return result;
}

bool FPSRayActive::Overlap(engine::Vector3 origin, engine::Vector3 forward, int damage, float size, float dot,
                           const std::string& id, const std::string& team) {
  return Sweep(true, origin, forward, damage, size, dot, id, team);
}

bool FPSRayActive::OverlapTest(engine::Vector3 origin, engine::Vector3 forward, int damage, float size, float dot,
                               const std::string& id, const std::string& team) {
  return Sweep(false, origin, forward, damage, size, dot, id, team);
}

// ---- looking and using ----

void FPSRayActive::CheckingRay(engine::Vector3 origin, engine::Vector3 direction) {
  for (const engine::RaycastHit& hit : engine::Physics(runtime()).RaycastAll(origin, direction, kUseReach))
    if (hit.gameObject) hit.gameObject->SendMessage("GetInfo");
}

// No hit ends the loop, so objects behind the first one are messaged too, as long as they are
// within 3 units. The character travels as a CharacterLink*, and receivers must read it as that
// type.
void FPSRayActive::UseRay(const char* message, engine::Vector3 origin, engine::Vector3 direction) {
  CharacterSystem* character = GetComponent<CharacterSystem>();
  // Receivers call the character back; without one there is nobody to answer.
  if (!character) return;
  for (const engine::RaycastHit& hit : engine::Physics(runtime()).RaycastAll(origin, direction, kUseReach))
    if (hit.gameObject) hit.gameObject->SendMessage(message, static_cast<CharacterLink*>(character));
}

void FPSRayActive::ActiveRay(engine::Vector3 origin, engine::Vector3 direction) { UseRay("Pickup", origin, direction); }

void FPSRayActive::ActiveLocalRay(engine::Vector3 origin, engine::Vector3 direction) {
  UseRay("PickupLocal", origin, direction);
}

}  // namespace borvek
