#pragma once
// Hurts and pushes, once when it is made, everything within `Radius` that no blocking surface
// shields, with damage falling linearly from `Damage` at the centre to none at the edge; then
// removes itself. Made locally on every copy from an ended projectile: damage itself is applied
// by the receivers on the server only.
#include <string>
#include <vector>

#include "engine/runtime/math.h"
#include "game/characters/damage_base.h"

namespace engine {
class Collider;
}

namespace borvek {

class Explosion : public DamageBase {
 public:
  bool IgnoreTeam = false;  // true: team mates of the owner are spared
  float Duration = 3;
  float Force = 100;
  float Radius = 30;
  int Damage = 100;
  std::vector<std::string> BlockerTag{"Scene"};

  bool tagDestroyerCheck(const std::string& tag) const;

  void Start() override;
  // What its start does before the removal: hurts and pushes what it reaches.
  void Blast();

  // How many sorted hits on the way to a target are looked at before it counts as reached.
  static constexpr int kShieldHits = 10;
  // The ray toward a target goes this far past its position.
  static constexpr float kRayBeyond = 0.1f;

 private:
  bool Reaches(engine::Vector3 centre, const engine::Collider& target, engine::Vector3 toTarget, float distance);
  void Hit(engine::Vector3 centre, engine::Collider& target, engine::Vector3 toTarget, float distance);
};

}  // namespace borvek
