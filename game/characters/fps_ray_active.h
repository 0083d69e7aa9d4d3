#pragma once
// The character's rays and sweeps: what they touch gets a named message. "OnHit" (with a
// DamagePackage) for attacks, "GetInfo" for looking at things, "Pickup" and "PickupLocal"
// (with a CharacterSystem* of the acting character) for using things. Which copy casts is
// the caller's choice; nothing here is networked.
//
// Rays and sweeps see the default raycast layers (not the ignore-raycast layer) for rays and
// every layer for the sphere; triggers count as the physics world's global setting says.
#include <string>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace borvek {

class CharacterSystem;

class FPSRayActive : public engine::Component {
 public:
  // One kept hit of a penetrating ray.
  struct casthit {
    int index = 0;        // position in the physics result
    float distance = 0;   // origin to hit point
    std::string name;     // the hit object's name
  };

  bool Sorting = false;  // template setting; the casts always sort
  std::vector<std::string> IgnoreTag{"Player"};   // never hit by ShootRay
  std::vector<std::string> DestroyerTag{"scene"};  // stops a ShootRay once hit

  // Reach of the looking and using rays.
  static constexpr float kUseReach = 3;

  // Each direction casts `size` far and hits up to `hitmax` objects, nearest first (at least
  // one: a hitmax below 1 counts as 1), stopping after a destroyer-tagged object.
  bool ShootRay(engine::Vector3 origin, const std::vector<engine::Vector3>& direction, int damage, float size,
                int hitmax, const std::string& id, const std::string& team);
  // The same selection, with "OnHitTest" instead of "OnHit" (local feedback only).
  bool ShootRayTest(engine::Vector3 origin, const std::vector<engine::Vector3>& direction, int damage, float size,
                    int hitmax, const std::string& id, const std::string& team);
  // Everything within `size` of origin that lies within the cone cos(angle) >= dot of forward.
  bool Overlap(engine::Vector3 origin, engine::Vector3 forward, int damage, float size, float dot,
               const std::string& id, const std::string& team);
  bool OverlapTest(engine::Vector3 origin, engine::Vector3 forward, int damage, float size, float dot,
                   const std::string& id, const std::string& team);
  // One unlimited ray; its first hit, unless it is this object, gets "OnHit" for 50.
  void ShootRayOnce(engine::Vector3 origin, engine::Vector3 direction, const std::string& id,
                    const std::string& team);
  void CheckingRay(engine::Vector3 origin, engine::Vector3 direction);
  void ActiveRay(engine::Vector3 origin, engine::Vector3 direction);
  void ActiveLocalRay(engine::Vector3 origin, engine::Vector3 direction);

 private:
  // The hits of `raw` that a shot may touch, nearest first.
  std::vector<casthit> ShotHits(const std::vector<engine::RaycastHit>& raw) const;
  bool CastShot(const char* message, engine::Vector3 origin, const std::vector<engine::Vector3>& direction,
                int damage, float size, int hitmax, const std::string& id, const std::string& team);
  bool Sweep(bool send, engine::Vector3 origin, engine::Vector3 forward, int damage, float size, float dot,
             const std::string& id, const std::string& team);
  // Sends `message` with this object's character to every object within reach on the ray.
  void UseRay(const char* message, engine::Vector3 origin, engine::Vector3 direction);
  bool IsOwn(const engine::Transform& other) const;
};

}  // namespace borvek
