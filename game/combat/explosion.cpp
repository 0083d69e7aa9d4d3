/*
 * Runs one pass over the colliders around the object when it starts, then lets the object linger
 * for Duration. Blast gathers the candidates, Reaches casts a ray to see whether a blocking tag
 * lies in front of each, and Hit pushes the body and sends the damage as an "OnHit" message. The
 * offset and distance are worked out once in Blast and handed to both.
 */
#include "game/combat/explosion.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "game/combat/hit_mark.h"
#include "game/shared/damage_package.h"

namespace borvek {

bool Explosion::tagDestroyerCheck(const std::string& tag) const {
  return std::find(BlockerTag.begin(), BlockerTag.end(), tag) != BlockerTag.end();
}

void Explosion::Start() {
  Blast();
  runtime().Destroy(gameObject(), Duration);
}

void Explosion::Blast() {
  // A blast of no size reaches nobody (and would divide by zero below).
  if (!(Radius > 0) || !std::isfinite(Radius)) return;
  const engine::Vector3 centre = transform().position();
  engine::PhysicsWorld& physics = engine::Physics(runtime());
  for (engine::Collider* target : physics.OverlapSphere(centre, Radius)) {
    // A hit dealt earlier in this loop may already have led to the removal of a later target.
    if (!target || target->destroyRequested()) continue;
    const engine::Vector3 toTarget = target->transform().position() - centre;
    const float distance = engine::math::Magnitude(toTarget);
    if (Reaches(centre, *target, toTarget, distance)) Hit(centre, *target, toTarget, distance);
  }
}

bool Explosion::Reaches(engine::Vector3 centre, const engine::Collider& target, engine::Vector3 toTarget,
                        float distance) {
  // At the centre nothing can stand between.
  if (distance <= 1e-5f) return true;
  std::vector<engine::RaycastHit> hits =
      engine::Physics(runtime()).RaycastAll(centre, toTarget / distance, distance + kRayBeyond, engine::kAllLayers);
  // The blast's own object must neither shield a target nor use up one of the looked-at hits.
  std::erase_if(hits, [&](const engine::RaycastHit& hit) { return hit.gameObject == &gameObject(); });
  // The walk below depends on nearest first: a blocker counts only if it comes before the target.
  std::sort(hits.begin(), hits.end(),
            [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
  const std::size_t walked = std::min<std::size_t>(hits.size(), kShieldHits);
  for (std::size_t i = 0; i < walked; ++i) {
    const engine::RaycastHit& hit = hits[i];
    // Objects are compared, not colliders, so another collider on the same object also counts as
    // reaching it.
    if (hit.gameObject == &target.gameObject()) return true;
    if (hit.gameObject && tagDestroyerCheck(hit.gameObject->tag())) return false;
  }
  return true;
}

void Explosion::Hit(engine::Vector3 centre, engine::Collider& target, engine::Vector3 toTarget, float distance) {
  // At distance 15 with Radius 30 the factor is 0.5. A large collider can touch the sphere while
  // its position lies outside, hence the floor at 0.
  const float falloff = std::max(0.0f, 1.0f - distance / Radius);
  if (engine::Rigidbody* body = target.attachedRigidbody()) body->AddExplosionForce(Force, centre, Radius, 3);
  DamagePackage pack;
  pack.Position = target.transform().position();
  // A target at the very centre is pushed nowhere rather than along a made-up direction.
  pack.Direction = distance > 1e-5f ? toTarget / distance * Force : engine::Vector3{0};
  pack.Normal = target.transform().forward();
  pack.Damage = HitMark::ScaledDamage(Damage, falloff);
  pack.ID = OwnerID;
  // The owner's team is passed on only when IgnoreTeam is set.
  pack.Team = IgnoreTeam ? OwnerTeam : std::string();
  pack.DamageType = 0;
  target.gameObject().SendMessage("OnHit", pack);
}

}  // namespace borvek
